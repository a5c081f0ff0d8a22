/*
 * Builds the lists of picture and sound files that each screen wants decoded ahead. A menu list is
 * a common set plus the pictures of one tag; a battle list is the loading screen's list, then a
 * shared set, then extras chosen by battlefield and grenade stock. ScreenSounds does the same for
 * effects, turning bare names into paths. Nothing is opened or remembered here: each call returns
 * a new list that belongs to the caller.
 */
#include "app/ScreenPictures.h"

#include "battle/rules/Guns.h"
#include "screens/BaseUILayer.h"

namespace ScreenPictures {

namespace {

using List = std::vector<std::string>;

// Appends and leaves what `to` already holds; duplicates are not removed. A std::string is built
// from each pointer, so a null name is not allowed.
void add(List& to, std::initializer_list<const char*> names) {
    for (const char* n : names) to.emplace_back(n);
}

// Every menu screen: its title bar and back button, the start screen's fire, the exit confirmation.
void menuCommon(List& to) {
    add(to, {"effect/fire.png", "ui/title_bar.png", "ui/back_01.png", "ui/back_02.png", "dialog/alert.png",
             "dialog/cancel_01.png", "dialog/cancel_02.png", "dialog/positive_01.png", "dialog/positive_02.png"});
}

}  // namespace

// The common nine names go in before the tag is looked at. The help tag, for example, gives 9 + 2
// = 11 names.
List menu(int tag) {
    List l;
    menuCommon(l);
    switch (tag) {
    case BaseUILayer::kStartTag:
        // Both the on and the off pictures of the switches are named, since the list is made
        // without knowing their state and either may be needed while the screen is up.
        add(l, {"background/main.jpg", "background/main_shake.jpg", "effect/light.png", "effect/light_big.png",
                "ui/role_01.png", "ui/app_logo.png", "ui/hole_01.png", "ui/hole_02.png", "ui/hole_03.png",
                "ui/begin_light.png", "ui/begin_01.png", "ui/begin_02.png", "ui/begin_mask.png",
                "ui/my_weapons_01.png", "ui/my_weapons_02.png", "ui/achievement_01.png", "ui/achievement_02.png",
                "ui/help_01.png", "ui/help_02.png", "ui/music_on_01.png", "ui/music_on_02.png",
                "ui/music_off_01.png", "ui/music_off_02.png", "ui/sound_on_01.png", "ui/sound_on_02.png",
                "ui/sound_off_01.png", "ui/sound_off_02.png", "ui/options_01.png", "ui/options_02.png"});
        break;
    case BaseUILayer::kMapTag:
        add(l, {"background/map.jpg", "text/map_select.png", "text/max_score.png", "text/map_01.png",
                "text/map_02.png", "text/map_03.png", "ui/lock_map.png", "ui/map_base_01.png", "ui/map_base_02.png",
                "ui/map_img_01.png", "ui/map_img_02.png", "ui/map_img_03.png"});
        break;
    case BaseUILayer::kTaskTag:
        // The map background and the lock are repeated from the map screen's case, so that each
        // list is complete by itself and doesn't depend on which screen came before.
        add(l, {"background/map.jpg", "text/task.png", "text/choose_task.png", "text/num_task.png", "ui/dot.png",
                "ui/dot_current.png", "ui/lock_map.png", "ui/medal.png", "ui/task_frame.png", "ui/task_mask.png",
                "ui/left_01.png", "ui/left_02.png", "ui/right_01.png", "ui/right_02.png", "task/task_01.jpg",
                "task/task_02.jpg", "task/task_03.jpg", "task/task_04.jpg", "task/task_05.jpg", "task/task_06.jpg",
                "task/task_07.jpg"});
        break;
    case BaseUILayer::kWeaponsTag:
        add(l, {"background/my_weapons.jpg", "text/my_weapons.png", "ui/flag_equiped.png", "ui/left_01.png",
                "ui/left_02.png", "ui/right_01.png", "ui/right_02.png", "ui/start_battle_01.png",
                "ui/start_battle_02.png", "ui/weapon_bg_normal.png", "ui/weapon_bg_selected.png",
                "ui/weapon_detail.png", "weapon/weapon_01.jpg", "weapon/weapon_02.jpg", "weapon/weapon_03.jpg",
                "weapon/weapon_04.jpg", "weapon/weapon_05.jpg", "weapon/weapon_01_small.png",
                "weapon/weapon_02_small.png", "weapon/weapon_03_small.png", "weapon/weapon_04_small.png",
                "weapon/weapon_05_small.png"});
        break;
    case BaseUILayer::kAchievementTag: add(l, {"background/achievement.jpg", "text/achievement.png"}); break;
    case BaseUILayer::kHelpTag: add(l, {"background/help.jpg", "text/help.png"}); break;
    case BaseUILayer::kOptionsTag:
        // These six have no constants in Res, so this list is the place to look when one of them
        // is renamed.
        add(l, {"background/options.jpg", "ui/option_button_01.png", "ui/option_button_02.png", "ui/slider_track.png",
                "ui/slider_fill.png", "ui/slider_knob.png"});
        break;
    // An unknown tag is no error: the list then holds just the common pictures.
    default: break;
    }
    return l;
}

// Any number other than 1 and 2 counts as the third battlefield, 0 and negative ones included.
// loading(2) gives play/bg2.jpg and the two tips pictures.
List loading(int battlefield) {
    List l = {battlefield == 1 ? "play/bg.jpg" : battlefield == 2 ? "play/bg2.jpg" : "play/bg3.jpg"};
    add(l, {"tips/loadingDan_1.png", "tips/loadingDan_2.png"});
    return l;
}

// Starts from the loading screen's list, so its pictures stay wanted when the battle takes over.
// battle(3, true) gives loading's three names, the shared set, the throwing hand, p4_s and the
// five tuceng3_ pictures.
List battle(int battlefield, bool grenades) {
    List l = loading(battlefield);
    // The HUD, the guns, the soldiers, blood, fire and grenades, tips, talk, pause and result panels.
    add(l, {"play/diren.png", "play/fenshuBg.png", "play/huanGunBut.png", "play/huoli_1.png", "play/life_sos.png",
            "play/logoBaotou.png", "play/logoBaotou2.png", "play/logoDie.png", "play/miaozhun.png",
            "play/miaozhun_green.png", "play/mylife.png", "play/mylifeBg.png", "play/shoulei.png",
            "play/shoulei_1.png", "play/txt_1.png", "play/txt_2.png", "play/txt_3.png", "play/xuecao.png",
            "play/xuecaoBg.png", "play/zidandi.png", "fire.png", "frames/gunframes.png", "frames/gunHuoAll.png",
            "frames/p1_s.png", "frames/p3_s.png", "frames/pe2_ss.png", "frames/bloodblood.png",
            "frames/dandandao.png", "frames/danloading.png", "frames/allHuo.png",
            "frames/tipsHand.png", "tips/blood_intro.png", "tips/huanqiang_intro.png", "tips/miaozhun_intro.png",
            "tips/zuoce_intro.png", "ui/arrow_down.png", "ui/back_01.png", "ui/back_02.png", "ui/close_01.png",
            "ui/role_commander.png", "ui/role_player.png", "ui/talk_bg.png", "stopBut/stopBut_1.png",
            "stopBut/stopBut_2.png", "stopBut/stopGoonBut_1.png", "stopBut/stopGoonBut_2.png",
            "stopBut/stopReplay_1.png", "stopBut/stopReplay_2.png", "winlose/butGoon1.png", "winlose/butGoon2.png",
            "winlose/butRep1.png", "winlose/butRep2.png", "winlose/butRepLose1.png", "winlose/butRepLose2.png",
            "winlose/honorBig.png", "winlose/honorSmall.png", "winlose/loseMan.png", "winlose/loseTit.png",
            "winlose/winLady.png", "winlose/winTit.png", "winlose/winloseBg.png"});
    // The hand that throws the player's grenade (2.2 MiB), only while there is one to throw.
    if (grenades) add(l, {"frames/shouleiframe_ss.png"});
    // The third kind of soldier comes out beyond the first level only.
    if (battlefield != 1) add(l, {"frames/p4_s.png"});
    // The default case must stay the third battlefield, as in loading(), or an unexpected number
    // would pair one battlefield's background with another's layers. The names are easily
    // confused: tuceng3.png belongs to battlefield 1, tuceng3_1.png to the third, whose numbering
    // starts at 0.
    switch (battlefield) {
    case 1:
        add(l, {"play/tuceng1.png", "play/tuceng2.png", "play/tuceng3.png", "play/tuceng4.png", "play/tuceng5.png",
                "play/tuceng6.png", "play/tuceng7.png", "play/tuceng8.png", "play/tuceng9.png"});
        break;
    case 2:
        // The two biochemical creatures come out on this battlefield only.
        add(l, {"play/tuceng2_1.png", "play/tuceng2_2.png", "play/tuceng2_3.png", "play/tuceng2_4.png",
                "play/tuceng2_5.png", "play/tuceng2_6.png", "play/shenghuaRed.png", "play/redHand.png",
                "play/renglei_intro.png", "frames/greenAll.png", "frames/greenGuangAll.png"});
        break;
    default:
        add(l, {"play/tuceng3_0.png", "play/tuceng3_1.png", "play/tuceng3_2.png", "play/tuceng3_3.png",
                "play/tuceng3_4.png"});
        break;
    }
    return l;
}

}  // namespace ScreenPictures

namespace ScreenSounds {

namespace {
// Turns "button" into "sound/button.mp3". The first piece is made a std::string because + can't
// join two plain character pointers.
std::vector<std::string> sounds(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("sound/") + n + ".mp3");
    return out;
}
}  // namespace

// These two files cover the click, back, map, weapon arrow and task scroll names in Res::sound.
std::vector<std::string> menu() { return sounds({"button", "back"}); }

// Gives 22 names for a known gun and the fixed 20 for an unknown one.
std::vector<std::string> battle(int gun) {
    std::vector<std::string> out;
    // gunById may return null, and the gun's sounds are then left out. They are taken as they
    // stand, with no folder or extension added, so the gun's fields must already hold whole paths.
    if (const battle::Gun* g = battle::gunById(gun)) out = {g->fireSound, g->reloadSound};
    // The temporary list lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& s :
         sounds({"meizidan", "direnShoot_1", "direnShoot_2", "direnShoot_3", "direnShoot_4", "direnShoot_5",
                 "wanjiazhongdan", "baotou", "Headshot_BL", "die_body", "siwang1", "siwang2", "siwang3", "siwang4",
                 "women_die1", "women_die2", "women_die3", "talk", "button", "back"}))
        out.push_back(std::move(s));
    return out;
}

}  // namespace ScreenSounds
