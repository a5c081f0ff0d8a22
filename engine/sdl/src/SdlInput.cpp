#include "engine_sdl/SdlInput.h"

#include <set>

namespace engine::sdl {

void InputMapper::emit(Director::TouchPhase phase, int id, Vec2 location) {
    if (sink_) sink_(InputAction{InputAction::Kind::Touch, phase, id, location});
}

int InputMapper::fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second.first;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [k, v] : fingers_) used.insert(v.first);
    int id = 1;
    while (used.count(id)) ++id;
    fingers_.emplace(key, std::make_pair(id, Vec2{}));
    return id;
}

bool InputMapper::handle(const SDL_Event& e, const View& view) {
    using Phase = Director::TouchPhase;
    const Size frame = view.getFrameSize();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            const Vec2 p = view.windowToDesign(Vec2(float(e.button.x), float(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_) return true;
                mouseDown_ = true;
                mouseLast_ = p;
                emit(Phase::Began, 0, p);
            } else {
                if (!mouseDown_) return true;
                mouseDown_ = false;
                emit(Phase::Ended, 0, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (!mouseDown_) return true;
            const Vec2 p = view.windowToDesign(Vec2(float(e.motion.x), float(e.motion.y)));
            if (p == mouseLast_) return true;
            mouseLast_ = p;
            emit(Phase::Moved, 0, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const Vec2 p = view.windowToDesign(Vec2(e.tfinger.x * frame.width, e.tfinger.y * frame.height));
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) return true;  // a finger we never saw go down
            auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            if (down) {
                fingers_[key].second = p;
                emit(Phase::Began, id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                if (fingers_[key].second == p) return true;
                fingers_[key].second = p;
                emit(Phase::Moved, id, p);
            } else {
                fingers_.erase(key);
                emit(Phase::Ended, id, p);
            }
            return true;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) return false;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                if (sink_) sink_(InputAction{InputAction::Kind::Back, Phase::Began, 0, {}});
                return true;
            }
            return false;
        }
        default: return false;
    }
}

void InputMapper::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        emit(Director::TouchPhase::Cancelled, 0, mouseLast_);
    }
    for (auto& [key, v] : fingers_) emit(Director::TouchPhase::Cancelled, v.first, v.second);
    fingers_.clear();
}

void queueToDirector(const InputAction& a) {
    if (a.kind == InputAction::Kind::Back)
        Director::shared().queueBackKey();
    else
        Director::shared().queueTouch(a.phase, a.id, a.location);
}

}  // namespace engine::sdl
