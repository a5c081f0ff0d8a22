#include "ScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "AlertLayer.h"
#include "MyApp.h"
#include "battle/PlayLayer.h"

using engine::Director;
using engine::Vec2;

void RecordingListener::onEvent(void* sender, int type, int code, void* data) {
    const int value = readsIntData && data ? *static_cast<int*>(data) : 0;
    events.push_back({sender, type, code, data, value});
}

TouchForwarder* TouchForwarder::create(BaseUILayer* screen) { return engine::createWith<TouchForwarder>(screen); }

bool TouchForwarder::init(BaseUILayer* s) {
    if (!Layer::init()) return false;
    screen = s;
    setTouchEnabled(true);
    return true;
}

void TouchForwarder::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, GameLayer::kTouchPriority, false);
}

bool TouchForwarder::touchBegan(engine::Touch* touch) {
    screen->onTouchBegan(touch);
    return true;
}
void TouchForwarder::touchMoved(engine::Touch* touch) { screen->onTouchMoved(touch); }
void TouchForwarder::touchEnded(engine::Touch* touch) { screen->onTouchEnded(touch); }
void TouchForwarder::touchCancelled(engine::Touch* touch) { screen->onTouchCancelled(touch); }

void ScreenTest::SetUp() {
    Director& director = Director::shared();
    director.resetForTesting();
    director.setOpenGLView(&engine::View::shared());
    engine::View::shared().setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);

    char pattern[] = "/tmp/screens_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    saveDir = pattern;
    engine::UserDefault::shared().setStorageDirectory(saveDir);
    engine::FileUtils::shared().setSearchPaths({CROSSHAIR_DATA_DIR});
    audio = std::make_shared<engine::RecordingAudioBackend>();
    engine::AudioEngine::shared().setBackend(audio);
    MyApp::sharedInstance()->setMusicEnabled(true);
    MyApp::sharedInstance()->setSoundEnabled(true);

    // The root layer is kept out of the scene: it only answers the screens' record getters (0 until a
    // test gives it a battle layer).
    root = GameLayer::create();
    ASSERT_TRUE(root);

    scene = engine::Scene::create();
    director.runWithScene(scene);
    step();
    clearSounds();
}

void ScreenTest::TearDown() {
    scene = nullptr;
    root = nullptr;
    Director::shared().resetForTesting();
    engine::AudioEngine::shared().setBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
}

void ScreenTest::adopt(BaseUILayer* screen, int tag) {
    ASSERT_NE(screen, nullptr);
    screen->setAnchorPoint(Vec2(0, 0));
    screen->setPosition(0, 0);
    screen->setTag(tag);
    screen->setEventListener(&listener);
    // The forwarder registers first, as the root layer does, so the screen's menus are asked before it.
    scene->addChild(TouchForwarder::create(screen));
    scene->addChild(screen);
}

void ScreenTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::shared().stepFrame();
}

void ScreenTest::touchBegin(Vec2 at, int id) {
    Director::shared().queueTouch(Director::TouchPhase::Began, id, at);
    step();
}
void ScreenTest::touchMove(Vec2 to, int id) {
    Director::shared().queueTouch(Director::TouchPhase::Moved, id, to);
    step();
}
void ScreenTest::touchEnd(Vec2 at, int id) {
    Director::shared().queueTouch(Director::TouchPhase::Ended, id, at);
    step();
}
void ScreenTest::touchCancel(Vec2 at, int id) {
    Director::shared().queueTouch(Director::TouchPhase::Cancelled, id, at);
    step();
}
void ScreenTest::tap(Vec2 at, int id) {
    touchBegin(at, id);
    touchEnd(at, id);
}

size_t ScreenTest::soundCount(const std::string& name) const { return audio->count("playEffect", name); }

AlertLayer* ScreenTest::alertOn(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        if (auto* alert = dynamic_cast<AlertLayer*>(child)) return alert;
    return nullptr;
}

void ScreenTest::holdRecord(int level, int score, int medals, int headshots, int kills, float ratio) {
    if (!root->getBattleLayer()) {
        root->creatGame(0);
        clearSounds();
    }
    ASSERT_TRUE(root->getBattleLayer());
    root->getBattleLayer()->setLevelRecord(level, score, medals, headshots, kills, ratio);
}
