#include "HostCalls.h"

#include <limits>
#include <string>

#include "JavaHost.h"
#include "NativeEntries.h"
#include "engine/engine.h"

namespace {

// The desktop stand-in for the host's video player: a black full-screen card saying "video n", shown on
// top of the running scene for a fixed number of frames. While it is up it takes every touch (a
// swallowing delegate asked before anyone else) and the back key (the keypad dispatcher is off); a click
// (a touch that ends) skips it. Its end is reported through the playVideoOver entry point.
class VideoCard final : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = std::numeric_limits<int>::min();

    static VideoCard* create(int n) { return engine::createWith<VideoCard>(n); }
    using engine::LayerColor::init;

    bool init(int n) {
        const engine::Size win = engine::Director::shared().getWinSize();
        if (!initWithColor(engine::Color4B(0, 0, 0, 255), win.width, win.height)) return false;
        number = n;
        engine::LabelTTF* label = engine::LabelTTF::create("video " + std::to_string(n), "Thonburi", 40);
        if (label) {
            label->setPosition(win.width / 2, win.height / 2);
            addChild(label);
        }
        setTouchEnabled(true);
        return true;
    }

    int getNumber() const { return number; }

    void registerWithTouchDispatcher() override {
        engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, true);
    }
    bool touchBegan(engine::Touch*) override { return true; }
    void touchEnded(engine::Touch*) override { finish(); }

    void onEnter() override {
        engine::LayerColor::onEnter();
        auto& keypad = engine::KeypadDispatcher::shared();
        keypadWasOn = keypad.isDispatchEvents();
        keypad.setDispatchEvents(false);
        scheduleUpdate();
    }

    // Counts frames, not time, so a scripted run ends the card on the same frame every time.
    void update(float) override {
        if (++frames >= host::kVideoCardFrames) finish();
    }

    // Takes the card down and reports the video over; once only.
    void finish();

    VideoCard() = default;
    ~VideoCard() override;

private:
    int number = 0;
    int frames = 0;
    bool keypadWasOn = true;
    bool finished = false;
};

// The card on screen, owned by the scene (not here: it goes when the scene goes).
VideoCard* gCard = nullptr;

VideoCard::~VideoCard() {
    if (gCard == this) gCard = nullptr;
}

void VideoCard::finish() {
    if (finished) return;
    finished = true;
    engine::KeypadDispatcher::shared().setDispatchEvents(keypadWasOn);
    // Kept until the frame is over: this may run inside the card's own touch or timer.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    if (gCard == this) gCard = nullptr;
    native::playVideoOver(number);
}

void showVideoCard(int n) {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    VideoCard* card = scene ? VideoCard::create(n) : nullptr;
    if (!card) {
        engine::log("video %d: nothing to show it on, reported over at once", n);
        native::playVideoOver(n);
        return;
    }
    if (gCard) gCard->finish();
    gCard = card;
    scene->addChild(card, host::kVideoCardZOrder);
}

}  // namespace

namespace host {

bool hasJavaVM() { return java::hasVM(); }

void dateRec(int code, int value) {
    engine::trace::emit("record", {{"code", code}, {"value", value}});
    if (hasJavaVM()) {
        java::callStatic("dateRec", "(II)V", code, value);
        return;
    }
    engine::logVerbose("record %d %d", code, value);
}

void vibrate(int ms) {
    engine::trace::emit("vibrate", {{"ms", ms}});
    if (hasJavaVM()) {
        java::callStatic("vibrate", "(I)V", ms);
        return;
    }
    engine::View::shared().vibrate(ms);
}

void playVideo(int n) {
    engine::trace::emit("video", {{"n", n}});
    if (hasJavaVM()) {
        // Without the host's player the end would never be reported and the game would wait for ever.
        if (!java::callStatic("playVideo", "(I)V", n))
            native::playVideoOver(n);
        return;
    }
    showVideoCard(n);
}

bool isVideoCardShown() { return gCard && gCard->getParent(); }
int videoCardNumber() { return gCard ? gCard->getNumber() : 0; }
void skipVideoCard() {
    if (gCard) gCard->finish();
}

}  // namespace host
