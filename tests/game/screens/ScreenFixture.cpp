/*
 * Runs one screen in a live scene and records what it reports. SetUp starts the scene, which adopt
 * needs, and adopt ties the screen to the fixture's listener and held records and adds it behind a
 * touch forwarder. From then on a touch reaches the screen's hooks through the forwarder, and any
 * event the screen sends ends up in the listener's list.
 */
#include "ScreenFixture.h"

#include "app/MyApp.h"
#include "screens/AlertLayer.h"

using engine::Director;
using engine::Vec2;

void RecordingListener::onEvent(void* sender, int type, int code, void* data) {
    // The value is 0 both for null data and when reading is switched off.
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
    // Claiming the touch is what brings its later moves, end or cancel here, whatever the screen
    // made of its start.
    return true;
}
void TouchForwarder::touchMoved(engine::Touch* touch) { screen->onTouchMoved(touch); }
void TouchForwarder::touchEnded(engine::Touch* touch) { screen->onTouchEnded(touch); }
void TouchForwarder::touchCancelled(engine::Touch* touch) { screen->onTouchCancelled(touch); }

void ScreenTest::SetUp() {
    GameFixture::SetUp();
    scene = engine::Scene::create();
    Director::shared().runWithScene(scene);
    step();
    clearSounds();
}

void ScreenTest::TearDown() {
    scene = nullptr;
    GameFixture::TearDown();
}

void ScreenTest::adopt(BaseUILayer* screen, int tag) {
    ASSERT_NE(screen, nullptr);
    screen->setAnchorPoint(Vec2(0, 0));
    screen->setPosition(0, 0);
    screen->setTag(tag);
    screen->setEventListener(&listener);
    // The map is searched at each call, so records held after the screen is shown count too. A
    // level without one yields a default record.
    screen->setHeldRecords([this](int level) {
        auto it = held.find(levelKey(level));
        return it == held.end() ? LevelRecord{} : it->second;
    });
    // The forwarder registers first, as the root layer does, so the screen's menus are asked before it.
    scene->addChild(TouchForwarder::create(screen));
    scene->addChild(screen);
}

size_t ScreenTest::soundCount(const std::string& name) const { return audio->count("playEffect", name); }

AlertLayer* ScreenTest::alertOn(engine::Node* node) {
    // Searches direct children only and returns the first alert found.
    for (engine::Node* child : node->getChildren())
        if (auto* alert = dynamic_cast<AlertLayer*>(child)) return alert;
    return nullptr;
}

void ScreenTest::holdRecord(int level, int score, int medals, int headshots, int kills, float ratio) {
    held[levelKey(level)] = {score, medals, headshots, kills, ratio};
}
