#include "battle/rules/Gate.h"

namespace battle {

namespace {

// A lifted finger dismisses what waits for one, in this order; the incoming-grenade tip lets the touch
// go on.
Verdict liftDismisses(const Holds& h) {
    if (h.holdOn) return Verdict::EndHoldOn;
    if (h.enemyGrenadeTip) return Verdict::DismissEnemyGrenadeTip;
    if (h.aimTip) return Verdict::DismissAimTip;
    if (h.buttonsTip) return Verdict::DismissButtonsTip;
    return Verdict::Ignore;
}

// Whether the crosshair may follow a moving touch or pointer.
bool aimHeld(const Holds& h) { return h.loading || h.paused || h.dim || h.talk || h.grenadeInHand || h.reloading; }

Verdict touch(const Holds& h, Input input) {
    switch (input) {
    case Input::FieldTouchBegan:
        if (h.loading || h.paused) return Verdict::Ignore;
        if (h.talk) return Verdict::PassToTalk;
        if (h.grenadeInHand || h.dim || h.reloading) return Verdict::Ignore;
        return Verdict::Shoot;
    case Input::ButtonTouchBegan:
    case Input::TalkCloseTouchBegan:
        // The talk's close button ends the talk without its grant: the touch never reaches the talk.
        return h.loading || h.paused ? Verdict::Ignore : Verdict::LeaveToButton;
    case Input::FieldTouchMoved: return aimHeld(h) ? Verdict::Ignore : Verdict::Shoot;
    case Input::Hover: return aimHeld(h) ? Verdict::Ignore : Verdict::Aim;
    case Input::FieldTouchEnded: {
        if (h.loading || h.paused) return Verdict::Ignore;
        if (const Verdict v = liftDismisses(h); v != Verdict::Ignore) return v;
        if (h.dim || h.talk || h.grenadeInHand || h.reloading) return Verdict::Ignore;
        return Verdict::Shoot;
    }
    case Input::ButtonTouchEnded:
        // The button has had its press; the lift still does what a lift does to a message or a tip
        // (else the battle would stay frozen under them), and never aims or fires.
        return h.loading || h.paused ? Verdict::Ignore : liftDismisses(h);
    case Input::TakenTouchMoved:
    case Input::TalkTouchEnded: return Verdict::Ignore;
    default: return Verdict::Ignore;
    }
}

Verdict press(const Holds& h, Input input) {
    switch (input) {
    case Input::GrenadeButton:
        if (h.loading || h.paused || h.grenadeInHand || h.won || h.lost) return Verdict::Ignore;
        if (h.grenadeHint) return Verdict::PressAfterGrenadeHint;
        return h.dim ? Verdict::Ignore : Verdict::Press;
    case Input::AirStrikeButton:
        if (h.loading || h.paused || h.grenadeHint || h.won || h.lost) return Verdict::Ignore;
        if (h.airStrikeHint) return Verdict::PressAfterAirStrikeHint;
        return h.dim ? Verdict::Ignore : Verdict::Press;
    case Input::ChangeGunButton:
        // Not while the hand throws a grenade: the throw would end on the hidden old gun.
        return h.loading || h.paused || h.dim || h.grenadeHint || h.grenadeInHand ? Verdict::Ignore : Verdict::Press;
    case Input::PauseButton:
    case Input::PauseKey: return h.loading || h.paused || h.dim ? Verdict::Ignore : Verdict::Press;
    case Input::ReloadButton:
    case Input::ReloadKey:
        return h.loading || h.paused || h.dim || h.grenadeHint || h.grenadeInHand ? Verdict::Ignore : Verdict::Press;
    case Input::PanelButton:
        // A panel's buttons answer once its figures are in (during the win panel's slide the battle runs).
        return h.loading || h.paused || !h.panelFilled ? Verdict::Ignore : Verdict::Press;
    case Input::EndAttempt: return h.loading || h.paused ? Verdict::Ignore : Verdict::Press;
    case Input::BackKey: return h.loading || h.paused ? Verdict::Ignore : Verdict::Pause;
    case Input::FocusLost:
        // Only a running battle is paused; whatever froze it already keeps it frozen.
        return h.loading || h.paused || h.dim ? Verdict::Ignore : Verdict::Pause;
    case Input::PrimaryKey:
        if (h.loading) return Verdict::Ignore;
        if (h.paused) return Verdict::Resume;
        return h.panelFilled ? Verdict::Press : Verdict::Ignore;
    case Input::EscapeKey: return !h.loading && h.paused ? Verdict::Resume : Verdict::Ignore;
    default: return Verdict::Ignore;
    }
}

}  // namespace

Verdict gate(const Holds& holds, Input input) {
    return input < Input::GrenadeButton ? touch(holds, input) : press(holds, input);
}

const char* inputName(Input input) {
    switch (input) {
    case Input::FieldTouchBegan: return "field touch began";
    case Input::ButtonTouchBegan: return "button touch began";
    case Input::TalkCloseTouchBegan: return "talk close touch began";
    case Input::FieldTouchMoved: return "field touch moved";
    case Input::TakenTouchMoved: return "taken touch moved";
    case Input::FieldTouchEnded: return "field touch ended";
    case Input::ButtonTouchEnded: return "button touch ended";
    case Input::TalkTouchEnded: return "talk touch ended";
    case Input::Hover: return "hover";
    case Input::GrenadeButton: return "grenade button";
    case Input::AirStrikeButton: return "air-strike button";
    case Input::ChangeGunButton: return "change-gun button";
    case Input::PauseButton: return "pause button";
    case Input::ReloadButton: return "reload button";
    case Input::PanelButton: return "panel button";
    case Input::EndAttempt: return "end attempt";
    case Input::ReloadKey: return "reload key";
    case Input::PauseKey: return "pause key";
    case Input::BackKey: return "back key";
    case Input::FocusLost: return "focus lost";
    case Input::PrimaryKey: return "primary key";
    case Input::EscapeKey: return "escape key";
    }
    return "?";
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ignore: return "ignore";
    case Verdict::PassToTalk: return "pass to talk";
    case Verdict::LeaveToButton: return "leave to button";
    case Verdict::EndHoldOn: return "end hold-on";
    case Verdict::DismissAimTip: return "dismiss aim tip";
    case Verdict::DismissButtonsTip: return "dismiss buttons tip";
    case Verdict::DismissEnemyGrenadeTip: return "dismiss enemy-grenade tip";
    case Verdict::Aim: return "aim";
    case Verdict::Shoot: return "shoot";
    case Verdict::Press: return "press";
    case Verdict::PressAfterGrenadeHint: return "press after grenade hint";
    case Verdict::PressAfterAirStrikeHint: return "press after air-strike hint";
    case Verdict::Pause: return "pause";
    case Verdict::Resume: return "resume";
    }
    return "?";
}

}  // namespace battle
