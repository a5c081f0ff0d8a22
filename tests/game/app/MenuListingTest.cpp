// The state line's "menu": on every screen, tapping the centre of each listed item does what its
// name says, and every item listed there is one this table knows.
#include <functional>
#include <map>
#include <set>

#include "ShellFixture.h"
#include "battle/myDialog.h"
#include "records/Task.h"
#include "screens/TaskLayer.h"

namespace {

// Declared ahead because Step and Check take the fixture by reference, while the fixture itself
// uses both.
class MenuListingTest;
using Step = std::function<void(MenuListingTest&)>;
using Check = std::function<bool(MenuListingTest&)>;

// Declared here because reach() calls setting() before its definition below. The literal picks the
// overload: `true` takes this one, 50 the one for int.
Check setting(const char* key, bool value);  // the stored setting `key` holds `value`
Check setting(const char* key, int value);

// One tap to try: go to `place`, tap `item`, wait for `done`. Each row runs as a test of its own.
struct Row {
    const char* place;  // where the player is (a reach function below)
    const char* item;
    // Polled after the tap until it holds. It should be false before the tap, or the row would
    // pass even if the tap did nothing.
    Check done;        // what the tap did, checked within a second
    const char* what;  // for the failure message
};

// The helpers are public because the steps and checks are free lambdas that get the fixture as an
// argument. The place functions build on one another, for example paused() on hud(), hud() on
// talk() and talk() on start().
class MenuListingTest : public ShellFixture, public ::testing::WithParamInterface<Row> {
public:
    bool finished() { return harness().finished(); }
    // Each call takes a new snapshot, so values that belong together should be read from one copy.
    Json state() { return harness().peekState(); }
    Json battle() { return state()["battle"]; }
    std::string screen() { return state()["screen"].get<std::string>(); }
    bool alertUp() { return !state()["alert"].is_null(); }
    // Needs a launched game, so call it only after a place has been reached.
    PlayLayer* battleLayer() { return GameLayer::existingGameLayer()->getBattleLayer(); }

    std::set<std::string> names() {
        std::set<std::string> out;
        // Kept in a local: a loop over state()["menu"] would walk through a temporary that is
        // already gone.
        const Json now = state();
        for (const Json& item : now["menu"]) out.insert(item["name"].get<std::string>());
        return out;
    }
    // Taps the centre of the listed item; false when it is not listed.
    bool tapItem(const std::string& name) {
        const Json now = state();
        for (const Json& item : now["menu"]) {
            if (item["name"] != name) continue;
            // x and y are a corner of the item, so half the size is added: x 100 with w 60 taps at
            // 130. All four numbers come from one snapshot, which matters while items move.
            tap({item["x"].get<float>() + item["w"].get<float>() / 2,
                 item["y"].get<float>() + item["h"].get<float>() / 2});
            return true;
        }
        // Left to the caller to report, which knows the place and the item it wanted.
        return false;
    }
    // Steps the game until the check holds or the frames run out, and returns whether it held. The
    // default 60 frames are the second that Row speaks of.
    bool waitFor(const Check& done, int frames = 60) {
        return harness().stepUntil([&] { return done(*this); }, frames);
    }

    // --- places ---
    void start() { ASSERT_NE(launch(), nullptr); }
    // Unlocks level 2 and saves that before the launch, as if level 1 had been won. It changes
    // where "start" leads: to the map, as map() expects, where a first run goes straight into
    // level 1, as talk() expects. It also stores "task_2_locked", which the rows of the reset
    // question look for.
    void startAfterLevelOne() {
        Task* second = Task::getTask(2);
        second->setLocked(false);
        second->save();
        start();
    }
    // For items that lead to another screen. An ASSERT in a helper returns from that helper alone,
    // so the caller runs on; the tests therefore check HasFatalFailure() after reach().
    void through(const char* item, const char* screenName) {
        ASSERT_TRUE(tapItem(item)) << item;
        ASSERT_TRUE(waitFor([&](MenuListingTest& t) { return t.screen() == screenName; })) << screenName;
    }
    void map() {
        startAfterLevelOne();
        through("start", "map");
    }
    void alertOnMap() {
        map();
        // Only level 2 was unlocked, so the third map is still closed and answers with a message.
        ASSERT_TRUE(tapItem("map_3"));
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.alertUp(); }));
    }
    void exitAlert() {
        start();
        // The question comes from the back key, not from an item of the start screen.
        back();
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.alertUp(); }));
    }
    // Level 1 from a first run, its opening talk up with its first line faded in.
    void talk() {
        start();
        ASSERT_TRUE(tapItem("start"));
        // Up to 900 frames, 15 seconds at 60 a second, because the level has to load first. The
        // fading must be over too, so that "next_talk" brings the next line.
        ASSERT_TRUE(waitFor(
            [](MenuListingTest& t) {
                const Json b = t.battle();
                return !b["talk"].is_null() && !b["talkFading"].get<bool>();
            },
            900));
    }
    // Level 1 with its talks and tips closed and its releases stopped: the HUD alone.
    void hud() {
        talk();
        // Unlike the other waits, this one acts at each poll: it presses on through the talk, then
        // hides the tips, and holds once the dimming has gone.
        ASSERT_TRUE(waitFor(
            [](MenuListingTest& t) {
                PlayLayer* b = t.battleLayer();
                if (b->isTalkShown()) {
                    // Pressed only while no line is fading in; otherwise the next poll tries
                    // again.
                    if (!b->getTalkDialog()->isTextFading()) b->getTalkDialog()->button_next_callBack(nullptr);
                    return false;
                }
                if (b->getAimTip()->isVisible()) b->hideTips_1_gun();
                if (b->getSideButtonsTip()->isVisible()) b->hideTips_2_boom();
                return !b->isDimVisible();
            },
            900));
        battleLayer()->stopAllActions();
    }
    void tip() {
        // hud() has closed the tips, so the aim tip is brought back here. It cannot be dismissed
        // at once, hence the wait.
        hud();
        battleLayer()->showTips_1_gun();
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.battle()["tips"]["dismissable"].get<bool>(); }, 300));
    }
    void paused() {
        hud();
        ASSERT_TRUE(tapItem("pause"));
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.battle()["paused"].get<bool>(); }));
    }
    // Going to the weapons screen and back leaves the battle waiting behind the hold-on message.
    void holdOn() {
        hud();
        through("change_gun", "weapons");
        // "none" is the screen's name while no screen covers the battle.
        through("back", "none");
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.battle()["tips"]["holdOn"].get<bool>(); }));
    }
    void panel(bool win) {
        // The result is shown by a direct call, so no battle has to be fought.
        hud();
        if (win)
            battleLayer()->showWin();
        else
            battleLayer()->showLose();
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.battle()["panelFilled"].get<bool>(); }, 600));
        // The panel slides in with its buttons: they are listed where they are, so wait for them
        // to stop.
        ASSERT_TRUE(waitFor(
            [last = Json()](MenuListingTest& t) mutable {
                // Compares the menu with that of the poll before and holds when two in a row are
                // equal. `last` starts as null, so a first poll with items listed never counts as
                // still; `mutable` lets the lambda keep it between polls.
                const Json now = t.state()["menu"];
                const bool still = now == last;
                last = now;
                return still;
            },
            300));
    }
    // The weapons screen on the way into level 4, which has "start_battle".
    void weaponsBeforeABattle() {
        map();
        through("map_1", "task");
        GameLayer* root = GameLayer::existingGameLayer();
        // The level goes to onEvent by address, so this local must live until that call returns.
        // The event stands in for a tap on the level's item.
        int level = 4;
        root->onEvent(root->getScreenIfCreated(BaseUILayer::kTaskTag), BaseUILayer::kTaskTag, TaskLayer::kTaskChosen,
                      &level);
        ASSERT_TRUE(waitFor([](MenuListingTest& t) { return t.screen() == "weapons"; }));
    }

    // Brings a newly made fixture to the named place. A new place needs an entry here before a row
    // can use it.
    void reach(const std::string& place) {
        // Built once and shared by all tests. That works because the steps capture nothing and get
        // the current fixture as their argument.
        static const std::map<std::string, Step> places = {
            {"start", [](MenuListingTest& t) { t.start(); }},
            {"help", [](MenuListingTest& t) { t.start(), t.through("help", "help"); }},
            {"achievements", [](MenuListingTest& t) { t.start(), t.through("achievements", "achievements"); }},
            {"weapons", [](MenuListingTest& t) { t.start(), t.through("weapons", "weapons"); }},
            {"weapons, AK47 equipped",
             [](MenuListingTest& t) {
                 t.start(), t.through("weapons", "weapons");
                 // Cards count from 1 and the settings from 0, so card_2 sets weapon_1_equip. With
                 // the AK47 in hand, the row for card_1 has a change to show.
                 ASSERT_TRUE(t.tapItem("card_2"));
                 ASSERT_TRUE(t.waitFor(setting("weapon_1_equip", true)));
             }},
            {"weapons before a battle", [](MenuListingTest& t) { t.weaponsBeforeABattle(); }},
            {"map", [](MenuListingTest& t) { t.map(); }},
            {"task", [](MenuListingTest& t) { t.map(), t.through("map_1", "task"); }},
            {"map alert", [](MenuListingTest& t) { t.alertOnMap(); }},
            {"exit alert", [](MenuListingTest& t) { t.exitAlert(); }},
            {"options", [](MenuListingTest& t) { t.start(), t.through("options", "options"); }},
            {"reset question",
             [](MenuListingTest& t) {
                 // The unlocked level 2 is the progress that "cancel" must keep and "ok" must
                 // remove.
                 t.startAfterLevelOne(), t.through("options", "options");
                 ASSERT_TRUE(t.tapItem("reset_progress"));
                 ASSERT_TRUE(t.waitFor([](MenuListingTest& m) { return m.alertUp(); }));
             }},
            {"talk", [](MenuListingTest& t) { t.talk(); }},
            {"tip", [](MenuListingTest& t) { t.tip(); }},
            {"hud", [](MenuListingTest& t) { t.hud(); }},
            {"pause", [](MenuListingTest& t) { t.paused(); }},
            {"hold-on", [](MenuListingTest& t) { t.holdOn(); }},
            {"win", [](MenuListingTest& t) { t.panel(true); }},
            {"lose", [](MenuListingTest& t) { t.panel(false); }},
        };
        // at() throws for a name not in the table, so a misspelt place fails its test.
        places.at(place)(*this);
    }
};

// An alert leaves the screen's name as it was. Without the second condition the rows that close an
// alert, such as "map alert" with "ok", would hold before the tap.
Check onScreen(const char* name) {
    return [name](MenuListingTest& t) { return t.screen() == name && !t.alertUp(); };
}
Check setting(const char* key, bool value) {
    // The pointer is captured, not the text, so `key` must outlive the check; the string literals
    // in the table do.
    return [key, value](MenuListingTest& t) {
        const crosshair::Json s = t.state()["settings"];
        // A setting that was never stored makes the check false. contains() has to come first,
        // because `s` is const and a missing key cannot be read from it.
        return s.contains(key) && s[key] == value;
    };
}
Check setting(const char* key, int value) {
    return [key, value](MenuListingTest& t) {
        const crosshair::Json s = t.state()["settings"];
        return s.contains(key) && s[key] == value;
    };
}
Check inBattle(const char* field, bool value) {
    // The field must be in the battle's state; as above, the name is held by pointer.
    return [field, value](MenuListingTest& t) { return t.battle()[field] == value; };
}
Check loadingAgain() {
    return [](MenuListingTest& t) { return t.battle()["loading"].get<bool>(); };
}

// Both suites draw on this table: the first runs each row, the second takes the items listed for
// each place as the known ones. No pair of place and item may occur twice, since the pair makes
// the test's name.
const Row kRows[] = {
    {"start", "start", [](MenuListingTest& t) { return t.battle()["visible"].get<bool>(); }, "level 1 starts"},
    {"start", "weapons", onScreen("weapons"), "the weapons screen"},
    {"start", "achievements", onScreen("achievements"), "the achievements screen"},
    {"start", "help", onScreen("help"), "the help screen"},
    {"start", "music", setting("music", false), "music off"},
    {"start", "sound", setting("sound", false), "sound off"},
    {"start", "options", onScreen("options"), "the options screen"},
    {"help", "back", onScreen("start"), "back to the start screen"},
    {"options", "back", onScreen("start"), "back to the start screen"},
    // A slider's centre is half its range.
    {"options", "music_volume", setting("music_volume", 50), "the music at half"},
    {"options", "effects_volume", setting("effects_volume", 50), "the effects at half"},
    {"options", "fullscreen", setting("window_fullscreen", true), "full screen asked for"},
    {"options", "language",
     [](MenuListingTest& t) { return t.state()["language"] == "en" && t.state()["settings"]["language"] == "en"; },
     "English, stored"},
    {"options", "aim_mode", setting("aim_mode", 1), "aiming while held"},
    {"options", "reset_progress", [](MenuListingTest& t) { return t.alertUp(); }, "the reset question"},
    {"reset question", "cancel",
     [](MenuListingTest& t) { return onScreen("options")(t) && setting("task_2_locked", false)(t); },
     "the question closes, the progress kept"},
    {"reset question", "ok",
     [](MenuListingTest& t) { return t.screen() == "options" && !t.state()["settings"].contains("task_2_locked"); },
     "the progress gone"},
    {"achievements", "back", onScreen("start"), "back to the start screen"},
    {"weapons", "back", onScreen("start"), "back to the start screen"},
    {"weapons", "card_2", setting("weapon_1_equip", true), "the AK47 equipped"},
    {"weapons", "card_3", setting("weapon_2_equip", true), "the AWM equipped"},
    {"weapons", "card_4", setting("weapon_3_equip", true), "the Gatling gun equipped"},
    {"weapons", "right", [](MenuListingTest& t) { return t.names().count("left") == 1; }, "the row moves on"},
    {"weapons, AK47 equipped", "card_1", setting("weapon_0_equip", true), "the Desert Eagle equipped"},
    {"weapons before a battle", "start_battle", [](MenuListingTest& t) { return t.battle()["visible"].get<bool>(); },
     "level 4 starts"},
    {"map", "back", onScreen("start"), "back to the start screen"},
    {"map", "map_1", onScreen("task"), "the first map's levels"},
    {"map", "map_2", [](MenuListingTest& t) { return t.screen() != "map" || t.alertUp(); }, "the second map"},
    {"map", "map_3", [](MenuListingTest& t) { return t.alertUp(); }, "the locked map's message"},
    {"task", "back", onScreen("map"), "back to the maps"},
    {"task", "task_1", [](MenuListingTest& t) { return t.battle()["visible"].get<bool>(); }, "level 1 starts"},
    {"map alert", "ok", onScreen("map"), "the message closes"},
    {"exit alert", "cancel", onScreen("start"), "the question closes, the game goes on"},
    {"exit alert", "ok", [](MenuListingTest& t) { return t.finished(); }, "the game ends"},
    {"talk", "next_talk", [](MenuListingTest& t) { return t.battle()["talk"] == 1009; }, "the next line"},
    {"talk", "close_talk", [](MenuListingTest& t) { return t.battle()["talk"].is_null(); }, "the talk closes"},
    {"tip", "dismiss_tip", [](MenuListingTest& t) { return !t.battle()["tips"]["aim"].get<bool>(); }, "the tip goes"},
    {"hud", "pause", inBattle("paused", true), "the pause menu"},
    {"hud", "change_gun", onScreen("weapons"), "the weapons screen"},
    {"hud", "grenade", inBattle("grenadeInHand", true), "a grenade in hand"},
    {"hud", "air_strike", [](MenuListingTest& t) { return t.battle()["airStrikes"] == 2; }, "an air strike called"},
    {"pause", "resume", inBattle("paused", false), "the battle goes on"},
    {"pause", "replay", loadingAgain(), "the level starts again"},
    {"pause", "back", onScreen("task"), "the levels of the map"},
    {"hold-on", "resume", [](MenuListingTest& t) { return !t.battle()["tips"]["holdOn"].get<bool>(); },
     "the battle goes on"},
    {"win", "go_on", [](MenuListingTest& t) { return t.screen() != "none" || t.battle()["loading"].get<bool>(); },
     "on to the next level"},
    {"win", "replay", loadingAgain(), "the level starts again"},
    {"win", "back", onScreen("task"), "the levels of the map"},
    {"lose", "replay", loadingAgain(), "the level starts again"},
    {"lose", "back", onScreen("task"), "the levels of the map"},
};

TEST_P(MenuListingTest, TappingAnItemsCentreDoesWhatItsNameSays) {
    const Row& row = GetParam();
    reach(row.place);
    // A failed ASSERT inside reach() ends only that helper, so the test has to stop here itself
    // rather than tap on the wrong screen.
    if (HasFatalFailure()) return;
    if (std::string(row.place) == "hud") {
        // Granted once the battle is up, so that the "grenade" row has one to take in hand.
        battleLayer()->grantGrenades(1);
        // The "air_strike" row expects 2, which is these 3 less the one called.
        battleLayer()->grantAirStrikes(3);
    }
    // Prints the whole menu on failure, to show what was listed instead.
    ASSERT_TRUE(tapItem(row.item)) << row.item << " is not listed at " << row.place << ": " << state()["menu"];
    EXPECT_TRUE(waitFor(row.done)) << row.item << " at " << row.place << " should give " << row.what;
}

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// "weapons, AK47 equipped" with "card_1" becomes "weapons__AK47_equipped_card_1".
INSTANTIATE_TEST_SUITE_P(Places, MenuListingTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = std::string(info.param.place) + "_" + info.param.item;
                             // The cast below is needed because isalnum is undefined for a
                             // negative char.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Every item a place lists has a row above (so nothing listed goes untried), and the items of an
// alert are only its buttons.
class MenuListingPlaces : public MenuListingTest {};

// The other direction: the rows show that known items work, this shows that no unknown item is
// listed. Only the row's place is used. An item that is missing from the menu is left to the first
// suite.
TEST_P(MenuListingPlaces, EveryListedItemIsTried) {
    const std::string place = GetParam().place;
    reach(place);
    if (HasFatalFailure()) return;
    std::set<std::string> known;
    // The weapons screen's places share one set of items.
    auto family = [](const std::string& p) { return p.rfind("weapons", 0) == 0 ? std::string("weapons") : p; };
    // For any of the three weapons places, the rows of all three count, so "start_battle" and
    // "card_1" are known at plain "weapons" too. Other places match by their exact name.
    for (const Row& row : kRows)
        if (family(place) == family(row.place)) known.insert(row.item);
    if (place == "hud") known = {"pause", "change_gun", "grenade", "air_strike"};
    // An EXPECT, so that one run reports all unknown items of the place.
    for (const std::string& name : names()) EXPECT_TRUE(known.count(name)) << name << " at " << place;
}

// insert() reports true only for a place not seen before, so the seven rows of "start" give one
// entry. The table's order is kept, and its 19 places give 19 tests.
std::vector<Row> firstRowOfEachPlace() {
    std::vector<Row> out;
    std::set<std::string> seen;
    for (const Row& row : kRows)
        if (seen.insert(row.place).second) out.push_back(row);
    return out;
}

// The place alone is enough for a unique name here, as each occurs once: "hold-on" becomes
// "hold_on".
INSTANTIATE_TEST_SUITE_P(Places, MenuListingPlaces, ::testing::ValuesIn(firstRowOfEachPlace()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.place;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
