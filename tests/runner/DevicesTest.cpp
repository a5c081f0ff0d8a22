// The desktop's devices at the edge: the pointer's hover and touches, keys by name, the window's focus,
// and a gamepad (an SDL virtual game controller) plugged in mid-run; then a whole run recorded with
// them and played again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Harness.h"
#include "crosshair/Runner.h"
#include "engine/engine.h"

using namespace crosshair;
using engine::GameInput;
namespace fs = std::filesystem;

namespace {

// Remembers what reaches the game: touches (with their source), presses, hovers, focus.
struct DeviceLayer final : engine::Layer, engine::InputDelegate {
    struct Touch {
        char phase;  // 'b', 'm', 'e', 'c'
        engine::Vec2 at;
        bool pointer;
    };
    static inline std::vector<Touch> touches;
    static inline std::vector<std::pair<GameInput, bool>> presses;
    static inline std::vector<engine::Vec2> hovers;
    static inline std::vector<bool> focus;
    static void clear() {
        touches.clear();
        presses.clear();
        hovers.clear();
        focus.clear();
    }
    static DeviceLayer* create() { return engine::createWith<DeviceLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        engine::InputDispatcher::shared().addDelegate(this);
        return true;
    }
    bool touchBegan(engine::Touch* t) override {
        touches.push_back({'b', t->getLocation(), t->isPointer()});
        return true;
    }
    void touchMoved(engine::Touch* t) override { touches.push_back({'m', t->getLocation(), t->isPointer()}); }
    void touchEnded(engine::Touch* t) override { touches.push_back({'e', t->getLocation(), t->isPointer()}); }
    void touchCancelled(engine::Touch* t) override { touches.push_back({'c', t->getLocation(), t->isPointer()}); }
    void inputPressed(GameInput i) override { presses.emplace_back(i, true); }
    void inputReleased(GameInput i) override { presses.emplace_back(i, false); }
    void pointerHovered(engine::Vec2 at) override { hovers.push_back(at); }
    void focusChanged(bool on) override { focus.push_back(on); }
};

struct DeviceApp final : engine::Application {
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(DeviceLayer::create());
        engine::Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DevicesTest : public ::testing::Test {
protected:
    DevicesTest() {
        DeviceLayer::clear();
        test::HarnessOptions o;
        o.makeApp = [] { return new DeviceApp(); };
        h = std::make_unique<test::Harness>(o);
    }
    void act(const std::string& action) { ASSERT_TRUE(h->input(action)) << action; }
    std::unique_ptr<test::Harness> h;
};

TEST_F(DevicesTest, TheMouseHoversAndTouchesFromThePointerAndAFingerStaysAFinger) {
    act("hover 120 340");
    act("hover -3 200");  // over a bar: nothing
    h->step();
    ASSERT_EQ(DeviceLayer::hovers.size(), 1u);
    EXPECT_EQ(DeviceLayer::hovers[0], engine::Vec2(120, 340));  // exactly the point, no offset
    EXPECT_EQ(h->session().pointer(), engine::Vec2(120, 340));

    act("mouse down 200 100");
    act("hover 300 300");  // a button is held: no hover
    act("mouse move 210 110");
    act("mouse up 900 110");  // released over the bar: at the area's edge
    act("down 50 60 1");
    act("mouse down -1 100");  // a press on a bar does nothing
    h->step();
    ASSERT_EQ(DeviceLayer::touches.size(), 4u);
    EXPECT_EQ(DeviceLayer::touches[0].phase, 'b');
    EXPECT_TRUE(DeviceLayer::touches[0].pointer);
    EXPECT_EQ(DeviceLayer::touches[1].at, engine::Vec2(210, 110));
    EXPECT_EQ(DeviceLayer::touches[2].phase, 'e');
    EXPECT_EQ(DeviceLayer::touches[2].at, engine::Vec2(800, 110));
    EXPECT_FALSE(DeviceLayer::touches[3].pointer);
    EXPECT_EQ(DeviceLayer::hovers.size(), 1u);
}

TEST_F(DevicesTest, KeysByNamePressTheirInputsAndFocusComesAndGoes) {
    struct Case {
        const char* action;
        std::vector<std::pair<GameInput, bool>> want;
    };
    const Case cases[] = {
        {"key r", {{GameInput::Reload, true}, {GameInput::Reload, false}}},  // bare: down and up at once
        {"key G down", {{GameInput::Grenade, true}}},
        {"key g up", {{GameInput::Grenade, false}}},
        {"key f", {{GameInput::AirStrike, true}, {GameInput::AirStrike, false}}},
        {"key Q", {{GameInput::GunChange, true}, {GameInput::GunChange, false}}},
        {"key p", {{GameInput::Pause, true}, {GameInput::Pause, false}}},
        {"key Return", {{GameInput::Primary, true}, {GameInput::Primary, false}}},
        {"key enter", {{GameInput::Primary, true}, {GameInput::Primary, false}}},
        {"key space", {{GameInput::Primary, true}, {GameInput::Primary, false}}},
        {"key Escape", {{GameInput::Escape, true}, {GameInput::Escape, false}}},
        {"key Left", {{GameInput::Left, true}, {GameInput::Left, false}}},
        {"key right", {{GameInput::Right, true}, {GameInput::Right, false}}},
        {"key a", {}},  // not in the table
    };
    for (const Case& c : cases) {
        DeviceLayer::presses.clear();
        act(c.action);
        h->step();
        EXPECT_EQ(DeviceLayer::presses, c.want) << c.action;
    }
    act("focus out");
    act("focus in");
    h->step();
    EXPECT_EQ(DeviceLayer::focus, (std::vector<bool>{false, true}));
}

TEST_F(DevicesTest, APadPluggedInMidRunMovesThePointerTapsAndPressesAndRumbles) {
    h->step(30);
    act("hover 100 240");  // the mouse left the pointer here
    act("pad add");
    h->step();
    ASSERT_TRUE(h->session().gamepad().isVirtualOpen()) << "SDL could not open the virtual pad";
    ASSERT_EQ(h->count("pad"), 1u);

    // A small push inside the dead zone moves nothing; full right sweeps 800 points a second.
    act("pad axis leftx 6000");
    h->step(10);
    EXPECT_EQ(h->session().pointer(), engine::Vec2(100, 240));
    act("pad axis leftx 32767");
    h->step(30);  // half a second
    EXPECT_NEAR(h->session().pointer().x, 500, 15);
    EXPECT_FLOAT_EQ(h->session().pointer().y, 240);
    ASSERT_FALSE(DeviceLayer::hovers.empty());
    EXPECT_TRUE(engine::PadPointer::isShown());
    // Half way is slower than half speed (speed grows with the deflection).
    act("pad axis leftx 16384");
    const float x0 = h->session().pointer().x;
    h->step(30);
    const float half = h->session().pointer().x - x0;
    EXPECT_GT(half, 20);
    EXPECT_LT(half, 200);
    act("pad axis leftx 0");
    act("pad axis lefty -32767");  // up
    h->step(6);
    EXPECT_GT(h->session().pointer().y, 240);
    act("pad axis lefty 0");
    h->step();

    // A holds the pointer's touch down where the pointer is; the buttons press the game's inputs.
    const engine::Vec2 at = h->session().pointer();
    DeviceLayer::touches.clear();
    DeviceLayer::presses.clear();
    act("pad a down");
    act("pad x down");
    h->step(2);
    act("pad a up");
    act("pad x up");
    act("pad b down");
    act("pad y down");
    act("pad leftshoulder down");
    act("pad rightshoulder down");
    act("pad start down");
    h->step(2);
    ASSERT_EQ(DeviceLayer::touches.size(), 2u);
    EXPECT_EQ(DeviceLayer::touches[0].phase, 'b');
    EXPECT_TRUE(DeviceLayer::touches[0].pointer);
    EXPECT_EQ(DeviceLayer::touches[0].at, at);
    EXPECT_EQ(DeviceLayer::touches[1].phase, 'e');
    const std::vector<std::pair<GameInput, bool>> want = {
        {GameInput::Reload, true},  {GameInput::Reload, false},   {GameInput::GunChange, true},
        {GameInput::Grenade, true}, {GameInput::AirStrike, true}, {GameInput::Pause, true},
        {GameInput::Escape, true},
    };
    EXPECT_EQ(DeviceLayer::presses, want);

    // The right trigger holds the touch too; pulling the pad out lets go of it and of its buttons.
    DeviceLayer::touches.clear();
    act("pad axis righttrigger 32767");
    h->step();
    act("pad remove");
    h->step();
    ASSERT_EQ(DeviceLayer::touches.size(), 2u);
    EXPECT_EQ(DeviceLayer::touches[1].phase, 'c');
    EXPECT_FALSE(h->session().gamepad().isOpen());
    EXPECT_EQ(h->count("pad"), 2u);

    // The host's vibration rumbles a pad that is there, for as long.
    act("pad add");
    h->step();
    engine::View::shared().vibrate(200);
    EXPECT_EQ(h->session().padRumbles(), 1);
    EXPECT_EQ(h->session().gamepad().virtualRumbles(), 1);
    ASSERT_EQ(h->count("pad_rumble"), 1u);
    EXPECT_EQ(h->events("pad_rumble")[0]["ms"], 200);
}

// The system cursor shows where the game wants it (kept headless too) and while the mouse moved last;
// while the pad moved last the game draws the pad's own pointer instead.
TEST_F(DevicesTest, TheSystemCursorFollowsTheGamesWishAndTheDeviceThatMovedLast) {
    std::vector<bool> shown;
    h->session().setSystemCursorHandler([&](bool on) { shown.push_back(on); });
    EXPECT_TRUE(engine::Cursor::isVisible());
    ASSERT_EQ(shown, (std::vector<bool>{true}));
    act("pad add");
    h->step();
    act("pad axis leftx 32767");
    h->step(2);
    EXPECT_TRUE(engine::PadPointer::isShown());
    act("pad axis leftx 0");
    act("hover 10 10");
    h->step();
    EXPECT_FALSE(engine::PadPointer::isShown());
    engine::Cursor::setVisible(false);  // the game hides it (over the running battle)
    EXPECT_FALSE(engine::Cursor::isVisible());
    engine::Cursor::setVisible(true);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
}

TEST(PadMapper, TheStickHasADeadZoneAndGrowsToAFullSweepASecond) {
    using engine::sdl::PadMapper;
    EXPECT_EQ(PadMapper::velocity(0, 0), engine::Vec2());
    EXPECT_EQ(PadMapper::velocity(7000, -7000 / 2), engine::Vec2());
    EXPECT_NEAR(PadMapper::velocity(32767, 0).x, 800, 1e-3);
    EXPECT_NEAR(PadMapper::velocity(0, 32767).y, -800, 1e-3);  // the stick's down is the design's down
    EXPECT_NEAR(PadMapper::velocity(-32768, 0).x, -800, 1e-3);
    const float a = PadMapper::velocity(12000, 0).x, b = PadMapper::velocity(20000, 0).x,
                c = PadMapper::velocity(28000, 0).x;
    EXPECT_GT(a, 0);
    EXPECT_GT(c - b, b - a);  // faster the further it leans
}

// A whole game run with every device action, recorded and played again.
TEST(DevicesRun, RecordingTheNewActionsReplaysToTheSameTrace) {
    if (!haveGame()) GTEST_SKIP() << "the game is not built";
    const fs::path dir = fs::temp_directory_path() / ("crosshair-devices-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script =
        "5 pad add\n"
        "20 hover 300 200\n"
        "21 key Escape down\n"  // the exit question
        "22 key Escape up\n"
        "30 state\n"
        "31 key Escape\n"  // its negative button
        "40 focus out\n"
        "41 focus in\n"
        "50 pad axis leftx 20000\n"
        "60 pad axis leftx 0\n"
        "70 pad b down\n"  // Escape again: the question
        "71 pad b up\n"
        "80 state\n"
        "81 mouse down 273 105\n"  // cancel with the mouse
        "82 mouse move 274 106\n"
        "83 mouse up 274 106\n"
        "90 key Space\n"  // Start: level 1 on a first run
        "100 state\n"
        "110 pad remove\n";
    std::ofstream(dir / "s.txt") << script;
    auto run = [&](const std::string& in, const std::string& trace, const std::string& record) {
        fs::remove_all(dir / "save");
        std::vector<std::string> args = {
            "--headless",        "--save-dir", (dir / "save").string(), "--seed", "4", "--script",
            (dir / in).string(), "--trace",    (dir / trace).string()};
        if (!record.empty()) args.insert(args.end(), {"--record", (dir / record).string()});
        return runCrosshair(args);
    };
    auto read = [&](const char* name) {
        std::ifstream in(dir / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ASSERT_EQ(run("s.txt", "t1.jsonl", "rec.txt"), 0);
    const std::string rec = read("rec.txt");
    // The recording is the script itself, after its seed line.
    EXPECT_EQ(rec.substr(rec.find('\n') + 1), script);
    ASSERT_EQ(run("rec.txt", "t2.jsonl", ""), 0);
    const std::string t1 = read("t1.jsonl");
    EXPECT_EQ(t1, read("t2.jsonl"));
    // What the inputs did: the question came twice and went twice, and Space started level 1.
    size_t alerts = 0;
    for (size_t p = t1.find("\"event\":\"alert\""); p != std::string::npos; p = t1.find("\"event\":\"alert\"", p + 1))
        ++alerts;
    EXPECT_EQ(alerts, 2u);
    EXPECT_NE(t1.find("\"event\":\"level\",\"n\":1"), std::string::npos);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
