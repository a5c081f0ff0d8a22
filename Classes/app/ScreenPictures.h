#pragma once
// The pictures each screen draws: the root layer keeps those of the current screen and of the screens
// one step away in memory (decoded ahead on the loading pool) and lets the others go. A picture left
// out here is still drawn, only decoded when it is first drawn.

#include <string>
#include <vector>

namespace ScreenPictures {

// A menu screen by its tag (BaseUILayer's kStartTag...), with the exit confirmation it can show.
std::vector<std::string> menu(int tag);
// The battle's loading screen for a battlefield: the battlefield's picture and the bullet row.
std::vector<std::string> loading(int battlefield);
// The battle on a battlefield, its loading screen, pause menu, tips, talk and result panels included,
// and the air strikes' pictures (the player may be given some in the middle of a level). The hand that
// throws a grenade only with `grenades` (some in stock): an empty stock is restocked by one press of
// the button and thrown by the next, so the hand comes in under the first.
std::vector<std::string> battle(int battlefield, bool grenades);

}  // namespace ScreenPictures

// The effects decoded ahead, likewise: the rest stay in their files until first played (they then
// start a frame or two late) and the decoded ones are held up to the audio engine's bound.
namespace ScreenSounds {
std::vector<std::string> menu();
// The battle's gun (battle id) and its reload, the soldiers' fire, hits and deaths: what a battle plays
// every few seconds. Another gun is taken up on the weapons screen, whose way back asks again.
std::vector<std::string> battle(int gun);
}  // namespace ScreenSounds
