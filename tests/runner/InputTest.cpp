// Mouse, touch-screen and key events become touches (from a finger or the pointer), hovers, the back key
// and the game's own inputs, in design points through the letterbox.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine_sdl/SdlInput.h"

using namespace engine;
using engine::sdl::InputAction;
using engine::sdl::InputMapper;
using Phase = Director::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() : mapper([this](const InputAction& a) { got.push_back(a); }) {
        // A window twice the design size in both directions.
        view.setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
        view.setFrameSize(1600, 960);
    }
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        return e;
    }
    SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    void feed(const SDL_Event& e) { mapper.handle(e, view); }

    View view;
    std::vector<InputAction> got;
    InputMapper mapper;
};

TEST_F(InputTest, LeftMouseButtonIsTouchZeroFromThePointerInDesignPoints) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 480));  // window centre
    feed(motion(800, 480));                            // no change: nothing
    feed(motion(1600, 0));                             // top right corner
    feed(mouseButton(SDL_MOUSEBUTTONUP, 0, 960));      // bottom left corner
    feed(motion(10, 10));                              // button up: a hover, not a move
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].kind, InputAction::Kind::Hover);
    EXPECT_EQ(got[0].phase, Phase::Began);
    EXPECT_EQ(got[0].id, 0);
    EXPECT_EQ(got[0].source, TouchSource::Pointer);
    EXPECT_EQ(got[0].location, Vec2(400, 240));
    EXPECT_EQ(got[1].phase, Phase::Moved);
    EXPECT_EQ(got[1].location, Vec2(800, 480));
    EXPECT_EQ(got[2].phase, Phase::Ended);
    EXPECT_EQ(got[2].location, Vec2(0, 0));
}

TEST_F(InputTest, OtherButtonsAndMouseCopiesOfTouchesAreDropped) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(motion(20, 20, SDL_TOUCH_MOUSEID));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // a finger copy of the mouse
    EXPECT_TRUE(got.empty());
}

TEST_F(InputTest, FingersAreTouchesOneAndUpKeptApartFromTheMouse) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    feed(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f));
    feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));  // takes the freed number 1
    feed(finger(SDL_FINGERUP, 555, 0.1f, 0.1f));   // never went down: dropped
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].id, 0);
    EXPECT_EQ(got[1].id, 1);
    EXPECT_EQ(got[1].location, Vec2(200, 240));
    EXPECT_EQ(got[2].id, 2);
    EXPECT_EQ(got[2].location, Vec2(600, 360));
    EXPECT_EQ(got[3].phase, Phase::Moved);
    EXPECT_EQ(got[3].id, 1);
    EXPECT_EQ(got[4].phase, Phase::Ended);
    EXPECT_EQ(got[5].id, 1);
    EXPECT_EQ(mapper.activeFingers(), 2u);
}

TEST_F(InputTest, BackspaceAndAndroidBackAreTheBackKeyAndTheTableKeysTheGamesInputs) {
    feed(key(SDLK_BACKSPACE));
    feed(key(SDLK_AC_BACK));
    feed(key(SDLK_ESCAPE, 1));  // auto-repeat
    feed(key(SDLK_a));          // not in the table
    ASSERT_EQ(got.size(), 2u);
    for (const auto& a : got) EXPECT_EQ(a.kind, InputAction::Kind::Back);

    // Every key of the table presses its input, down and up, by the name SDL gives it.
    struct Case {
        const char* name;
        GameInput input;
    };
    const Case table[] = {
        {"R", GameInput::Reload},
        {"g", GameInput::Grenade},
        {"F", GameInput::AirStrike},
        {"q", GameInput::GunChange},
        {"P", GameInput::Pause},
        {"Return", GameInput::Primary},
        {"Keypad Enter", GameInput::Primary},
        {"space", GameInput::Primary},
        {"Escape", GameInput::Escape},
        {"Left", GameInput::Left},
        {"right", GameInput::Right},
    };
    for (const Case& c : table) {
        got.clear();
        const SDL_Keycode k = SDL_GetKeyFromName(c.name);
        ASSERT_NE(k, SDLK_UNKNOWN) << c.name;
        feed(key(k));
        feed(key(k, 1));
        SDL_Event up = key(k);
        up.type = SDL_KEYUP;
        feed(up);
        ASSERT_EQ(got.size(), 2u) << c.name;
        EXPECT_EQ(got[0].kind, InputAction::Kind::Key);
        EXPECT_EQ(got[0].input, c.input) << c.name;
        EXPECT_TRUE(got[0].down);
        EXPECT_EQ(got[1].input, c.input);
        EXPECT_FALSE(got[1].down);
    }
}

TEST_F(InputTest, TheMouseIsThePointerAndHoversWithNoButtonHeld) {
    feed(motion(800, 480));
    feed(motion(800, 480));  // no change: nothing
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 480));
    feed(motion(810, 480));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 810, 480));
    feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].kind, InputAction::Kind::Hover);
    EXPECT_EQ(got[0].location, Vec2(400, 240));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(got[size_t(i)].kind, InputAction::Kind::Touch);
        EXPECT_EQ(got[size_t(i)].source, TouchSource::Pointer);
    }
    EXPECT_EQ(got[2].phase, Phase::Moved);
    EXPECT_EQ(got[4].source, TouchSource::Finger);
}

TEST_F(InputTest, TheLetterboxMapsEveryInputAndABarTakesNone) {
    // 1200 x 500: the design area is 833 x 500 in the middle, bars of 183 (and a half) on each side.
    view.setFrameSize(1200, 500);
    const float scale = 500.0f / 480.0f, left = (1200 - 800 * scale) / 2;
    // A press at a screen point hits the design point under it.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, int(left + 100 * scale), int(500 - 120 * scale)));
    // A drag onto the bar is held at the area's edge, and so is the release there.
    feed(motion(5, 250));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 5, 250));
    // A press, a hover and a finger on a bar are nothing.
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1195, 250));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 1195, 250));
    feed(motion(1195, 250));
    feed(finger(SDL_FINGERDOWN, 8, 0.01f, 0.5f));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0].location.x, 100, 1.0f);
    EXPECT_NEAR(got[0].location.y, 120, 1.0f);
    EXPECT_EQ(got[1].phase, Phase::Moved);
    EXPECT_EQ(got[1].location.x, 0);
    EXPECT_EQ(got[2].phase, Phase::Ended);
    EXPECT_EQ(got[2].location.x, 0);
    EXPECT_FALSE(mapper.isMouseDown());
}

TEST(ViewTest, TheDesignAreaKeepsItsShapeCentredBetweenBars) {
    struct Case {
        float w, h;
        float scale, left, top;
    };
    const Case cases[] = {
        {800, 480, 1, 0, 0},         {1600, 960, 2, 0, 0},       {1200, 500, 500.0f / 480, 183.33333f, 0},
        {1000, 1000, 1.25f, 0, 200}, {1920, 1080, 2.25f, 60, 0},
    };
    for (const Case& c : cases) {
        View view;
        view.setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
        view.setFrameSize(c.w, c.h);
        const Letterbox box = view.getLetterbox();
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(box.left, c.left, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(box.top, c.top, 1e-3) << c.w << "x" << c.h;
        // Either way round.
        const Vec2 px = view.designToWindow(Vec2(400, 360));
        const Vec2 back = view.windowToDesign(px);
        EXPECT_NEAR(back.x, 400, 1e-3);
        EXPECT_NEAR(back.y, 360, 1e-3);
        if (c.left > 0) {
            EXPECT_FALSE(view.isInDesignArea(view.windowToDesign(Vec2(c.left - 1, c.h / 2))));
        }
        if (c.top > 0) {
            EXPECT_FALSE(view.isInDesignArea(view.windowToDesign(Vec2(c.w / 2, c.top - 1))));
        }
    }
}

}  // namespace
