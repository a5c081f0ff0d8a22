/*
 * Runs the battle layer's visible state: the info line, the stop overlay, the stock counts and the
 * per-level records. The layer is built once, hidden, and showLayer brings it up for a level;
 * hideLayer puts it away without destroying it. The stop overlay's visibility is itself the flag
 * for a stopped battle, so showStop and hideStop change it together with freezing or thawing the
 * whole node tree. Records live in maps filled by setLevelRecord and read through the getters, all
 * by way of levelKey.
 */
#include "PlayLayer.h"

#include <cstdio>

#include "GameLayer.h"
#include "Res.h"

namespace {
// Higher values draw on top: the exit veil (13) covers the info line (8), and the loading layer
// (14) would cover both.
constexpr int kBackdropZ = 0;
constexpr int kInfoZ = 8;
constexpr int kExitZ = 13;
constexpr int kLoadingZ = 14;
constexpr uint8_t kVeilOpacity = 200;

engine::MenuItem* textItem(const char* text, engine::Vec2 position, engine::MenuItem::Callback cb) {
    engine::LabelTTF* normal = engine::LabelTTF::create(text, Res::font::s_default, 32);
    engine::LabelTTF* selected = engine::LabelTTF::create(text, Res::font::s_default, 32);
    // A menu item needs both labels, so a failure of either gives null, which the caller has to
    // check.
    if (!normal || !selected) return nullptr;
    selected->setColor(engine::Color3B(255, 216, 0));
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, std::move(cb));
    if (item) item->setPosition(position);
    return item;
}
}  // namespace

PlayLayer* PlayLayer::create(GameLayer* owner) { return engine::createWith<PlayLayer>(owner); }

bool PlayLayer::init(GameLayer* owner) {
    if (!engine::Layer::init()) return false;
    gameLayer = owner;
    // Levels 1 to 8 start with zero records; a key outside that range is simply absent until
    // setLevelRecord writes it.
    for (int key = 1; key <= 8; ++key) {
        levelScores[key] = levelMedals[key] = levelHeadshots[key] = levelKills[key] = 0;
        levelHeadshotRatio[key] = 0;
    }
    const engine::Size win = engine::Director::shared().getWinSize();
    backdrop = engine::LayerColor::create(engine::Color4B(46, 58, 40, 255), win.width, win.height);
    addChild(backdrop, kBackdropZ);
    infoLabel = engine::LabelTTF::create("", Res::font::s_default, 28);
    infoLabel->setPosition(win.width / 2, win.height / 2);
    addChild(infoLabel, kInfoZ);
    creatExitLayer();
    // Stands where the battle's loading screen will be; never shown yet.
    loadingLayer = engine::Layer::create();
    loadingLayer->setVisible(false);
    addChild(loadingLayer, kLoadingZ);

    // The layer attaches itself to its owner, so the caller must not add it a second time.
    if (gameLayer) gameLayer->addChild(this);
    setVisible(false);
    setGun(3);
    setShouleiNum(grenadeCount);
    setHongzaNum(airStrikeCount);
    // Comes after the setters above because the stored air strike count has to replace the field's
    // initial one.
    creatGameDataInPlay();
    return true;
}

void PlayLayer::creatExitLayer() {
    const engine::Size win = engine::Director::shared().getWinSize();
    // Opacity 200 of 255 leaves the battle faintly visible, about 78 percent covered.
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
    // The flag marks a store that has been set up: the first run writes a count of 0, later runs
    // keep what they find.
    if (!store.getBoolForKey("XML_is_Have", false)) {
        store.setIntegerForKey("hongza", 0);
        store.setBoolForKey("XML_is_Have", true);
    }
    setHongzaNum(store.getIntegerForKey("hongza", 0));
}

void PlayLayer::showLayer(int level) {
    levelNumber = level;
    // Leaving the overlay up would start the new level with its schedulers and actions still
    // paused.
    if (isStopShown()) hideStop();
    setVisible(true);
    updateInfo();
}

void PlayLayer::hideLayer() {
    if (isStopShown()) hideStop();
    setVisible(false);
}

void PlayLayer::setGun(int gun) {
    gunId = gun;
    updateInfo();
}

void PlayLayer::setShouleiNum(int n) {
    grenadeCount = n;
    updateInfo();
}

// The info line does not show air strikes, so unlike the two setters above this one has no text to
// refresh.
void PlayLayer::setHongzaNum(int n) { airStrikeCount = n; }

void PlayLayer::updateInfo() {
    if (!infoLabel) return;
    char text[96];
    // Fits with room to spare: 25 fixed characters and three 32-bit numbers of at most 11 each
    // make 58, plus the terminator.
    std::snprintf(text, sizeof text, "level %d - gun %d - grenades %d", levelNumber, gunId, grenadeCount);
    infoLabel->setString(text);
}

const std::string& PlayLayer::getInfoText() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no label.
    static const std::string empty;
    return infoLabel ? infoLabel->getString() : empty;
}

void PlayLayer::showStop() {
    // A repeated call changes nothing, so the tree is frozen once per stop.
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
    // Thaws the battle before leaving, so that the layer is not hidden with its nodes and the
    // sound effects still paused.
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
    // A missing key reads as zero and is not inserted, which keeps the getters const.
    return it == m.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

int PlayLayer::getFenshu(int level) const { return lookup(levelScores, levelKey(level)); }
int PlayLayer::getXunzhang(int level) const { return lookup(levelMedals, levelKey(level)); }
int PlayLayer::getBaotouNum(int level) const { return lookup(levelHeadshots, levelKey(level)); }
int PlayLayer::getDieNum(int level) const { return lookup(levelKills, levelKey(level)); }
float PlayLayer::getBaotouPer(int level) const { return lookup(levelHeadshotRatio, levelKey(level)); }

void PlayLayer::setLevelRecord(int level, int score, int medals, int headshots, int kills, float ratio) {
    // Uses the same key mapping as the getters, so they find what is written here. Existing values
    // are replaced even when they are better.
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

// Walks the tree as kezPauseLayer does but keeps no memory of earlier states: a node that was
// paused before the stop runs again too.
void PlayLayer::kezResumeLayer(engine::Node* node) {
    if (!node) return;
    engine::AudioEngine::shared().resumeAllEffects();
    node->resumeSchedulerAndActions();
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) kezResumeLayer(child);
}

bool PlayLayer::isLoadingVisible() const { return loadingLayer && loadingLayer->isVisible(); }
