// Mouse, touch-screen and key events become touches and the back key in design points.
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
        view.setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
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

TEST_F(InputTest, LeftMouseButtonIsTouchZeroInDesignPoints) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 480));  // window centre
    feed(motion(800, 480));                            // no change: nothing
    feed(motion(1600, 0));                             // top right corner
    feed(mouseButton(SDL_MOUSEBUTTONUP, 0, 960));      // bottom left corner
    feed(motion(10, 10));                              // button up: no move
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].phase, Phase::Began);
    EXPECT_EQ(got[0].id, 0);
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

TEST_F(InputTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    feed(key(SDLK_ESCAPE));
    feed(key(SDLK_BACKSPACE));
    feed(key(SDLK_AC_BACK));
    feed(key(SDLK_ESCAPE, 1));  // auto-repeat
    feed(key(SDLK_a));
    ASSERT_EQ(got.size(), 3u);
    for (const auto& a : got) EXPECT_EQ(a.kind, InputAction::Kind::Back);
}

TEST(ViewTest, ExactFitMapsEitherWay) {
    View view;
    view.setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
    view.setFrameSize(1000, 1000);  // aspect not kept
    EXPECT_EQ(view.windowToDesign(Vec2(500, 250)), Vec2(400, 360));
    const Vec2 px = view.designToWindow(Vec2(400, 360));
    EXPECT_FLOAT_EQ(px.x, 500);
    EXPECT_FLOAT_EQ(px.y, 250);
}

}  // namespace
