// The gate: what each input does under each thing that holds the battle, alone and in the
// combinations the game brings about. One row per situation, one column per input.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/rules/Gate.h"

using namespace battle;

namespace {

// The columns, in order.
constexpr Input kInputs[] = {
    Input::FieldTouchBegan,  Input::ButtonTouchBegan, Input::TalkCloseTouchBegan,
    Input::FieldTouchMoved,  Input::TakenTouchMoved,  Input::FieldTouchEnded,
    Input::ButtonTouchEnded, Input::TalkTouchEnded,   Input::Hover,
    Input::GrenadeButton,    Input::AirStrikeButton,  Input::ChangeGunButton,
    Input::PauseButton,      Input::ReloadButton,     Input::PanelButton,
    Input::EndAttempt,       Input::ReloadKey,        Input::PauseKey,
    Input::BackKey,          Input::FocusLost,        Input::PrimaryKey,
    Input::EscapeKey,
};

// One letter a verdict.
Verdict verdictOf(char c) {
    switch (c) {
    case 'I': return Verdict::Ignore;
    case 'T': return Verdict::PassToTalk;
    case 'B': return Verdict::LeaveToButton;
    case 'H': return Verdict::EndHoldOn;
    case 'A': return Verdict::DismissAimTip;
    case 'S': return Verdict::DismissButtonsTip;
    case 'G': return Verdict::DismissEnemyGrenadeTip;
    case 'a': return Verdict::Aim;
    case 'F': return Verdict::Shoot;
    case 'P': return Verdict::Press;
    case 'g': return Verdict::PressAfterGrenadeHint;
    case 'h': return Verdict::PressAfterAirStrikeHint;
    case 'Z': return Verdict::Pause;
    case 'R': return Verdict::Resume;
    }
    ADD_FAILURE() << "no verdict is written " << c;
    return Verdict::Ignore;
}

struct Row {
    const char* situation;
    Holds holds;
    // One letter per column: I ignore, T pass to the talk, B leave to the button, H end the hold-on
    // message, A / S / G dismiss the aim / buttons / incoming-grenade tip, a aim, F shoot, P press,
    // g / h press after the grenade / air-strike hint, Z pause, R resume.
    const char* verdicts;
};

Holds with(std::initializer_list<bool Holds::*> flags) {
    Holds h;
    for (bool Holds::*f : flags) h.*f = true;
    return h;
}

using H = Holds;
// clang-format off
const Row kRows[] = {
    // Columns as kInputs: touches (field began, button began, close began, field moved, taken moved,
    // field ended, button ended, talk ended, hover), presses (grenade, air strike, change gun, pause,
    // reload, panel, end attempt), keys and the window (reload, pause, back, focus lost, primary, escape).
    {"nothing",                with({}),                                "FBBFIFIIa" "PPPPPIP" "PPZZ" "II"},
    // Each hold alone (with the dim layer where it comes with one).
    {"loading",                with({&H::loading}),                     "IIIIIIIII" "IIIIIII" "IIII" "II"},
    {"pause overlay",          with({&H::paused}),                      "IIIIIIIII" "IIIIIII" "IIII" "RR"},
    {"dim layer",              with({&H::dim}),                         "IBBIIIIII" "IIIIIIP" "IIZI" "II"},
    {"talk",                   with({&H::dim, &H::talk}),               "TBBIIIIII" "IIIIIIP" "IIZI" "II"},
    {"hold-on message",        with({&H::dim, &H::holdOn}),             "IBBIIHHII" "IIIIIIP" "IIZI" "II"},
    {"aim tip",                with({&H::dim, &H::aimTip}),             "IBBIIAAII" "IIIIIIP" "IIZI" "II"},
    {"buttons tip",            with({&H::dim, &H::buttonsTip}),         "IBBIISSII" "IIIIIIP" "IIZI" "II"},
    {"incoming-grenade tip",   with({&H::dim, &H::enemyGrenadeTip}),    "IBBIIGGII" "IIIIIIP" "IIZI" "II"},
    {"reload",                 with({&H::reloading}),                   "IBBIIIIII" "PPPPPIP" "PPZZ" "II"},
    {"grenade in hand",        with({&H::grenadeInHand}),               "IBBIIIIII" "IPIPIIP" "IPZZ" "II"},
    {"won, panel sliding in",  with({&H::won}),                         "FBBFIFIIa" "IIPPPIP" "PPZZ" "II"},
    {"won, panel filled",      with({&H::won, &H::dim, &H::panelFilled}), "IBBIIIIII" "IIIIIPP" "IIZI" "PI"},
    {"lost",                   with({&H::lost, &H::dim, &H::panelFilled}), "IBBIIIIII" "IIIIIPP" "IIZI" "PI"},
    {"grenade hint",           with({&H::grenadeHint}),                 "FBBFIFIIa" "gIIPIIP" "IPZZ" "II"},
    {"air-strike hint",        with({&H::airStrikeHint}),               "FBBFIFIIa" "PhPPPIP" "PPZZ" "II"},
    // The combinations the game brings about.
    {"pause over a talk",      with({&H::paused, &H::dim, &H::talk}),   "IIIIIIIII" "IIIIIII" "IIII" "RR"},
    {"pause over a tip",       with({&H::paused, &H::dim, &H::aimTip}), "IIIIIIIII" "IIIIIII" "IIII" "RR"},
    {"pause over a panel",     with({&H::paused, &H::dim, &H::won, &H::panelFilled}), "IIIIIIIII" "IIIIIII" "IIII" "RR"},
    {"level-3 talk, grenade hint", with({&H::dim, &H::talk, &H::grenadeHint}), "TBBIIIIII" "gIIIIIP" "IIZI" "II"},
    {"talk 1018, air-strike hint", with({&H::dim, &H::talk, &H::airStrikeHint}), "TBBIIIIII" "IhIIIIP" "IIZI" "II"},
    {"air-strike tip",         with({&H::dim, &H::airStrikeHint}),      "IBBIIIIII" "IhIIIIP" "IIZI" "II"},
    {"reload under a talk",    with({&H::reloading, &H::dim, &H::talk}), "TBBIIIIII" "IIIIIIP" "IIZI" "II"},
    {"hold-on with a tip up",  with({&H::dim, &H::holdOn, &H::aimTip}), "IBBIIHHII" "IIIIIIP" "IIZI" "II"},
    {"grenade tip over aim tip", with({&H::dim, &H::enemyGrenadeTip, &H::aimTip}), "IBBIIGGII" "IIIIIIP" "IIZI" "II"},
};
// clang-format on

TEST(Gate, EveryInputUnderEachHoldAloneAndInTheNamedCombinations) {
    for (const Row& row : kRows) {
        const std::string expected = row.verdicts;
        ASSERT_EQ(expected.size(), std::size(kInputs)) << row.situation;
        for (size_t i = 0; i < std::size(kInputs); ++i) {
            const Verdict got = gate(row.holds, kInputs[i]);
            EXPECT_EQ(got, verdictOf(expected[i]))
                << row.situation << ", " << inputName(kInputs[i]) << ": got " << verdictName(got) << ", wanted "
                << verdictName(verdictOf(expected[i]));
        }
    }
}

// A tip under a tip: the incoming-grenade tip goes first and the touch goes on, so asked again with
// that tip gone (and the dim layer with it) the lift dismisses the aim tip and ends there.
TEST(Gate, TheIncomingGrenadeTipLetsTheLiftGoOn) {
    Holds h = with({&H::dim, &H::enemyGrenadeTip});
    EXPECT_EQ(gate(h, Input::FieldTouchEnded), Verdict::DismissEnemyGrenadeTip);
    h.enemyGrenadeTip = h.dim = false;
    EXPECT_EQ(gate(h, Input::FieldTouchEnded), Verdict::Shoot);
}

}  // namespace
