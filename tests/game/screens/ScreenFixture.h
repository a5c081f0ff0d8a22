#pragma once
// The game's fixture with one menu screen in a scene of its own, driven the way the root layer drives
// it: touches reach the screen's touch hooks through a forwarder (a non-swallowing delegate at the
// root layer's priority), menus and alerts take their own touches from the engine, and time passes
// only by stepping. The records this run holds (the battle's) are what the test says.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/GameLayer.h"
#include "engine/engine.h"
#include "screens/BaseUILayer.h"
#include "screens/IEventListener.h"

// What a screen reported, in order.
struct RecordedEvent {
    void* sender;
    int type;
    int code;
    void* data;
    int dataInt;  // *(int*)data read during the call, when the listener was told to read it
};

class RecordingListener final : public IEventListener {
public:
    void onEvent(void* sender, int type, int code, void* data) override;
    // Read the event's data as a pointer to int during the call (it is valid only then).
    bool readsIntData = false;
    std::vector<RecordedEvent> events;
};

// Hands every touch to the screen's hooks, claiming it (as the root layer does) without swallowing.
class TouchForwarder final : public engine::Layer {
public:
    static TouchForwarder* create(BaseUILayer* screen);
    using engine::Layer::init;
    bool init(BaseUILayer* screen);
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    engine::RefPtr<BaseUILayer> screen;
};

class ScreenTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts `screen` (tag `tag`) into the running scene with the recording listener and a touch forwarder.
    template <class T>
    T* show(T* screen, int tag) {
        adopt(screen, tag);
        return screen;
    }
    void adopt(BaseUILayer* screen, int tag);

    // Sound effects played since the last clearSounds(), by name.
    size_t soundCount(const std::string& name = {}) const;
    size_t effectCount() const { return audio->count("playEffect"); }
    void clearSounds() { audio->calls.clear(); }

    // The alert dialog shown on `node`, or null.
    static class AlertLayer* alertOn(engine::Node* node);

    // Results this run holds for a level, handed to every screen the test shows.
    void holdRecord(int level, int score, int medals, int headshots, int kills, float ratio);

    engine::RefPtr<engine::Scene> scene;
    std::map<int, LevelRecord> held;  // by level key
    RecordingListener listener;
};
