#include "battle/PlayLayer.h"

#include <cstdio>

#include "GameLayer.h"
#include "Res.h"

namespace {
constexpr int kBackdropZ = 0;
constexpr int kCrosshairZ = 3;
constexpr int kGunZ = 4;
constexpr int kInfoZ = 8;
constexpr int kExitZ = 13;
constexpr int kLoadingZ = 14;
constexpr uint8_t kVeilOpacity = 200;

engine::MenuItem* textItem(const char* text, engine::Vec2 position, engine::MenuItem::Callback cb) {
    engine::LabelTTF* normal = engine::LabelTTF::create(text, Res::font::s_default, 32);
    engine::LabelTTF* selected = engine::LabelTTF::create(text, Res::font::s_default, 32);
    if (!normal || !selected) return nullptr;
    selected->setColor(engine::Color3B(255, 216, 0));
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, std::move(cb));
    if (item) item->setPosition(position);
    return item;
}
struct CoverPiece {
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

// Resting frames of the guns, by gun id 1..4.
constexpr const char* kGunFrames[4] = {"shouqiang_kaihuo_1.png", "AK47_kaihuo1.png", "jujiqiang_kaihuo1.png",
                                       "jiatelin_kaihuo1.png"};
}  // namespace

PlayLayer* PlayLayer::create(GameLayer* owner) { return engine::createWith<PlayLayer>(owner); }

bool PlayLayer::init(GameLayer* owner) {
    if (!engine::Layer::init()) return false;
    gameLayer = owner;
    for (int key = 1; key <= 8; ++key) {
        levelScores[key] = levelMedals[key] = levelHeadshots[key] = levelKills[key] = 0;
        levelHeadshotRatio[key] = 0;
    }
    const engine::Size win = engine::Director::shared().getWinSize();
    creatTuceng();
    creatGun();
    crosshair = engine::Sprite::create("play/miaozhun.png");
    if (crosshair) {
        crosshair->setPosition(400, 240);
        addChild(crosshair, kCrosshairZ);
        if (engine::Sprite* dot = engine::Sprite::create("play/miaozhun_green.png")) {
            dot->setPosition(52, 153);
            crosshair->addChild(dot);
        }
    }
    infoLabel = engine::LabelTTF::create("", Res::font::s_default, 22);
    infoLabel->setPosition(win.width / 2, win.height - 24);
    addChild(infoLabel, kInfoZ);
    creatExitLayer();
    // Stands where the battle's loading screen will be; never shown yet.
    loadingLayer = engine::Layer::create();
    loadingLayer->setVisible(false);
    addChild(loadingLayer, kLoadingZ);

    if (gameLayer) gameLayer->addChild(this);
    setVisible(false);
    setGun(3);
    setShouleiNum(grenadeCount);
    setHongzaNum(airStrikeCount);
    creatGameDataInPlay();
    return true;
}

void PlayLayer::creatTuceng() {
    engine::RefPtr<engine::Sprite>* backdrops[3] = {&backdrop1, &backdrop2, &backdrop3};
    const char* pictures[3] = {"play/bg.jpg", "play/bg2.jpg", "play/bg3.jpg"};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* bg = engine::Sprite::create(pictures[i]);
        if (!bg) bg = engine::Sprite::create();
        bg->setPosition(400, 240);
        bg->setVisible(false);
        addChild(bg, kBackdropZ);
        *backdrops[i] = bg;
    }
    for (const CoverPiece& piece : kCover) {
        engine::Sprite* cover = engine::Sprite::create(piece.picture);
        if (!cover) continue;
        cover->setPosition(piece.x, piece.y);
        (*backdrops[piece.battlefield - 1])->addChild(cover, piece.z);
    }
}

void PlayLayer::creatGun() {
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* gun = engine::Sprite::createWithSpriteFrameName(kGunFrames[i]);
        if (!gun) continue;
        const engine::Size size = gun->getContentSize();
        gun->setPosition(800 - size.width / 2, size.height / 2 - 8);
        gun->setVisible(false);
        addChild(gun, kGunZ);
        gunSprites[i] = gun;
    }
}

engine::Sprite* PlayLayer::getBg() const {
    if (levelNumber == 1) return backdrop1.get();
    if (levelNumber > 7) return backdrop3.get();
    return backdrop2.get();
}

void PlayLayer::showBattlefield() {
    engine::Sprite* current = getBg();
    for (engine::Sprite* bg : {backdrop1.get(), backdrop2.get(), backdrop3.get()})
        if (bg) bg->setVisible(bg == current);
    for (int i = 0; i < 4; ++i)
        if (gunSprites[i]) gunSprites[i]->setVisible(i + 1 == gunId);
}

void PlayLayer::creatExitLayer() {
    const engine::Size win = engine::Director::shared().getWinSize();
    exitLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilOpacity), win.width, win.height);
    exitLayer->setVisible(false);
    addChild(exitLayer, kExitZ);
    std::vector<engine::MenuItem*> items;
    if (engine::MenuItem* resume = textItem("继续", {400, 280}, [this](engine::Ref* s) { onContinueSelected(s); }))
        items.push_back(resume);
    if (engine::MenuItem* back = textItem("返回", {400, 200}, [this](engine::Ref* s) { onBackSelected(s); }))
        items.push_back(back);
    exitMenu = engine::Menu::createWithArray(items);
    exitMenu->setPosition(0, 0);
    exitLayer->addChild(exitMenu);
}

void PlayLayer::creatGameDataInPlay() {
    auto& store = engine::UserDefault::shared();
    if (!store.getBoolForKey("XML_is_Have", false)) {
        store.setIntegerForKey("hongza", 0);
        store.setBoolForKey("XML_is_Have", true);
    }
    setHongzaNum(store.getIntegerForKey("hongza", 0));
}

void PlayLayer::showLayer(int level) {
    levelNumber = level;
    if (isStopShown()) hideStop();
    setVisible(true);
    showBattlefield();
    updateInfo();
}

void PlayLayer::hideLayer() {
    if (isStopShown()) hideStop();
    setVisible(false);
}

void PlayLayer::setGun(int gun) {
    gunId = gun;
    showBattlefield();
    updateInfo();
}

void PlayLayer::setShouleiNum(int n) {
    grenadeCount = n;
    updateInfo();
}

void PlayLayer::setHongzaNum(int n) { airStrikeCount = n; }

void PlayLayer::updateInfo() {
    if (!infoLabel) return;
    char text[96];
    std::snprintf(text, sizeof text, "level %d - gun %d - grenades %d", levelNumber, gunId, grenadeCount);
    infoLabel->setString(text);
}

const std::string& PlayLayer::getInfoText() const {
    static const std::string empty;
    return infoLabel ? infoLabel->getString() : empty;
}

void PlayLayer::showStop() {
    if (isStopShown()) return;
    kezPauseLayer(this);
    exitLayer->setVisible(true);
}

void PlayLayer::hideStop() {
    exitLayer->setVisible(false);
    kezResumeLayer(this);
}

bool PlayLayer::isStopShown() const { return exitLayer && exitLayer->isVisible(); }

void PlayLayer::onContinueSelected(engine::Ref*) { hideStop(); }

void PlayLayer::onBackSelected(engine::Ref*) {
    hideStop();
    if (gameLayer) gameLayer->goTaskLayer(levelNumber);
}

bool PlayLayer::ccTouchBeganPlay(engine::Touch*) { return true; }
void PlayLayer::ccTouchMovedPlay(engine::Touch*) {}
void PlayLayer::ccTouchEndedPlay(engine::Touch*) {}

namespace {
template <class Map>
auto lookup(const Map& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

int PlayLayer::getFenshu(int level) const { return lookup(levelScores, levelKey(level)); }
int PlayLayer::getXunzhang(int level) const { return lookup(levelMedals, levelKey(level)); }
int PlayLayer::getBaotouNum(int level) const { return lookup(levelHeadshots, levelKey(level)); }
int PlayLayer::getDieNum(int level) const { return lookup(levelKills, levelKey(level)); }
float PlayLayer::getBaotouPer(int level) const { return lookup(levelHeadshotRatio, levelKey(level)); }

void PlayLayer::setLevelRecord(int level, int score, int medals, int headshots, int kills, float ratio) {
    const int key = levelKey(level);
    levelScores[key] = score;
    levelMedals[key] = medals;
    levelHeadshots[key] = headshots;
    levelKills[key] = kills;
    levelHeadshotRatio[key] = ratio;
}

void PlayLayer::kezPauseLayer(engine::Node* node) {
    if (!node) return;
    engine::AudioEngine::shared().pauseAllEffects();
    node->pauseSchedulerAndActions();
    const std::vector<engine::Node*> children = node->getChildren();  // a copy: safe against change
    for (engine::Node* child : children) kezPauseLayer(child);
}

void PlayLayer::kezResumeLayer(engine::Node* node) {
    if (!node) return;
    engine::AudioEngine::shared().resumeAllEffects();
    node->resumeSchedulerAndActions();
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) kezResumeLayer(child);
}

bool PlayLayer::isLoadingVisible() const { return loadingLayer && loadingLayer->isVisible(); }
