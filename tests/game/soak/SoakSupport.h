#pragma once
// What the soak and the random walk share: the game in the runner's harness, its live heap, and the
// way home from wherever the game stands.

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "Harness.h"
#include "app/GameApplication.h"
#include "app/GameLayer.h"
#include "screens/AlertLayer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif
#ifdef SOAK_ASAN
// The sanitizer runtime's count of live heap bytes (its header is not installed everywhere).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace soak {

// Bytes the program holds on its heap now (the sanitizer's count under it, else malloc's).
inline size_t heapBytes() {
#ifdef SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// Places on the screen (design points) the way home presses.
struct Spot {
    float x, y;
};
constexpr Spot kScreenBack{44, 453};    // every menu screen's back button
constexpr Spot kPauseQuit{744, 424};    // the pause overlay's quit (to the task screen)
constexpr Spot kPauseReplay{400, 207};  // the pause overlay's replay
constexpr Spot kAlertCancel{AlertLayer::kNegativePosition.x, AlertLayer::kNegativePosition.y};
constexpr Spot kAlertAlone{AlertLayer::kPositiveAlone.x, AlertLayer::kPositiveAlone.y};  // a notice's one button

inline std::unique_ptr<crosshair::test::Harness> launch(long seed, const std::string& saveDir) {
    auto h = std::make_unique<crosshair::test::Harness>(crosshair::test::HarnessOptions{
        .makeApp = [] { return new GameApplication(); }, .seed = seed, .dataDir = {}, .saveDir = saveDir});
    if (!h->ok() || !h->stepUntil([] { return GameLayer::isGameBuilt(); }, 120)) return nullptr;
    return h;
}

// True when the start screen is current, with no dialog and no battle over it.
inline bool atStart(const crosshair::Json& s) {
    return s["screen"] == "start" && s["alert"].is_null() && s["battle"]["visible"] == false;
}

// Leads the game to the start screen with what a player has for it: the menu screens' back buttons,
// an alert's cancel, the back key in a battle (the pause overlay) and the pause overlay's quit,
// reading the "state" line before each press. Returns a description of where it got stuck, or "".
inline std::string goHome(crosshair::test::Harness& h, int maxPresses = 60) {
    std::string last;
    int alertPresses = 0;
    for (int press = 0; press < maxPresses; ++press) {
        const crosshair::Json s = h.state();
        h.clearEvents();
        if (h.finished()) return "the game ended";
        if (atStart(s)) return "";
        const crosshair::Json& b = s["battle"];
        last = "screen " + s["screen"].dump() + ", alert " + s["alert"].dump() + ", battle " +
               (b.value("visible", false) ? "visible" : "hidden") + ", loading " + b["loading"].dump() + ", paused " +
               b["paused"].dump() + ", dim " + b["dim"].dump();
        if (!s["alert"].is_null()) {
            // Cancel when there is one (never the exit's yes); a notice has one button of its own.
            const Spot at = alertPresses++ % 2 == 0 ? kAlertCancel : kAlertAlone;
            h.tap(at.x, at.y);
            h.step(40);
            continue;
        }
        alertPresses = 0;
        if (s["screen"] != "none" && s["screen"] != "start") {
            h.tap(kScreenBack.x, kScreenBack.y);
        } else if (b.value("visible", false)) {
            if (b.value("loading", false)) {
                h.step(60);
            } else if (b.value("paused", false)) {
                h.tap(kPauseQuit.x, kPauseQuit.y);
            } else {
                h.back();
                h.step();
            }
        } else {
            h.step(30);  // between screens, or a video card
        }
        h.step(40);  // screens slide in and out
    }
    return "not home after " + std::to_string(maxPresses) + " presses; last: " + last;
}

}  // namespace soak
