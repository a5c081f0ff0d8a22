#pragma once
// The gate: what an input does, given what holds the battle. Every guard of the battle layer's
// touches, buttons and keys asks this one rule; a new input (a key, a gamepad button, a lost focus) is
// a new row here, not a new guard there.
//
// The battle layer sequences the verdict on its nodes (PlayLayer::holds() takes the snapshot).

namespace battle {

// What holds the battle at the moment of an input. Each overlay that freezes the battle but the pause
// overlay comes with the dim layer, so `dim` is set with `talk`, `holdOn`, the tips, the air-strike
// tip and a filled result panel.
struct Holds {
    bool loading = false;          // the battle's loading screen
    bool paused = false;           // the pause overlay
    bool dim = false;              // the dim layer
    bool talk = false;             // a talk line (its fade is the talk's own affair)
    bool holdOn = false;           // the hold-on message, back from the weapons screen
    bool aimTip = false;           // tip 1, fully faded in (a lifted finger dismisses it)
    bool buttonsTip = false;       // tip 2, fully faded in
    bool enemyGrenadeTip = false;  // the incoming-grenade tip, fully faded in
    bool reloading = false;
    bool grenadeInHand = false;
    bool won = false;            // the level is won (its panel slides in 2 s later)
    bool lost = false;           // the level is lost
    bool panelFilled = false;    // the result panel's figures are in
    bool grenadeHint = false;    // the grenade button must be pressed first (level 3's talk)
    bool airStrikeHint = false;  // the air-strike button works through the dim layer
};

enum class Input {
    // Touches. A touch that begins on a HUD button or the talk's close button is that button's to its
    // end; one passed to the talk is the talk's.
    FieldTouchBegan,
    ButtonTouchBegan,     // on a HUD button
    TalkCloseTouchBegan,  // on the talk's close button
    FieldTouchMoved,
    TakenTouchMoved,  // a touch a button or the talk took
    FieldTouchEnded,
    ButtonTouchEnded,  // a touch that began on a HUD button lifts
    TalkTouchEnded,    // a touch the talk took (or its close button) lifts
    Hover,             // a pointer moved with no button down
    // Presses: the HUD's buttons, a result panel's buttons, and what ends an attempt (Replay, Go on or
    // Back on a panel, Replay from the pause overlay once it has gone).
    GrenadeButton,
    AirStrikeButton,
    ChangeGunButton,
    PauseButton,
    ReloadButton,
    PanelButton,
    EndAttempt,
    // Keys and the window. The reload and pause keys are their buttons.
    ReloadKey,
    PauseKey,
    BackKey,
    FocusLost,
    // A desktop's primary key (Return, Space, the pad's A on a panel) and Escape: the pause overlay's
    // Continue; the primary key also presses a filled result panel's first button. An Escape the gate
    // ignores is the back key.
    PrimaryKey,
    EscapeKey,
};

enum class Verdict {
    Ignore,
    PassToTalk,               // the talk takes the touch (it moves on once its line has faded in)
    LeaveToButton,            // the button under the touch takes it
    EndHoldOn,                // the hold-on message goes and the battle runs again
    DismissAimTip,            // tip 1 goes; the touch ends there
    DismissButtonsTip,        // tip 2 goes; the touch ends there
    DismissEnemyGrenadeTip,   // the incoming-grenade tip goes; the touch goes on (ask again)
    Aim,                      // the crosshair and the gun follow; nothing fires
    Shoot,                    // aim, and fire as the gun's rule has it (every gun on a lift)
    Press,                    // the button does its work
    PressAfterGrenadeHint,    // the grenade hint is met first (the dim layer goes, the battle runs)
    PressAfterAirStrikeHint,  // the air-strike hint is met first (its hand goes too)
    Pause,                    // the pause overlay comes up
    Resume,                   // the pause overlay's Continue
};

Verdict gate(const Holds& holds, Input input);

const char* inputName(Input input);
const char* verdictName(Verdict verdict);

}  // namespace battle
