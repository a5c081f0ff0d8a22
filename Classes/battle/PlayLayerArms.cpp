// The battle layer: guns, magazines and the HUD's weapon buttons.
// (Firing, reload, grenades and air strikes come with the fight and the area weapons.)
#include "battle/BattleTrace.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"

using namespace playlayer;

namespace {
constexpr const char* kIdleFrames[4] = {"shouqiang_kaihuo_1.png", "AK47_kaihuo1.png", "jujiqiang_kaihuo1.png",
                                        "jiatelin_kaihuo1.png"};
}  // namespace

int PlayLayer::magazineSize(int gun) {
    switch (gun) {
    case 1: return 7;
    case 2: return 30;
    case 3: return 10;
    case 4: return 99;
    default: return 0;
    }
}

engine::Sprite* PlayLayer::gunSprite(int gun) const {
    switch (gun) {
    case 1: return pistolSprite.get();
    case 2: return rifleSprite.get();
    case 3: return sniperSprite.get();
    case 4: return gatlingSprite.get();
    default: return nullptr;
    }
}

engine::Sprite* PlayLayer::gunFlash(int gun) const {
    switch (gun) {
    case 1: return pistolFlash.get();
    case 2: return rifleFlash.get();
    case 3: return sniperFlash.get();
    case 4: return gatlingFlash.get();
    default: return nullptr;
    }
}

void PlayLayer::setGun(int gun) {
    gunId = gun;
    for (int g = 1; g <= 4; ++g) gunSprite(g)->setVisible(false);
    battle::trace::gun(gun);
    if (gun < 1 || gun > 4) return;
    bulletNum = magazineSize(gun);
    setBulletNum(bulletNum);
    gunSprite(gun)->setVisible(true);
}

void PlayLayer::restGun() {
    engine::Sprite* gun = gunSprite(gunId);
    engine::Sprite* flash = gunFlash(gunId);
    if (!gun) return;
    gun->setDisplayFrameName(kIdleFrames[gunId - 1]);
    if (flash) {
        flash->stopAllActions();
        flash->setDisplayFrameName("AK47_huo_3.png");
    }
}

// The gun-change button does its work with the gun change; until then a press does nothing.
void PlayLayer::button_HuanGun_callBack(engine::Ref*) {}
