/*
 * Gathers asset paths, text keys, colours and a font name as compile-time constants, grouped by
 * use in nested namespaces. Nothing is loaded here: a constant is just a name that its user hands
 * on, as LoadingLayer::init hands background::s_loading to Sprite::create. ScreenPictures.cpp
 * writes the same picture paths out as literals to have them decoded ahead, so a renamed or added
 * picture has to be changed in both places. Several names occur in more than one namespace
 * (s_main, s_alert, s_help, s_default), so keep the namespace in front when using them.
 */
#pragma once
// Names of the pictures, sounds, texts, colours and fonts the menus use. Paths are relative to the data
// folder (looked up through the engine's file search path). Two sounds are empty paths on purpose: the
// alert and the cancel make no sound, and MyApp::playSound plays nothing for an empty path.

#include "engine/Types.h"

namespace Res {

namespace background {
// The one picture path here that no ScreenPictures list holds, so it is not decoded ahead through
// them.
inline constexpr const char* s_loading = "background/loading.jpg";
inline constexpr const char* s_main = "background/main.jpg";
inline constexpr const char* s_main_shake = "background/main_shake.jpg";
// ScreenPictures::menu lists this picture for the map screen and for the task screen, so a new
// image shows up in both lists' screens.
inline constexpr const char* s_map = "background/map.jpg";
inline constexpr const char* s_my_weapons = "background/my_weapons.jpg";
inline constexpr const char* s_achievement = "background/achievement.jpg";
inline constexpr const char* s_help = "background/help.jpg";
}  // namespace background

namespace dialog {
// These five are decoded ahead with every menu screen, whatever its tag, because the exit
// confirmation can come up on each.
inline constexpr const char* s_alert = "dialog/alert.png";
inline constexpr const char* s_cancel_01 = "dialog/cancel_01.png";
inline constexpr const char* s_cancel_02 = "dialog/cancel_02.png";
inline constexpr const char* s_positive_01 = "dialog/positive_01.png";
inline constexpr const char* s_positive_02 = "dialog/positive_02.png";
}  // namespace dialog

namespace effect {
// Not the battle's fire picture: that list names "fire.png" with no folder, a different file from
// this one.
inline constexpr const char* s_fire = "effect/fire.png";
// The four .plist files are property lists, not pictures, so they have no place in the
// ScreenPictures lists.
inline constexpr const char* s_fire_plist = "effect/fire.plist";
inline constexpr const char* s_fire2_plist = "effect/fire2.plist";
inline constexpr const char* s_fire3_plist = "effect/fire3.plist";
inline constexpr const char* s_fire4_plist = "effect/fire4.plist";
inline constexpr const char* s_light = "effect/light.png";
inline constexpr const char* s_light_big = "effect/light_big.png";
}  // namespace effect

namespace sound {
// This sound and the next two are in neither ScreenSounds list, so they are not decoded ahead as
// effects.
inline constexpr const char* s_main = "sound/main.mp3";
inline constexpr const char* s_playBg = "sound/playBg.mp3";
inline constexpr const char* s_logo = "sound/jiatelin.mp3";
// Six names from here to s_weaponRight share two files, button.mp3 and back.mp3. One action can
// thus get its own sound without a change to its callers. ScreenSounds::menu decodes just those
// two files, so a new file given to one of these names should be added there as well, or its first
// play starts late.
inline constexpr const char* s_click = "sound/button.mp3";
inline constexpr const char* s_clickMap = "sound/button.mp3";
inline constexpr const char* s_back = "sound/back.mp3";
inline constexpr const char* s_taskScroll = "sound/back.mp3";
inline constexpr const char* s_weaponLeft = "sound/button.mp3";
inline constexpr const char* s_weaponRight = "sound/button.mp3";
// Silent on purpose.
inline constexpr const char* s_alert = "";
inline constexpr const char* s_cancel = "";
}  // namespace sound

namespace task {
// The seven task pictures are separate constants, not an array, so code that picks one by number
// needs its own mapping. ScreenPictures::menu names all seven for the task screen; an eighth would
// have to be added there too.
inline constexpr const char* s_task_01 = "task/task_01.jpg";
inline constexpr const char* s_task_02 = "task/task_02.jpg";
inline constexpr const char* s_task_03 = "task/task_03.jpg";
inline constexpr const char* s_task_04 = "task/task_04.jpg";
inline constexpr const char* s_task_05 = "task/task_05.jpg";
inline constexpr const char* s_task_06 = "task/task_06.jpg";
inline constexpr const char* s_task_07 = "task/task_07.jpg";
}  // namespace task

// Pictures of text (titles, map names, captions, the task digit sheet).
namespace text {
// The words are drawn into these images, so other wording needs another image file, while the
// entries in `str` change with the text file alone.
inline constexpr const char* s_map_01 = "text/map_01.png";
inline constexpr const char* s_map_02 = "text/map_02.png";
inline constexpr const char* s_map_03 = "text/map_03.png";
inline constexpr const char* s_map_select = "text/map_select.png";
inline constexpr const char* s_max_score = "text/max_score.png";
inline constexpr const char* s_choose_task = "text/choose_task.png";
inline constexpr const char* s_task = "text/task.png";
inline constexpr const char* s_num_task = "text/num_task.png";
// This title and the next two share their names with the backgrounds of the same screens:
// text::s_help is the title picture, background::s_help the picture behind it.
inline constexpr const char* s_my_weapons = "text/my_weapons.png";
inline constexpr const char* s_achievement = "text/achievement.png";
inline constexpr const char* s_help = "text/help.png";
}  // namespace text

// Texts shown to the player: keys of the language's text file (Language::text), never the words.
namespace str {
// The value is what the text file is searched for, so changing it means changing the key in every
// language's file. The constant's own name can change freely, as no lookup sees it.
inline constexpr const char* s_exit_game = "exit_game";
inline constexpr const char* s_map_locked = "map_locked";
inline constexpr const char* s_map_coming = "map_coming";
inline constexpr const char* s_task_locked = "task_locked";
inline constexpr const char* s_no_weapon = "no_weapon";

// Keys are matched letter by letter, so weaponGrenage below has to stay spelled exactly as the
// text file has it; the same goes for grenateNumUnit.
inline constexpr const char* s_weaponDesertEagle = "weaponDesertEagle";
inline constexpr const char* s_weaponAK47 = "weaponAK47";
inline constexpr const char* s_weaponAWM = "weaponAWM";
inline constexpr const char* s_weaponGatlingGun = "weaponGatlingGun";
inline constexpr const char* s_weaponGrenage = "weaponGrenage";

inline constexpr const char* s_powerNormal = "powerNormal";
inline constexpr const char* s_powerMedium = "powerMedium";
inline constexpr const char* s_powerHuge = "powerHuge";
inline constexpr const char* s_powerAll = "powerAll";
inline constexpr const char* s_powerGrenade = "powerGrenade";

inline constexpr const char* s_recoilSmall = "recoilSmall";
inline constexpr const char* s_recoilNormal = "recoilNormal";
inline constexpr const char* s_recoilLarge = "recoilLarge";

// Three of these five labels have a matching key ending in Unit below, for the grenade number, the
// bullet number and the bullet speed. Power and recoil have none; their possible values are the
// word keys above.
inline constexpr const char* s_labelPower = "labelPower";
inline constexpr const char* s_labelGrenadeNum = "labelGrenadeNum";
inline constexpr const char* s_labelBulletNum = "labelBulletNum";
inline constexpr const char* s_labelBulletSpeed = "labelBulletSpeed";
inline constexpr const char* s_labelRecoil = "labelRecoil";
inline constexpr const char* s_grenateNumUnit = "grenateNumUnit";
inline constexpr const char* s_bulletNumUnit = "bulletNumUnit";
inline constexpr const char* s_bulletSpeedUnit = "bulletSpeedUnit";

inline constexpr const char* s_headshotNum = "headshotNum";
inline constexpr const char* s_killNum = "killNum";
inline constexpr const char* s_headshotRate = "headshotRate";
inline constexpr const char* s_rankPrefix = "rankPrefix";
inline constexpr const char* s_medalNum = "medalNum";
inline constexpr const char* s_weaponKinds = "weaponKinds";
inline constexpr const char* s_bestScore = "bestScore";
}  // namespace str

namespace color {
// The alert's dimming: black at opacity 200 of 255.
inline constexpr engine::Color4B s_dim{0, 0, 0, 200};
// Equal to s_default today but kept apart, so the alert's text can be recoloured without touching
// the rest. Color3B carries no opacity, unlike s_dim, whose fourth number lets about 22% of the
// picture behind show through (55 of 255).
inline constexpr engine::Color3B s_alert_message{220, 220, 220};
inline constexpr engine::Color3B s_default{220, 220, 220};
// Green at full strength, red at a little under half and no blue give a yellowish green.
inline constexpr engine::Color3B s_achievement{120, 255, 0};
// Full red with 216 of green and no blue gives a golden yellow.
inline constexpr engine::Color3B s_map_score{255, 216, 0};
}  // namespace color

namespace font {
// A font name, with neither folder nor extension, unlike the paths in this header. Thonburi comes
// with Apple's systems; elsewhere the result depends on how the engine resolves the name.
inline constexpr const char* s_default = "Thonburi";
}  // namespace font

namespace ui {
inline constexpr const char* s_title_bar = "ui/title_bar.png";
// The back button's two pictures are in the battle's list as well as in every menu's, so replacing
// them reaches beyond the menus.
inline constexpr const char* s_back_01 = "ui/back_01.png";
inline constexpr const char* s_back_02 = "ui/back_02.png";
// start screen
inline constexpr const char* s_role_01 = "ui/role_01.png";
inline constexpr const char* s_app_logo = "ui/app_logo.png";
inline constexpr const char* s_hole_01 = "ui/hole_01.png";
inline constexpr const char* s_hole_02 = "ui/hole_02.png";
inline constexpr const char* s_hole_03 = "ui/hole_03.png";
inline constexpr const char* s_begin_light = "ui/begin_light.png";
inline constexpr const char* s_begin_mask = "ui/begin_mask.png";
inline constexpr const char* s_begin_01 = "ui/begin_01.png";
inline constexpr const char* s_begin_02 = "ui/begin_02.png";
inline constexpr const char* s_my_weapons_01 = "ui/my_weapons_01.png";
inline constexpr const char* s_my_weapons_02 = "ui/my_weapons_02.png";
inline constexpr const char* s_achievement_01 = "ui/achievement_01.png";
inline constexpr const char* s_achievement_02 = "ui/achievement_02.png";
inline constexpr const char* s_help_01 = "ui/help_01.png";
inline constexpr const char* s_help_02 = "ui/help_02.png";
// Each switch has four pictures: an on pair and an off pair. A change of style has to cover all
// four, or the button changes its look when the switch is flipped.
inline constexpr const char* s_music_on_01 = "ui/music_on_01.png";
inline constexpr const char* s_music_on_02 = "ui/music_on_02.png";
inline constexpr const char* s_music_off_01 = "ui/music_off_01.png";
inline constexpr const char* s_music_off_02 = "ui/music_off_02.png";
inline constexpr const char* s_sound_on_01 = "ui/sound_on_01.png";
inline constexpr const char* s_sound_on_02 = "ui/sound_on_02.png";
inline constexpr const char* s_sound_off_01 = "ui/sound_off_01.png";
inline constexpr const char* s_sound_off_02 = "ui/sound_off_02.png";
// map screen
inline constexpr const char* s_map_img_01 = "ui/map_img_01.png";
inline constexpr const char* s_map_img_02 = "ui/map_img_02.png";
inline constexpr const char* s_map_img_03 = "ui/map_img_03.png";
inline constexpr const char* s_map_base_01 = "ui/map_base_01.png";
inline constexpr const char* s_map_base_02 = "ui/map_base_02.png";
// Also in the task screen's list, despite its name and its place among the map pictures.
inline constexpr const char* s_lock_map = "ui/lock_map.png";
// task screen
inline constexpr const char* s_task_frame = "ui/task_frame.png";
inline constexpr const char* s_task_mask = "ui/task_mask.png";
inline constexpr const char* s_medal = "ui/medal.png";
inline constexpr const char* s_dot = "ui/dot.png";
inline constexpr const char* s_dot_current = "ui/dot_current.png";
// weapons screen
inline constexpr const char* s_weapon_detail = "ui/weapon_detail.png";
inline constexpr const char* s_weapon_bg_normal = "ui/weapon_bg_normal.png";
inline constexpr const char* s_weapon_bg_selected = "ui/weapon_bg_selected.png";
inline constexpr const char* s_flag_equiped = "ui/flag_equiped.png";
// The left and right pairs are listed for the task screen too, so they serve more than the weapons
// screen.
inline constexpr const char* s_left_01 = "ui/left_01.png";
inline constexpr const char* s_left_02 = "ui/left_02.png";
inline constexpr const char* s_right_01 = "ui/right_01.png";
inline constexpr const char* s_right_02 = "ui/right_02.png";
inline constexpr const char* s_start_battle_01 = "ui/start_battle_01.png";
inline constexpr const char* s_start_battle_02 = "ui/start_battle_02.png";
}  // namespace ui

namespace weapon {
inline constexpr const char* s_weapon_01 = "weapon/weapon_01.jpg";
inline constexpr const char* s_weapon_02 = "weapon/weapon_02.jpg";
inline constexpr const char* s_weapon_03 = "weapon/weapon_03.jpg";
inline constexpr const char* s_weapon_04 = "weapon/weapon_04.jpg";
inline constexpr const char* s_weapon_05 = "weapon/weapon_05.jpg";
// The small pictures are PNG, which can have transparent parts, while the large ones are JPEG,
// which cannot. As the extension differs, a small path can't be made by adding "_small" to the
// large one: weapon_01.jpg goes with weapon_01_small.png.
inline constexpr const char* s_weapon_01_small = "weapon/weapon_01_small.png";
inline constexpr const char* s_weapon_02_small = "weapon/weapon_02_small.png";
inline constexpr const char* s_weapon_03_small = "weapon/weapon_03_small.png";
inline constexpr const char* s_weapon_04_small = "weapon/weapon_04_small.png";
inline constexpr const char* s_weapon_05_small = "weapon/weapon_05_small.png";
}  // namespace weapon

}  // namespace Res
