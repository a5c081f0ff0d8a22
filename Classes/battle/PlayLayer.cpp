// The battle layer: construction, HUD, show / hide, records and the state snapshot.
#include "battle/PlayLayer.h"

#include <cstdio>
#include <vector>

#include "app/GameLayer.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/Enemy.h"
#include "battle/PlayLayerLocal.h"
#include "battle/TextPlist.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"
#include "battle/rules/Aiming.h"
#include "battle/rules/PlayerHealth.h"

using namespace playlayer;

namespace {

// One row of kCover. creatTuceng makes it a child sprite of its battlefield's backdrop, so the
// piece moves with the backdrop when the view shifts.
struct CoverPiece {
    // Must be 1, 2 or 3, because creatTuceng uses it minus 1 as an index into the three backdrops.
    int battlefield;
    const char* picture;
    float x, y;
    int z;
};

// Cover pieces in their backdrop's own coordinates; a higher z hides the enemies behind it.
constexpr CoverPiece kCover[] = {
    {1, "play/tuceng1.png", 631.5f, 360.5f, 3},   {1, "play/tuceng2.png", 390, 375, 3},
    {1, "play/tuceng3.png", 884, 406, 3},         {1, "play/tuceng4.png", 425.5f, 239.5f, 3},
    {1, "play/tuceng5.png", 55, 272, 3},          {1, "play/tuceng6.png", 547.5f, 199, 3},
    {1, "play/tuceng7.png", 985.5f, 163.5f, 3},   {1, "play/tuceng8.png", 221, 182.5f, 3},
    {1, "play/tuceng9.png", 795.5f, 144.5f, 3},   {2, "play/tuceng2_1.png", 428, 367.5f, 3},
    {2, "play/tuceng2_2.png", 640, 368.5f, 3},    {2, "play/tuceng2_3.png", 891, 374.5f, 3},
    {2, "play/tuceng2_4.png", 151.5f, 301.5f, 3}, {2, "play/tuceng2_5.png", 1161, 240, 3},
    {2, "play/tuceng2_6.png", 63, 240, 5},        {3, "play/tuceng3_0.png", 228.5f, 377.5f, 3},
    {3, "play/tuceng3_1.png", 544.5f, 180.5f, 3}, {3, "play/tuceng3_2.png", 78, 418, 3},
    {3, "play/tuceng3_3.png", 149, 152.5f, 5},    {3, "play/tuceng3_4.png", 678, 98, 5},
};

// The buffer holds 31 characters and the terminator; snprintf cuts longer text instead of
// overrunning. A 32-bit int takes at most 11 characters, which leaves about 20 for the pattern's
// own text.
std::string formatted(const char* pattern, int a) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}
// Two ints can need 22 characters, hence the larger buffer. The pattern "%3d /%3d" with 5 and 40
// gives "  5 / 40", so the figures keep their width up to 999.
std::string formatted(const char* pattern, int a, int b) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A white "Thonburi" label the size of its box, right-aligned and vertically centred in it.
engine::LabelTTF* boxLabel(engine::Node* box, const std::string& text, float size) {
    const engine::Size s = box->getContentSize();
    engine::LabelTTF* label = engine::LabelTTF::create(text, Res::font::s_default, size, s,
                                                       engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    // The label is as wide as its box, so moving its centre 26 points left makes the right-aligned
    // text end 26 points inside the box's right edge. In a box 150 wide the centre is at 49 and
    // the text ends at 124.
    label->setPosition(s.width / 2 - 26, s.height / 2);
    box->addChild(label);
    return label;
}

// A HUD box picture at (x, y) over the battle.
engine::Sprite* hudBox(engine::Node* battle, const char* picture, float x, float y) {
    engine::Sprite* box = engine::Sprite::createOrEmpty(picture);
    box->setPosition(x, y);
    battle->addChild(box, kHudZ);
    return box;
}

// A missing point becomes an empty value rather than (0, 0), so a reader of the state can tell "no
// aim point" from a point in the screen's corner.
engine::Value point(const std::optional<engine::Vec2>& p) {
    if (!p) return {};
    return engine::ValueMap{{"x", p->x}, {"y", p->y}};
}

}  // namespace

// ---------------------------------------------------------------- construction

engine::LayerColor* PlayLayer::veil() {
    // Covers the 800 x 480 design area. The caller adds it to the scene and picks its z-order.
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilOpacity), 800, 480);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(400, 240);
    layer->setVisible(false);
    return layer;
}

PlayLayer* PlayLayer::create(GameLayer* owner) { return engine::createWith<PlayLayer>(owner); }

// The order of the steps matters: backdrops come before the cover that hangs on them, and buttons
// and HUD boxes before the setters that write their labels. If the base layer does not start, it
// returns false with nothing built.
bool PlayLayer::init(GameLayer* owner) {
    if (!engine::Layer::init()) return false;
    gameLayer = owner;
    initMapFenshuXun();

    dimLayer = veil();
    addChild(dimLayer, kDimZ);

    // Pointers to the three fields let one loop create and store all the backdrops, in battlefield
    // order. creatTuceng reads the fields later, so they must be filled here.
    engine::RefPtr<engine::Sprite>* backdrops[3] = {&backdrop1, &backdrop2, &backdrop3};
    const char* pictures[3] = {"play/bg.jpg", "play/bg2.jpg", "play/bg3.jpg"};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* bg = engine::Sprite::createOrEmpty(pictures[i]);
        bg->setPosition(400, 240);
        addChild(bg, kBackdropZ);
        *backdrops[i] = bg;
    }

    creatGun();

    crosshair = engine::Sprite::createOrEmpty("play/miaozhun.png");
    crosshair->setPosition(400, 240);
    addChild(crosshair, kCrosshairZ);
    runCollimatorShake(crosshair);
    crosshairDot = engine::Sprite::createOrEmpty("play/miaozhun_green.png");
    // In the crosshair picture's own coordinates: the dot is its child and moves along with it.
    crosshairDot->setPosition(52, 153);
    crosshair->addChild(crosshairDot);

    creatTuceng();
    creatButton();
    creatWinLose();
    creatExitLayer();
    creatLevTips();

    enemies = engine::RefArray<Enemy>::createWithCapacity(30);
    enemyGrenades = engine::RefArray<engine::Sprite>::createWithCapacity(30);

    creatItem();
    initMapHaveEnemyOfKou();

    // Without an owner the layer is still built completely but is attached to nothing.
    if (gameLayer) gameLayer->addChild(this);
    setVisible(false);
    setGun(3);
    // Passing the current counts back in only replaces the "5" that creatButton wrote in both
    // labels. As neither count changes, the root layer is not notified and nothing is stored.
    setShouleiNum(grenadeCount);
    setHongzaNum(airStrikeCount);

    talkDialog = myDialog::create(this);
    addChild(talkDialog, kTalkZ);
    talkDialog->setVisible(false);

    loadingLayer = myLoading::create(this, 0);  // adds itself at z-order 14, hidden

    holdOnLabel =
        engine::LabelTTF::create(getStringInPlist(kHoldOnKey), Res::font::s_default, 24, engine::Size(400, 70),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    holdOnLabel->setPosition(400, 260);
    holdOnLabel->setVisible(false);
    addChild(holdOnLabel, kTipZ);

    // Comes last because the stock it reads goes through setHongzaNum, which writes
    // airStrikeLabel.
    creatGameDataInPlay();
    return true;
}

void PlayLayer::creatGun() {
    struct GunPicture {
        engine::RefPtr<engine::Sprite>* sprite;
        engine::RefPtr<engine::Sprite>* flash;
        const char* frame;
        engine::Vec2 flashAt;
    };
    // Each row ties a gun's two fields to its idle frame and its flash position. The rows are not
    // in the order of the gun ids (1 is the pistol, 2 the AK47), so a row's index is no gun
    // number.
    const GunPicture guns[4] = {
        {&rifleSprite, &rifleFlash, "AK47_kaihuo1.png", {131.5f, 147}},
        {&pistolSprite, &pistolFlash, "shouqiang_kaihuo_1.png", {40, 169}},
        {&sniperSprite, &sniperFlash, "jujiqiang_kaihuo1.png", {10.5f, 169}},
        {&gatlingSprite, &gatlingFlash, "jiatelin_kaihuo1.png", {21.5f, 120}},
    };
    for (const GunPicture& g : guns) {
        engine::Sprite* gun = engine::Sprite::createWithSpriteFrameName(g.frame);
        // A missing frame gives an empty sprite, so the gun fields are set either way and the
        // flash still has a parent.
        if (!gun) gun = engine::Sprite::create();
        const engine::Size size = gun->getContentSize();
        // Puts the gun's right edge at the screen's right edge and its lower edge 8 points below
        // the bottom. A picture of 300 x 200 is centred at (650, 92) and so spans x 500 to 800 and
        // y -8 to 192.
        gun->setPosition(800 - size.width / 2, size.height / 2 - 8);
        addChild(gun, kGunZ);
        engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("AK47_huo_3.png");
        if (!flash) flash = engine::Sprite::create();
        // Measured from the gun's lower left corner, so the flash keeps its place on the gun while
        // the gun slides.
        flash->setPosition(g.flashAt);
        flash->setScale(1.3f);
        gun->addChild(flash, kFlashZ);
        *g.sprite = gun;
        *g.flash = flash;
    }
}

void PlayLayer::creatTuceng() {
    engine::Sprite* backdrops[3] = {backdrop1.get(), backdrop2.get(), backdrop3.get()};
    for (const CoverPiece& piece : kCover) {
        engine::Sprite* cover = engine::Sprite::create(piece.picture);
        // A piece whose picture cannot be loaded is left out, and the rest of the cover is still
        // placed.
        if (!cover) continue;
        cover->setPosition(piece.x, piece.y);
        // For example the row {2, "play/tuceng2_6.png", 63, 240, 5} goes to backdrops[1], which is
        // backdrop2, at (63, 240) with z-order 5.
        backdrops[piece.battlefield - 1]->addChild(cover, piece.z);
    }
}

void PlayLayer::creatButton() {
    // Puts a count near the button's upper right corner, at 85% of its width and height: (85, 68)
    // on a button of 100 x 80. The "5" only stands until init calls the setters.
    auto countLabel = [](engine::Node* button) {
        engine::LabelTTF* label =
            engine::LabelTTF::create("5", Res::font::s_default, 15, engine::Size(50, 50),
                                     engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        const engine::Size s = button->getContentSize();
        label->setPosition(0.85f * s.width, 0.85f * s.height);
        button->addChild(label);
        return label;
    };
    // A caption overlaps the lower edge of its button: it is added after the menu, so it is drawn over
    // the button and stays readable.
    std::vector<engine::Sprite*> captions;
    // Only collects the sprite; the loop at the end of creatButton adds it to the layer.
    auto caption = [&captions](const char* picture, engine::Vec2 at) {
        engine::Sprite* s = engine::Sprite::createOrEmpty(picture);
        s->setPosition(at);
        captions.push_back(s);
    };

    engine::MenuItemImage* grenade = engine::MenuItemImage::create(
        "play/shoulei_1.png", "play/shoulei_1.png", [this](engine::Ref* s) { button_Shoulei_callBack(s); });
    grenade->setPosition(59, 60);
    caption("play/txt_1.png", {51, 19});
    grenadeLabel = countLabel(grenade);

    engine::MenuItemImage* airStrike = engine::MenuItemImage::create(
        "play/huoli_1.png", "play/huoli_1.png", [this](engine::Ref* s) { button_Huoli_callBack(s); });
    airStrike->setPosition(59, 164);
    caption("play/txt_2.png", {51, 105});
    airStrikeLabel = countLabel(airStrike);

    engine::MenuItemImage* changeGun = engine::MenuItemImage::create(
        "play/huanGunBut.png", "play/huanGunBut.png", [this](engine::Ref* s) { button_HuanGun_callBack(s); });
    changeGun->setPosition(719, 68);
    caption("play/txt_3.png", {720, 29});

    engine::MenuItemImage* stop = engine::MenuItemImage::create("stopBut/stopBut_1.png", "stopBut/stopBut_2.png",
                                                                [this](engine::Ref* s) { button_stop_callBack(s); });
    const engine::Size s = stop->getContentSize();
    // The centre lies 0.6 of the button's size from the left and top edges, which leaves a margin
    // of a tenth of its size. A 60 x 60 button sits at (36, 444), 6 points from both edges.
    stop->setPosition(0.6f * s.width, 480 - 0.6f * s.height);

    buttonMenu = engine::Menu::create({grenade, airStrike, changeGun, stop});
    // With the menu at the origin, the item positions above are design points of the layer, the
    // same system the captions use.
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, kHudZ);
    for (engine::Sprite* c : captions) addChild(c, kHudZ);
}

void PlayLayer::creatItem() {
    // The texts given to the boxes here are placeholders until the HUD setters run.
    ammoLabel = boxLabel(hudBox(this, "play/zidandi.png", 568, 47), "30/30", 22);

    engine::Sprite* healthBox = hudBox(this, "play/mylifeBg.png", 196, 452);
    const engine::Size hs = healthBox->getContentSize();
    lowHealthWarning = engine::Sprite::createOrEmpty("play/life_sos.png");
    lowHealthWarning->setPosition(hs.width / 2, hs.height / 2);
    lowHealthWarning->setVisible(false);
    healthBox->addChild(lowHealthWarning, kLowHealthZ);
    // The blink is started once and repeats for good, one cycle lasting twice kLowHealthBlink.
    // Showing or hiding the warning therefore only takes a change of visibility.
    lowHealthWarning->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kLowHealthBlink, 0), engine::FadeTo::create(kLowHealthBlink, 255)})));
    playerHealthBar = engine::ProgressTimer::create(engine::Sprite::createOrEmpty("play/mylife.png"));
    playerHealthBar->setType(engine::ProgressTimer::Type::Bar);
    // A midpoint at x = 0 with change along x only makes the bar fill from its left edge: at 50
    // percent the left half shows.
    playerHealthBar->setMidpoint(engine::Vec2(0, 0));
    playerHealthBar->setBarChangeRate(engine::Vec2(1, 0));
    playerHealthBar->setPosition(129, 20);
    playerHealthBar->setPercentage(battle::kFreshBar);
    healthBox->addChild(playerHealthBar);

    enemyCountLabel = boxLabel(hudBox(this, "play/diren.png", 454, 452), "500/900", 24);
    hudScoreLabel = boxLabel(hudBox(this, "play/fenshuBg.png", 694, 452), "0", 24);
}

void PlayLayer::creatGameDataInPlay() {
    auto& store = engine::UserDefault::shared();
    // The flag marks that the store has been set up. Without it, each start would put the
    // air-strike stock back to 0.
    if (!store.getBoolForKey("XML_is_Have", false)) {
        store.setIntegerForKey("hongza", 0);
        store.setBoolForKey("XML_is_Have", true);
    }
    setHongzaNum(readStoredCount("hongza"));
}

// Any number other than 1 or 3 gives the second backdrop, so after init the result is not null.
engine::Sprite* PlayLayer::backdropOf(int battlefield) const {
    switch (battlefield) {
    case 1: return backdrop1.get();
    case 3: return backdrop3.get();
    default: return backdrop2.get();
    }
}

// Follows levelNumber, so it gives the new level's backdrop only once showLayer has run.
engine::Sprite* PlayLayer::getBg() const { return backdropOf(battle::battlefieldOf(levelNumber)); }

// The leading :: picks the free function; without it this member would call itself without end.
std::string PlayLayer::getStringInPlist(int key) const { return ::getStringInPlist(key); }

void PlayLayer::languageChanged() {
    holdOnLabel->setString(getStringInPlist(1050));
    if (loadingLayer) loadingLayer->languageChanged();
}

// ---------------------------------------------------------------- HUD

// "%d/%d" with n and the magazine of the current gun, 0 for no gun.
void PlayLayer::setBulletNum(int n) { ammoLabel->setString(formatted("%d/%d", n, magazineSize(gunId))); }

void PlayLayer::setShouleiNum(int n) {
    // Must be read before grenadeCount is overwritten, or the comparison below could never see a
    // change.
    const bool stockedBefore = grenadeCount > 0;
    grenadeCount = n;
    grenadeLabel->setString(formatted("%d", n));
    // The root layer is told only when the stock passes between none and some: 0 to 3 and 1 to 0
    // notify it, 3 to 2 does not.
    if (stockedBefore != (n > 0) && gameLayer) gameLayer->battleNeedsChanged();
}

void PlayLayer::setHongzaNum(int n) {
    // Taken before the assignment, for the early return below.
    const bool changed = n != airStrikeCount;
    airStrikeCount = n;
    airStrikeLabel->setString(formatted("%d", n));
    // A change is stored at once, not only at the confirmed exit, so a killed process loses no air
    // strike; the write goes on beside the frame, which does not wait for the disk. (The constructor's
    // first call, before the stock is read, changes nothing.)
    if (!changed) return;
    auto& store = engine::UserDefault::shared();
    // Spares a write when the count has just come from the store: with 3 stored and 3 read, the
    // stock goes from 0 to 3 but nothing is written. A later drop to 2 is written.
    if (store.getIntegerForKey("hongza", 0) == n) return;
    store.setIntegerForKey("hongza", n);
    store.flushInBackground();
}

void PlayLayer::setFenshuNum(int n) { hudScoreLabel->setString(formatted("%d", n)); }

void PlayLayer::setEnemyTotalNum(int n) {
    enemyTotalNum = n;
    // Uses the present number of dead, so the two figures can be set in either order.
    enemyCountLabel->setString(formatted("%3d/%3d", enemyDieNum, enemyTotalNum));
}

void PlayLayer::setEnemyDieNum(int n) {
    enemyDieNum = n;
    // The endless battle shows a question mark in place of a total: 12 kills read " 12 / ?". This
    // depends on levelNumber, which must be set before the count is shown.
    if (battle::isEndless(levelNumber))
        enemyCountLabel->setString(formatted("%3d / ?", enemyDieNum));
    else
        enemyCountLabel->setString(formatted("%3d /%3d", enemyDieNum, enemyTotalNum));
}

// ---------------------------------------------------------------- show / hide

void PlayLayer::showLayer(int level) {
    // Set first, because getBg and setEnemyDieNum choose by it. The level itself does not begin
    // here but in loadingOver, when the loading screen has ended.
    levelNumber = level;
    setVisible(true);
    battle::trace::level(level);
    loadingLayer->showLoading(battle::battlefieldOf(level));
}

void PlayLayer::hideLayer() {
    // Leaving for a menu ends the attempt: nothing of it may go on in a hidden battle.
    rest();
    // A loading screen that is still up has to stop too, since the level begins when it ends.
    loadingLayer->stopLoading();
    setVisible(false);
}

// This query and the two after it answer false while their node has not been built yet.
bool PlayLayer::isLoadingVisible() const { return loadingLayer && loadingLayer->isVisible(); }
bool PlayLayer::isDimVisible() const { return dimLayer && dimLayer->isVisible(); }
bool PlayLayer::isHoldOnShown() const { return holdOnLabel && holdOnLabel->isVisible(); }

// ---------------------------------------------------------------- records

namespace {
// Gives the value for a key, or zero of the map's value type when the key is absent. It uses find
// because operator[] would insert the key and cannot be called on the maps in the const getters.
template <class Map>
auto lookup(const Map& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

void PlayLayer::initMapFenshuXun() {
    // Keys 1 to 7 are levels of their own and key 8 is shared by all other level numbers, as
    // levelKey maps them.
    for (int key = 1; key <= 8; ++key) {
        levelScores[key] = levelMedals[key] = levelHeadshots[key] = levelKills[key] = 0;
        levelHeadshotRatio[key] = 0;
    }
}

// All five getters go through levelKey, so getFenshu(11) reads the entry of key 8.
int PlayLayer::getFenshu(int level) const { return lookup(levelScores, levelKey(level)); }
int PlayLayer::getXunzhang(int level) const { return lookup(levelMedals, levelKey(level)); }
int PlayLayer::getBaotouNum(int level) const { return lookup(levelHeadshots, levelKey(level)); }
int PlayLayer::getDieNum(int level) const { return lookup(levelKills, levelKey(level)); }
float PlayLayer::getBaotouPer(int level) const { return lookup(levelHeadshotRatio, levelKey(level)); }

// Overwrites what is held, even with lower figures; keeping the best is left to
// storeAttemptRecord. Levels that share key 8 replace each other's results.
void PlayLayer::setLevelRecord(int level, int score, int medals, int headshots, int kills, float ratio) {
    const int key = levelKey(level);
    levelScores[key] = score;
    levelMedals[key] = medals;
    levelHeadshots[key] = headshots;
    levelKills[key] = kills;
    levelHeadshotRatio[key] = ratio;
}

// ---------------------------------------------------------------- state

engine::ValueMap PlayLayer::battleState() const {
    // Builds a fresh map on each call and changes nothing in the battle. It reads the labels, tips
    // and lists directly, so init must have completed.
    engine::ValueMap b;
    b["visible"] = isVisible();
    b["level"] = levelNumber;
    b["loading"] = isLoadingVisible();
    b["dim"] = isDimVisible();
    b["paused"] = isStopShown();  // the pause overlay is up (as the gate reads it)
    b["health"] = attempt.playerHealth;
    b["score"] = attempt.score;
    b["bullets"] = attempt.bulletNum;
    b["gun"] = gunId;
    b["grenades"] = grenadeCount;
    b["airStrikes"] = airStrikeCount;
    b["wave"] = attempt.currentWave;
    // These two counts live in the layer, not in attempt, so assigning a fresh Attempt does not
    // reset them.
    b["dead"] = enemyDieNum;
    b["total"] = enemyTotalNum;
    b["pending"] = attempt.enemiesPending;
    b["view"] = attempt.viewPos;
    b["reloading"] = attempt.isReloading;
    b["grenadeInHand"] = attempt.grenadeInHand;
    b["frozen"] = battleFrozen;
    // Where a shot fired now would resolve (under a mouse or pad pointer, 87 points above a finger),
    // and whether the game shows the system cursor.
    b["aim"] = point(getAimPoint());
    b["cursor"] = engine::Cursor::isVisible();
    // Empty when no talk is up. The check also comes first on the next line, so the dialog is
    // asked only while it shows.
    b["talk"] = isTalkShown() ? engine::Value(talkDialog->getTalkKey()) : engine::Value();
    b["talkFading"] = isTalkShown() && talkDialog->isTextFading();
    // Tests the first character: panelShown gives "" while no end has come, which becomes an empty
    // value, and otherwise "win" or "lose".
    b["panel"] = *panelShown() ? engine::Value(std::string(panelShown())) : engine::Value();
    b["panelFilled"] = attempt.panelFilled;
    b["grenadeHintDue"] = attempt.grenadeHintDue;
    b["airStrikeHintDue"] = attempt.airStrikeHintDue;
    // The air-strike hand is looked up by its tag among the layer's children, where its presence
    // means it is up. The other tips exist throughout, so their visibility is read.
    b["tips"] = engine::ValueMap{
        {"aim", aimTip->isVisible()},
        {"buttons", sideButtonsTip->isVisible()},
        {"enemyGrenade", enemyGrenadeTip->isVisible()},
        {"airStrike", getChildByTag(kAirStrikeHandTag) != nullptr},
        {"holdOn", holdOnLabel->isVisible()},
        // A lifted finger now dismisses the tip that is up (tips 1 and 2 only when fully faded in).
        {"dismissable", isTipDismissable(aimTip.get()) || isTipDismissable(sideButtonsTip.get()) ||
                            isTipDismissable(enemyGrenadeTip.get())},
    };
    // Taken from the labels, not the counters, so it reports what the player sees. The two can
    // differ: setBulletNum changes the ammunition text but not bulletNum.
    b["hud"] = engine::ValueMap{
        {"ammo", ammoLabel->getString()},
        {"enemies", enemyCountLabel->getString()},
        {"score", hudScoreLabel->getString()},
        {"grenades", grenadeLabel->getString()},
        {"airStrikes", airStrikeLabel->getString()},
    };
    engine::ValueVector list;
    // Only listed enemies appear. One killed by the player has left the list when its death
    // starts, so dying enemies are not reported.
    for (const auto& enemy : *enemies) {
        list.push_back(engine::ValueMap{
            {"kind", enemy->getKind()},
            {"opening", enemy->getOpeningId()},
            {"health", enemy->getHealth()},
            {"exposed", enemy->getIsExposed()},
            {"standing", enemy->getIsStanding()},
            {"head", point(enemy->headAimPoint())},
            {"body", point(enemy->bodyAimPoint())},
        });
    }
    b["enemies"] = list;
    // Enemy grenades in flight, newest last: the centre of each (design points) and its scale, which
    // grows as it comes nearer.
    engine::ValueVector grenades;
    for (const auto& grenade : enemyGrenades->snapshot()) {
        const engine::Size size = grenade->getContentSize();
        // Converting the local centre takes in the grenade's scale and its parents' positions; its
        // own position would be relative to the parent only. A 60 x 40 picture has its local
        // centre at (30, 20).
        const engine::Vec2 at = grenade->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        grenades.push_back(engine::ValueMap{{"x", at.x}, {"y", at.y}, {"scale", grenade->getScale()}});
    }
    b["enemyGrenades"] = grenades;
    // The HUD buttons a touch would press (design points, lower-left corner and size): a player's
    // touch that begins in one aims nowhere.
    engine::ValueVector buttons;
    // While the menu is hidden the list stays empty, but the "buttons" key is still written below.
    if (buttonMenu && buttonMenu->isVisible()) {
        for (engine::Node* child : buttonMenu->getChildren()) {
            // Children that are not menu items are passed over, as are hidden and disabled items,
            // which a touch would not press.
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (!item || !item->isVisible() || !item->isEnabled()) continue;
            const engine::Rect r = item->rect();
            // The rectangle is in the menu's coordinates, so its corner is converted. A centred
            // button of 80 x 80 at (59, 60) is reported with its corner at (19, 20).
            const engine::Vec2 at = buttonMenu->convertToWorldSpace(r.origin);
            buttons.push_back(engine::ValueMap{{"x", at.x}, {"y", at.y}, {"w", r.size.width}, {"h", r.size.height}});
        }
    }
    b["buttons"] = buttons;
    return b;
}
