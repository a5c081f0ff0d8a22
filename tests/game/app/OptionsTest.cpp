// The options screen as the player reaches it from the start screen: each row does what it says and
// stores it, the ways back, the stored volumes reaching the audio engine, and the reset of the
// progress, which the exit's write-back must not undo.
#include <functional>
#include <optional>

#include "ShellFixture.h"
#include "app/Language.h"
#include "records/GameMap.h"
#include "records/Task.h"
#include "records/Weapon.h"
#include "screens/AlertLayer.h"
#include "screens/OptionsLayer.h"
#include "screens/StartLayer.h"
#include "screens/VolumeSlider.h"

using engine::Vec2;

namespace {

// Design points of the screen's parts.
const Vec2 kOptionsButton{770, 450};
const Vec2 kBackButton{44, 453};

// Opens the options screen by its button and works it with touches at world points computed from
// the nodes themselves, so the tests don't depend on where each row is laid out.
class OptionsTest : public ShellFixture {
protected:
    // The view is shared and a test's handlers capture its local variables by reference. They are
    // dropped before the base tear-down so that nothing there can call into variables that are
    // gone.
    void TearDown() override {
        engine::View::shared().setFullscreenHandlers(nullptr, nullptr);
        ShellFixture::TearDown();
    }
    // Gives null when the tap led to some other screen, so callers assert on the result before
    // using it.
    OptionsLayer* openOptions() {
        GameLayer* root = launch();
        EXPECT_NE(root, nullptr);
        tap(kOptionsButton);
        return dynamic_cast<OptionsLayer*>(root->getCurrentScreen());
    }
    // A point on a slider, `share` of the way along its groove (outside 0..1 for beyond its ends).
    static Vec2 along(const VolumeSlider* slider, float share) {
        // The share becomes a distance in the slider's own space, half-way up its reach, and then
        // a world point: 0.25 is a quarter of kLength from the left, and -0.3 lies left of the
        // groove.
        return slider->convertToWorldSpace({share * VolumeSlider::kLength, VolumeSlider::kReach / 2});
    }
    // Each phase of the touch gets a frame of its own, so the press, the move and the release are
    // not squeezed into one.
    void drag(Vec2 from, Vec2 to) {
        touchBegin(from);
        step();
        touchMove(to);
        step();
        touchEnd(to);
        step();
    }
    // Whether a label under `node` shows `text`.
    static bool findText(const engine::Node* node, const std::string& text) {
        // The text must match in full, not in part. The node itself is tried before its children,
        // and the search goes depth first and stops at the first match.
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node); label && label->getString() == text) return true;
        for (const engine::Node* child : node->getChildren())
            if (findText(child, text)) return true;
        return false;
    }
    static Vec2 centreOf(const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
};

TEST_F(OptionsTest, TheCornerButtonOpensTheScreenOnTheFirstFrameTheStartScreenTakesTouches) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    // Drops the events of the launch, so the list checked below holds only the switch made by the
    // tap.
    clearEvents();
    tap(kOptionsButton);
    EXPECT_EQ(screens(), (std::vector<std::string>{"options"}));
    EXPECT_NE(dynamic_cast<OptionsLayer*>(root->getCurrentScreen()), nullptr);
}

TEST_F(OptionsTest, BackButtonEscapeAndTheBackKeyReturnToTheStartScreenWithoutTheExitQuestion) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"back button", [this] { tap(kBackButton); }},
        {"Escape", [this] { harness().input("key Escape"), step(); }},
        {"back key", [this] { back(); }},
    };
    bool first = true;
    for (const auto& [name, goBack] : ways) {
        SCOPED_TRACE(name);
        // Each further way gets a fresh game. The first pass uses the set-up made by the test
        // framework and the last game is left to its tear-down, so the pairs stay balanced.
        if (!first) TearDown(), SetUp();
        first = false;
        ASSERT_NE(openOptions(), nullptr);
        clearEvents();
        goBack();
        GameLayer* root = GameLayer::existingGameLayer();
        EXPECT_EQ(screens(), (std::vector<std::string>{"start"}));
        // Leaving the options must not also count as leaving the game: the root holds no exit
        // question, and no alert of another kind is up.
        EXPECT_EQ(root->getExitAlert(), nullptr);
        EXPECT_EQ(AlertLayer::topAlert(), nullptr);
        // Each of the three ways plays the back sound exactly once.
        EXPECT_EQ(audio->count("playEffect", "sound/back.mp3"), 1u);
    }
}

TEST_F(OptionsTest, EachRowDoesWhatItSaysAndStoresIt) {
    // These outlive the loop passes because the row checks and the window handlers capture them by
    // reference. The list keeps every request and the flag is what the window reports back.
    std::vector<bool> windowAsked;
    bool windowFull = false;
    // The actions take the screen as an argument because the rows are built before any screen
    // exists, and each pass opens a new one.
    struct Row {
        const char* row;
        std::function<void(OptionsLayer*)> act;
        const char* key;
        const char* stored;  // as the settings file writes it
        std::function<bool(OptionsLayer*)> applied;  // what the game does with it now
    };
    const Row rows[] = {
        {"music volume dragged to a quarter",
         [this](OptionsLayer* o) {
             drag(along(o->getMusicSlider(), 0.9f), along(o->getMusicSlider(), 0.25f));
         },
         "music_volume", "25",
         [this](OptionsLayer* o) {
             // A quarter of the groove gives 25, and the engine gets 25 / 100 = 0.25. That
             // fraction is exact in binary, so a plain == is good enough.
             return audio->musicVolume == 0.25f && MyApp::sharedInstance()->getMusicVolume() == 25 &&
                    o->getMusicSlider()->getValue() == 25;
         }},
        {"effects volume dragged past the left end",
         [this](OptionsLayer* o) {
             // The finger leaves the slider on the left while held. The value must stop at 0
             // instead of going negative.
             drag(along(o->getEffectsSlider(), 0.5f), along(o->getEffectsSlider(), -0.3f));
         },
         "effects_volume", "0", [this](OptionsLayer*) { return audio->effectsVolume == 0.0f; }},
        {"full screen switched on",
         [this](OptionsLayer* o) { tap(centreOf(o->getFullscreenLabel()->getParent())); },
         "window_fullscreen", "true",
         [&](OptionsLayer* o) {
             // Comparing with a one-element list proves that the window was asked once only, and
             // to switch on.
             return windowAsked == std::vector<bool>{true} && o->getFullscreenLabel()->getString() == "开启";
         }},
        {"aim mode switched to aiming while held",
         [this](OptionsLayer* o) { tap(centreOf(o->getAimModeLabel()->getParent())); }, "aim_mode", "1",
         [](OptionsLayer* o) {
             return MyApp::sharedInstance()->getAimMode() == MyApp::AimMode::Touch &&
                    o->getAimModeLabel()->getString() == "按住瞄准";
         }},
        {"language switched to English",
         [this](OptionsLayer* o) { tap(centreOf(o->getLanguageLabel()->getParent())); }, "language", "en",
         [this](OptionsLayer* o) {
             // Finding the English title under the screen already open shows that its texts were
             // changed in place. The language event must be sent once, not per label.
             return Language::current() == "en" && o->getLanguageLabel()->getString() == "English" &&
                    findText(o, "Options") && count("language") == 1;
         }},
    };
    bool first = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        if (!first) TearDown(), SetUp();
        first = false;
        // The captured variables survive from row to row, so a request from an earlier row has to
        // be cleared.
        windowAsked.clear();
        windowFull = false;
        // A window that switches as it is told.
        engine::View::shared().setFullscreenHandlers(
            [&](bool on) { windowAsked.push_back(on), windowFull = on; }, [&] { return windowFull; });
        OptionsLayer* options = openOptions();
        ASSERT_NE(options, nullptr);
        r.act(options);
        EXPECT_TRUE(r.applied(options));
        reload();  // what the next run reads: written at once
        // Checked first so that a key never written is reported as missing and not as a wrong
        // value.
        ASSERT_TRUE(store().hasKey(r.key));
        // Values are compared as text, which lets numbers, booleans and the language code share
        // one column.
        EXPECT_EQ(store().allValues()[r.key].asString(), r.stored);
        // The same object must still be current: no row, the language switch included, may close
        // or rebuild the screen.
        EXPECT_EQ(GameLayer::existingGameLayer()->getCurrentScreen(), options);
    }
}

TEST_F(OptionsTest, TheStoredVolumesReachTheAudioEngineAtLaunch) {
    struct Case {
        int music, effects;
        // The engine's scale runs from 0 to 1 while the store holds 0 to 100.
        float heardMusic, heardEffects;
    };
    // In the second case -5 becomes 0 and 250 becomes 100, heard as 1.
    const Case cases[] = {{30, 70, 0.3f, 0.7f}, {-5, 250, 0, 1}};  // hand-edited values are clamped
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.music);
        if (!first) TearDown(), SetUp();
        first = false;
        // Stored before openOptions(), because that launches the game and the launch is what reads
        // the volumes.
        store("music_volume", c.music);
        store("effects_volume", c.effects);
        OptionsLayer* options = openOptions();
        ASSERT_NE(options, nullptr);
        EXPECT_FLOAT_EQ(audio->musicVolume, c.heardMusic);
        EXPECT_FLOAT_EQ(audio->effectsVolume, c.heardEffects);
        // Adding 0.5 before the cut to int rounds to the nearest number, so a product a hair under
        // 70 would still give 70. The sliders must show the clamped values too.
        EXPECT_EQ(options->getMusicSlider()->getValue(), int(c.heardMusic * 100 + 0.5f));
        EXPECT_EQ(options->getEffectsSlider()->getValue(), int(c.heardEffects * 100 + 0.5f));
    }
}

TEST_F(OptionsTest, AStartScreenSwitchStillSilencesTheMusicWhateverItsVolume) {
    store("music_volume", 60);
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    root->getStartLayer()->getMusicToggle()->activate();
    EXPECT_FALSE(MyApp::sharedInstance()->isMusicEnabled());
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.6f) << "the switch leaves the volume alone";
    // Index 1 is the off position, so the button's picture agrees with the switch.
    EXPECT_EQ(root->getStartLayer()->getMusicToggle()->getSelectedIndex(), 1);
}

// What a player of some standing has: levels won, the second map open, a weapon bought and equipped,
// air strikes, and this run's results held by the battle.
class ResetTest : public OptionsTest {
protected:
    // Everything is written before launch(), so the game loads it as a returning player's
    // progress.
    void SetUp() override {
        OptionsTest::SetUp();
        for (int level : {2, 3}) {
            Task* task = Task::getTask(level);
            task->setLocked(false);
            task->setScore(900);
            // The lock and score set above need this save to be in storage when the game starts.
            task->save();
        }
        store("map_1_locked", false);
        store("weapon_1_remain", 1);
        store("weapon_1_equip", true);
        store("hongza", 4);
        store("XML_is_Have", true);
        // This and the aim mode are settings, not progress, and must survive the reset.
        store("music_volume", 40);
        store("aim_mode", 1);
    }
};

TEST_F(ResetTest, ConfirmedResetForgetsMemoryAndStorageAndTheExitCannotRestoreThem) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    PlayLayer* battle = root->getBattleLayer();
    // 1500 differs from the 900 saved for the task, so the later checks can tell the battle's own
    // record from the stored score.
    battle->setLevelRecord(2, 1500, 3, 4, 20, 0.5f);
    ASSERT_EQ(battle->getHongzaNum(), 4);
    // The screens that hold weapon, task and map objects are built.
    ASSERT_NE(root->getWeaponsLayer(), nullptr);
    ASSERT_NE(root->getMapLayer(), nullptr);
    tap(kOptionsButton);
    auto* options = dynamic_cast<OptionsLayer*>(root->getCurrentScreen());
    ASSERT_NE(options, nullptr);

    // Asked first; Cancel keeps everything.
    options->onResetSelected(nullptr);
    ASSERT_NE(AlertLayer::topAlert(), nullptr);
    EXPECT_STREQ(AlertLayer::activeMessage(), "确定要重置全部游戏进度吗？关卡、成绩、武器和空袭次数都将清空。");
    AlertLayer::topAlert()->getNegativeItem()->activate();
    step();
    // Cancel must leave the task, the battle's record and the event log as they were.
    EXPECT_FALSE(Task::getTask(2)->isLocked());
    EXPECT_EQ(battle->getFenshu(2), 1500);
    EXPECT_TRUE(session->events("progress_reset").empty());

    // Asked again, this time to be confirmed.
    options->onResetSelected(nullptr);
    AlertLayer::topAlert()->getPositiveItem()->activate();
    step();
    EXPECT_EQ(AlertLayer::topAlert(), nullptr);
    EXPECT_EQ(root->getCurrentScreen(), options) << "the player stays on the options screen";
    EXPECT_EQ(session->events("progress_reset").size(), 1u);
    // In memory.
    EXPECT_EQ(battle->getFenshu(2), 0);
    EXPECT_EQ(battle->getHongzaNum(), 0);
    // Both screens existed before the reset, so null means they were discarded along with the
    // weapon, task and map objects they held.
    EXPECT_EQ(root->getScreenIfCreated(BaseUILayer::kWeaponsTag), nullptr);
    EXPECT_EQ(root->getScreenIfCreated(BaseUILayer::kMapTag), nullptr);

    // The exit writes back what it holds; the next run finds a first run's progress and the settings kept.
    root->menuCloseCallback(nullptr);
    reload();
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(Task::getTask(level)->isLocked());
        EXPECT_EQ(Task::getTask(level)->getScore(), 0);
    }
    // Level 1 is open in a fresh game, so a reset must not lock it.
    EXPECT_FALSE(Task::getTask(1)->isLocked());
    EXPECT_TRUE(GameMap::getGameMap(GameMap::kMap1)->isLocked());
    EXPECT_EQ(Weapon::getWeapon(Weapon::kAK47)->getRemainNum(), 0);
    // -1 means that no weapon is equipped.
    EXPECT_EQ(Weapon::getEquipedWeapon(), -1);
    // The default of -1 tells a missing key from a stored 0, so the exit must really have written
    // the 0.
    EXPECT_EQ(store().getIntegerForKey("hongza", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("music_volume", -1), 40);
    EXPECT_EQ(store().getIntegerForKey("aim_mode", -1), 1);
}

TEST_F(ResetTest, ScreensBuiltAgainAfterAResetShowTheFreshProgress) {
    GameLayer* root = launch();
    ASSERT_NE(root, nullptr);
    // Builds the weapons screen from the old progress, so that the reset has one to discard.
    ASSERT_NE(root->getWeaponsLayer(), nullptr);
    tap(kOptionsButton);
    auto* options = dynamic_cast<OptionsLayer*>(root->getCurrentScreen());
    ASSERT_NE(options, nullptr);
    options->onResetSelected(nullptr);
    AlertLayer::topAlert()->getPositiveItem()->activate();
    step();
    tap(kBackButton);
    ASSERT_EQ(root->getCurrentScreen(), root->getStartLayer());
    clearEvents();
    // Start on a first run goes straight into level 1.
    tap({400, 101});
    // With level 2 still unlocked, Start would open the map instead, so the battle showing proves
    // that the fresh progress is in use.
    EXPECT_TRUE(root->getBattleLayer()->isVisible());
    EXPECT_EQ(root->getCurrentScreen(), nullptr);
}

}  // namespace
