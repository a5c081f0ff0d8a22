/*
 * Starts the application with a small scene whose pictures are made in memory: overlapping
 * squares, a turning one, a label, a half-full bar, a particle burst and a button. Pressing the
 * button counts up presses_, plays a sound, restarts the burst and emits a trace event. The same
 * counter is read by the trace's state provider and stored in the settings on closing. Going to
 * the background pauses the director and the sound, and coming back resumes them.
 */
#include "crosshair/TestScene.h"

#include <cstdint>
#include <vector>

#include "engine/engine.h"

namespace crosshair {

namespace {

using namespace engine;

// A solid picture with a one-pixel darker border, so rotation and scaling are visible.
Texture2D* solidTexture(int w, int h, Color4B c, const char* name) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Rows follow one another at four bytes a pixel: with w = 100, pixel (2, 1) starts at
            // byte (100 + 2) * 4 = 408.
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = edge ? c.r / 2 : c.r;
            p[1] = edge ? c.g / 2 : c.g;
            p[2] = edge ? c.b / 2 : c.b;
            // Alpha is not halved, so the border is darker but no more transparent.
            p[3] = c.a;
        }
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

// A soft round dot for the particles.
Texture2D* dotTexture() {
    const int n = 32;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offsets are taken at pixel centres and measured in radii: x = 0 gives (0.5 - 16) /
            // 16 = -0.96875 and x = 31 gives +0.96875, so the dot is symmetric.
            const float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            const float d = 1 - (dx * dx + dy * dy);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // In the corners d is about 1 - 1.88 = -0.88. It is cut to 0 first, because converting
            // a negative float to an unsigned byte is undefined.
            p[3] = uint8_t(d > 0 ? d * 255 : 0);
        }
    return Texture2D::createWithPixels(n, n, std::move(px), "test/dot");
}

Sprite* square(float w, float h, Color4B c, const char* name) {
    Sprite* s = Sprite::createWithTexture(solidTexture(int(w), int(h), c, name));
    return s;
}

// Returns null when the system cannot be made, so the caller checks before placing it.
ParticleSystem* burst() {
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(150);
    if (!p) return nullptr;
    p->setTexture(dotTexture());
    p->setDuration(0.3f);
    // 500 a second for 0.3 seconds makes 150, the total the system is created with.
    p->setEmissionRate(500);
    p->setLife(1.0f);
    p->setLifeVar(0.3f);
    p->setSpeed(160);
    p->setSpeedVar(60);
    p->setAngle(90);
    // 180 degrees to either side of 90 covers the full circle.
    p->setAngleVar(180);
    p->setStartSize(18);
    p->setEndSize(4);
    p->setGravity(Vec2(0, -120));
    p->setStartColor(Color4F{1.0f, 0.7f, 0.2f, 1.0f});
    p->setEndColor(Color4F{1.0f, 0.2f, 0.0f, 0.0f});
    p->setBlendAdditive(true);
    p->setRandomSeed(7);
    return p;
}

}  // namespace

bool TestSceneApplication::applicationDidFinishLaunching() {
    Director& director = Director::shared();
    director.setOpenGLView(&View::shared());
    View::shared().setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    Scene* scene = Scene::create();
    LayerColor* bg = LayerColor::create(Color4B(20, 30, 70, 255));
    scene->addChild(bg, -10);

    Sprite* green = square(100, 100, Color4B(40, 200, 60, 255), "test/green");
    green->setPosition(190, 300);
    scene->addChild(green, 1);
    // Red is the same size as green and only 40 by 30 away, so the two overlap and their z-orders,
    // 2 over 1, decide which is seen.
    Sprite* red = square(100, 100, Color4B(220, 40, 40, 255), "test/red");
    red->setPosition(150, 330);
    scene->addChild(red, 2);
    Sprite* yellow = square(120, 60, Color4B(240, 220, 40, 255), "test/yellow");
    yellow->setPosition(650, 330);
    yellow->setRotation(30);
    scene->addChild(yellow, 1);
    // A full turn in 4 seconds, 90 degrees a second, on top of the 30 degrees it starts with.
    yellow->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));

    if (LabelTTF* label = LabelTTF::create("测试场景：你好，世界", "Thonburi", 32)) {
        label->setPosition(400, 420);
        label->setColor(Color3B(255, 240, 200));
        scene->addChild(label, 5);
    }

    Sprite* track = square(300, 30, Color4B(60, 60, 60, 255), "test/track");
    track->setPosition(400, 120);
    scene->addChild(track, 1);
    if (ProgressTimer* bar = ProgressTimer::create(square(300, 30, Color4B(80, 200, 255, 255), "test/bar"))) {
        bar->setType(ProgressTimer::Type::Bar);
        // With the midpoint at the left edge and a change rate in x only, the bar grows
        // rightwards: at 50 percent, 150 of its 300 cover the track.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(50);
        bar->setPosition(400, 120);
        scene->addChild(bar, 2);
    }

    ParticleSystem* particles = burst();
    if (particles) {
        particles->setPosition(400, 300);
        scene->addChild(particles, 4);
    }

    Sprite* normal = square(160, 60, Color4B(200, 120, 30, 255), "test/button");
    Sprite* selected = square(160, 60, Color4B(255, 180, 60, 255), "test/button_on");
    if (LabelTTF* caption = LabelTTF::create("按钮 Button", "Thonburi", 24)) {
        // The middle of the 160 by 60 button. Only the normal picture carries the caption.
        caption->setPosition(80, 30);
        normal->addChild(caption);
    }
    // The call-back keeps this and a plain pointer to the particles, so both must outlive the
    // button; the pointer may be null.
    MenuItemSprite* button = MenuItemSprite::create(normal, selected, [this, particles](Ref*) {
        ++presses_;
        AudioEngine::shared().playEffect("sound/button.mp3");
        if (particles) particles->resetSystem();
        trace::emit("test_button", ValueMap{{"presses", presses_}});
    });
    button->setPosition(kButtonX, kButtonY);
    Menu* menu = Menu::create({button});
    menu->setPosition(0, 0);
    scene->addChild(menu, 10);

    // One draw from the game's generator, so a run's seed shows in its trace.
    const int luck = int(randomFraction() * 1000);
    // luck is copied once, while presses_ and the paused state are read afresh at each call. The
    // provider holds this, so it must not be called after the application is gone.
    trace::setStateProvider([this, luck] {
        return ValueMap{
            {"scene", "test"}, {"presses", presses_}, {"paused", Director::shared().isPaused()}, {"luck", luck}};
    });
    director.runWithScene(scene);
    return true;
}

void TestSceneApplication::applicationDidEnterBackground() {
    Director::shared().pause();
    UserDefault::shared().flush();
    AudioEngine::shared().pauseBackgroundMusic();
    AudioEngine::shared().pauseAllEffects();
}

void TestSceneApplication::applicationWillEnterForeground() {
    Director::shared().resume();
    AudioEngine::shared().resumeBackgroundMusic();
    AudioEngine::shared().resumeAllEffects();
}

void TestSceneApplication::applicationCloseRequested() {
    // The count is set before the flush, so that it is part of what is written, and both come
    // before the director ends.
    UserDefault::shared().setIntegerForKey("test_presses", presses_);
    UserDefault::shared().flush();
    Director::shared().end();
}

}  // namespace crosshair
