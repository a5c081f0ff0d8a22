#include "app/GameLayer.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HostCalls.h"
#include "app/LoadingLayer.h"
#include "app/Language.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "app/ScreenPictures.h"
#include "battle/PlayLayer.h"
#include "battle/rules/Levels.h"
#include "battle/TextPlist.h"
#include "records/GameMap.h"
#include "records/Progress.h"
#include "records/Task.h"
#include "records/Weapon.h"
#include "screens/AchievementLayer.h"
#include "screens/AlertLayer.h"
#include "screens/BaseUILayer.h"
#include "screens/HelpLayer.h"
#include "screens/MapLayer.h"
#include "screens/OptionsLayer.h"
#include "screens/StartLayer.h"
#include "screens/TaskLayer.h"
#include "screens/WeaponsLayer.h"

namespace {

GameLayer* gShared = nullptr;
std::atomic<bool> gBuilt{false};
// The thread that loaded the game; a root layer's init or the launch moves it to their thread.
std::thread::id gMainThread = std::this_thread::get_id();

// Event codes sent to the host (dateRec).
enum Record {
    kRecWeaponsButton = 1,
    kRecSecondMapBattle = 23,
    kRecAchievementsButton = 30,
    kRecExitConfirmed = 41,
    kRecLevel1FromMenu = 42,
    kRecRootInit = 47,
    kRecGameBuilt = 48,
    kRecStartButton = 57,
    kRecVideo3Over = 58,
};

// The text file's keys of the notice that this run's progress is not kept, by its cause, with the
// cause's name in the trace.
struct SaveNotice {
    engine::UserDefault::SaveProblem problem;
    int textKey;
    const char* cause;
};
constexpr SaveNotice kSaveNotices[] = {
    {engine::UserDefault::SaveProblem::InUse, 1060, "in_use"},
    {engine::UserDefault::SaveProblem::Unreadable, 1061, "unreadable"},
    {engine::UserDefault::SaveProblem::Unwritable, 1062, "unwritable"},
};

constexpr int kStartTag = BaseUILayer::kStartTag;
constexpr int kMapTag = BaseUILayer::kMapTag;
constexpr int kTaskTag = BaseUILayer::kTaskTag;
constexpr int kWeaponsTag = BaseUILayer::kWeaponsTag;
constexpr int kAchievementTag = BaseUILayer::kAchievementTag;
constexpr int kHelpTag = BaseUILayer::kHelpTag;
constexpr int kOptionsTag = BaseUILayer::kOptionsTag;
// entryMode
constexpr int kThroughTask = 1;
constexpr int kThroughSecondMap = 2;

constexpr const char* kAtlases[] = {
    "play/shenghuaRed.png", "frames/gunHuoAll.png",     "frames/shouleiframe_ss.png",
    "frames/pe2_ss.png",    "frames/allHuo.png",        "frames/p3_s.png",
    "frames/p4_s.png",      "frames/p1_s.png",          "frames/tipsHand.png",
    "frames/greenAll.png",  "frames/greenGuangAll.png", "frames/bloodblood.png",
    "frames/dandandao.png", "frames/danloading.png",    "frames/gunframes.png",
};

// Under "sound/", extension ".mp3", in the order they are loaded.
// clang-format off
constexpr const char* kEffects[] = {
    "ak", "akhuandan", "back", "baotou", "button", "die_body",
    "direnShoot_1", "direnShoot_2", "direnShoot_3", "direnShoot_4", "direnShoot_5",
    "green_paoxiao", "Headshot_BL", "heartbeat", "jiatelin", "jiatelinhuandan", "jujiqiang",
    "jujiqianghuandan", "kongxi", "logo", "loss", "meizidan",
    "MultiKill_2_BL", "MultiKill_3_BL", "MultiKill_4_BL", "MultiKill_5_BL", "MultiKill_6_BL",
    "MultiKill_7_BL", "MultiKill_8_BL",
    "red_paoxiao", "shenghuar_bg", "shenghuar_gongji", "shenghuaren_die", "shenghuaren_huxi",
    "shenghuaren_luodi", "shenghuaren_zhongdan", "shoulei", "siwang1", "siwang2", "siwang3", "siwang4",
    "talk", "wanjia_chuanxi", "wanjia_die", "wanjiazhongdan", "win", "women_die1", "women_die2",
    "women_die3", "zunlunhuandan", "zuolun",
};
// clang-format on
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == 51);

// The state snapshot of the runner's `state` action.
engine::ValueMap gameState() {
    engine::ValueMap state;
    GameLayer* root = GameLayer::existingGameLayer();
    state["screen"] = root ? root->screenName(root->getCurrentScreen()) : "none";
    state["language"] = Language::current();
    const char* message = AlertLayer::activeMessage();
    state["alert"] = message ? engine::Value(message) : engine::Value();
    state["settings"] = engine::UserDefault::shared().allValues();
    PlayLayer* battle = root ? root->getBattleLayer() : nullptr;
    // What a touch reaches: a dialog's buttons while one is up, else the current screen's items,
    // else the battle's.
    BaseUILayer* screen = root ? root->getCurrentScreen() : nullptr;
    if (std::optional<engine::ValueVector> buttons = AlertLayer::activeButtons())
        state["menu"] = *buttons;
    else if (screen)
        state["menu"] = screen->touchableItems();
    else
        state["menu"] = battle && battle->isVisible() ? battle->touchableItems() : engine::ValueVector{};
    // The battle builds its own part.
    state["battle"] = battle ? battle->battleState() : engine::ValueMap{{"visible", false}, {"level", 0}};
    return state;
}

}  // namespace

const GameLayer::ScreenKind GameLayer::kScreens[GameLayer::kScreenCount] = {
    {kStartTag, "start", []() -> BaseUILayer* { return StartLayer::create(); }, &GameLayer::onStartLayerEvent},
    {kMapTag, "map", []() -> BaseUILayer* { return MapLayer::create(); }, &GameLayer::onMapLayerEvent},
    {kTaskTag, "task", []() -> BaseUILayer* { return TaskLayer::create(0); }, &GameLayer::onTaskLayerEvent},
    {kWeaponsTag, "weapons", []() -> BaseUILayer* { return WeaponsLayer::create(); }, &GameLayer::onWeaponsLayerEvent},
    {kAchievementTag, "achievements", []() -> BaseUILayer* { return AchievementLayer::create(); },
     &GameLayer::onAchievementLayerEvent},
    {kHelpTag, "help", []() -> BaseUILayer* { return HelpLayer::create(); }, &GameLayer::onHelpLayerEvent},
    {kOptionsTag, "options", []() -> BaseUILayer* { return OptionsLayer::create(); },
     &GameLayer::onOptionsLayerEvent},
};

// ---------------------------------------------------------------- lifetime

engine::Scene* GameLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameLayer* layer = create()) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create() { return engine::createWith<GameLayer>(); }

GameLayer::~GameLayer() {
    if (gShared == this) {
        gShared = nullptr;
        gBuilt = false;
    }
}

GameLayer* GameLayer::sharedGameLayer() {
    if (!gShared && isMainThread()) create();  // init makes it the shared layer; the pool keeps it to frame end
    return gShared;
}

GameLayer* GameLayer::existingGameLayer() { return gShared; }
bool GameLayer::isGameBuilt() { return gBuilt.load(); }
bool GameLayer::isMainThread() { return std::this_thread::get_id() == gMainThread; }
void GameLayer::setMainThread() { gMainThread = std::this_thread::get_id(); }

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    setMainThread();
    dateRec(kRecRootInit, -1);
    initGameData();

    if (gShared != this) gBuilt = false;
    gShared = this;
    chosenLevel = -1;
    entryMode = -1;
    weaponsFromBattle = false;
    for (const ScreenKind& kind : kScreens) screenHandlers[kind.tag] = kind.handler;

    if (LoadingLayer* loading = LoadingLayer::create()) {
        loading->setAnchorPoint(engine::Vec2(0, 0));
        loading->setPosition(0, 0);
        addChild(loading, kLoadingZOrder, kLoadingTag);
    }
    // The decoders start with the first step, once the loading picture is on screen.
    scheduleOnce(
        "prefetchGame", [this](float) { prefetchGame(); }, 0);
    scheduleOnce(
        "creatGame", [this](float dt) { creatGame(dt); }, 0.1f);
    engine::trace::setStateProvider(gameState);
    scheduleUpdate();
    return true;
}

void GameLayer::initGameData() {
    const auto& store = engine::UserDefault::shared();
    MyApp* app = MyApp::sharedInstance();
    app->setMusicEnabled(store.getBoolForKey(MyApp::Config::music, true));
    app->setSoundEnabled(store.getBoolForKey(MyApp::Config::sound, true));
    app->setStoredAimMode(MyApp::aimModeFromSetting(store.getIntegerForKey(MyApp::Config::aimMode, 0)));
    app->setMusicVolume(store.getIntegerForKey(MyApp::Config::musicVolume, MyApp::kMaxVolume));
    app->setEffectsVolume(store.getIntegerForKey(MyApp::Config::effectsVolume, MyApp::kMaxVolume));
    Language::use(Language::startLanguage());
}

void GameLayer::switchLanguage(const std::string& code) {
    if (!Language::known(code)) return;
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setStringForKey(Language::kStoredKey, code);
    store.flushInBackground();
    if (code == Language::current()) return;
    Language::use(code);
    for (const auto& screen : screens)
        if (screen) screen->languageChanged();
    if (battleLayer) battleLayer->languageChanged();
    battle::trace::language(code);
}

void GameLayer::loadFramesTexture(const char* path) {
    if (!path) return;
    std::string stem(path, strnlen(path, 199));
    stem = stem.substr(0, stem.find('.'));
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(stem + ".plist", stem + ".png");
}

// The pictures and sounds the start screen and the screens one step from it need start decoding on
// the engine's loading pool now, behind the loading picture; creatGame takes them as it builds.
void GameLayer::prefetchGame() {
    // What the start screen and the screens one step from it draw; the loading picture stays while it shows.
    std::vector<std::string> pictures = picturesInReach(kStartTag);
    pictures.emplace_back(Res::background::s_loading);
    engine::TextureCache::shared().setWanted(pictures);
    engine::AudioEngine::shared().prefetchEffects(ScreenSounds::menu());
}

void GameLayer::creatGame(float) {
    removeChildByTag(kLoadingTag, true);
    // The loading picture is shown once: its texture goes with the layer.
    engine::TextureCache::shared().removeTextureForKey(Res::background::s_loading);
    for (const char* atlas : kAtlases) loadFramesTexture(atlas);
    auto& audio = engine::AudioEngine::shared();
    audio.preloadBackgroundMusic(Res::sound::s_playBg);
    audio.preloadBackgroundMusic(Res::sound::s_main);
    for (const char* effect : kEffects) audio.preloadEffect(std::string("sound/") + effect + ".mp3");

    battleLayer = PlayLayer::create(this);  // adds itself, hidden

    if (BaseUILayer* start = getScreen(kStartTag)) {
        start->setVisible(true);
        setCurrentScreen(start);
    } else {
        engine::log("GameLayer: the start screen could not be built");
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    engine::InputDispatcher::shared().addDelegate(this);
    MyApp::sharedInstance()->playMusic(Res::sound::s_main, true);
    dateRec(kRecGameBuilt, -1);
    gBuilt = true;
}

// ---------------------------------------------------------------- screens

void GameLayer::adoptScreen(BaseUILayer* screen, int tag) {
    screen->setAnchorPoint(engine::Vec2(0, 0));
    screen->setPosition(0, 0);
    screen->setEventListener(this);
    screen->setHeldRecords([this](int level) { return heldRecord(level); });
    screen->setTag(tag);
    // Hidden until a transition brings it in.
    screen->setVisible(false);
    addChild(screen);
}

BaseUILayer* GameLayer::getScreen(int tag) {
    if (tag < 0 || tag >= kScreenCount) return nullptr;
    if (!screens[tag]) {
        for (const ScreenKind& kind : kScreens)
            if (kind.tag == tag) screens[tag] = kind.make();
        if (screens[tag]) adoptScreen(screens[tag], tag);
    }
    return screens[tag];
}

BaseUILayer* GameLayer::getScreenIfCreated(int tag) const {
    return tag >= 0 && tag < kScreenCount ? screens[tag].get() : nullptr;
}

StartLayer* GameLayer::getStartLayer() const { return static_cast<StartLayer*>(getScreenIfCreated(kStartTag)); }
MapLayer* GameLayer::getMapLayer() { return static_cast<MapLayer*>(getScreen(kMapTag)); }
TaskLayer* GameLayer::getTaskLayer() { return static_cast<TaskLayer*>(getScreen(kTaskTag)); }
WeaponsLayer* GameLayer::getWeaponsLayer() { return static_cast<WeaponsLayer*>(getScreen(kWeaponsTag)); }
AchievementLayer* GameLayer::getAchievementLayer() {
    return static_cast<AchievementLayer*>(getScreen(kAchievementTag));
}
HelpLayer* GameLayer::getHelpLayer() { return static_cast<HelpLayer*>(getScreen(kHelpTag)); }

const char* GameLayer::screenName(const BaseUILayer* screen) const {
    for (const ScreenKind& kind : kScreens)
        if (screen && screen == screens[kind.tag].get()) return kind.name;
    return "none";
}

void GameLayer::setCurrentScreen(BaseUILayer* screen) {
    if (screen == currentScreen.get()) return;
    engine::RefPtr<BaseUILayer> old = currentScreen;
    currentScreen = screen;
    // The old screen will not hear the end of the touches it follows: tell it they are over.
    cancelScreenTouches(old);
    engine::trace::emit("screen", {{"name", screenName(screen)}});
    updateResidency();
    if (screen && screen == screens[kStartTag].get()) showSaveAlertOnce();
}

void GameLayer::showSaveAlertOnce() {
    if (saveAlertShown || !currentScreen) return;
    const engine::UserDefault::SaveProblem problem = engine::UserDefault::shared().saveProblem();
    for (const SaveNotice& notice : kSaveNotices) {
        if (notice.problem != problem) continue;
        saveAlertShown = true;
        battle::trace::saveAlert(notice.cause);
        const std::string message = getStringInPlist(notice.textKey);
        AlertLayer::Builder builder;
        builder.setPositiveButton(true).setMessage(message.c_str());
        if (AlertLayer* alert = builder.show(currentScreen)) {
            alert->setEventListener(this);
            saveAlert = alert;
            // The dialog takes every touch from now on; a press the screen is following ends here.
            cancelScreenTouches(currentScreen);
        }
        return;
    }
}

// ---------------------------------------------------------------- pictures in memory

std::vector<std::string> GameLayer::picturesInReach(int tag) const {
    using namespace ScreenPictures;
    std::vector<std::string> out;
    auto take = [&out](const std::vector<std::string>& list) { out.insert(out.end(), list.begin(), list.end()); };
    const int battleLevel = battleLayer ? battleLayer->getLevelNumber() : 0;
    // The battle's count runs ahead of the stored one within a press, and the stored one is the count
    // a level starts with.
    const bool grenades = grenadeStock() > 0 || (battleLayer && battleLayer->getShouleiNum() > 0);
    auto battleOf = [grenades](int level) { return ScreenPictures::battle(battle::battlefieldOf(level), grenades); };
    if (tag < 0) {  // the battle: its loading screen comes back on a replay
        take(battleOf(battleLevel > 0 ? battleLevel : chosenLevel));
        return out;
    }
    take(menu(tag));
    switch (tag) {
    case kStartTag:
        for (int next : {kMapTag, kWeaponsTag, kAchievementTag, kHelpTag, kOptionsTag}) take(menu(next));
        // A first run goes from the start button straight into level 1.
        if (Task* second = Task::getTask(Task::kTask2); !second || second->isLocked()) take(loading(1));
        break;
    case kMapTag:
        for (int next : {kStartTag, kTaskTag, kWeaponsTag}) take(menu(next));
        break;
    case kTaskTag:
        for (int next : {kMapTag, kWeaponsTag}) take(menu(next));
        take(loading(battle::battlefieldOf(1)));
        take(loading(battle::battlefieldOf(2)));
        break;
    case kWeaponsTag:
        if (previousScreen) {
            take(menu(previousScreen->getTag()));
            take(loading(entryMode == kThroughSecondMap ? 3 : battle::battlefieldOf(chosenLevel)));
        } else if (battleLevel > 0) {
            take(battleOf(battleLevel));  // opened from a battle, which it goes back to
        }
        break;
    case kAchievementTag:
    case kHelpTag:
    case kOptionsTag: take(menu(kStartTag)); break;
    default: break;
    }
    return out;
}

void GameLayer::updateResidency() {
    engine::TextureCache::shared().setWanted(picturesInReach(currentScreen ? currentScreen->getTag() : -1));
    // Going into a battle: its sounds; the menus' two are among them.
    if (!currentScreen) engine::AudioEngine::shared().prefetchEffects(ScreenSounds::battle(battleGun()));
}

void GameLayer::battleNeedsChanged() {
    if (!currentScreen && battleVisible()) updateResidency();
}

int GameLayer::battleGun() const {
    if (!battleLayer) return equippedGun();
    // Under the loading screen a level that forces its gun takes that one up when it starts.
    if (battleLayer->isLoadingVisible())
        if (const int forced = battle::levelSetup(battleLayer->getLevelNumber()).forcedGun) return forced;
    return battleLayer->getGun();
}

void GameLayer::cancelScreenTouches(BaseUILayer* screen) {
    std::vector<engine::RefPtr<engine::Touch>> stranded;
    stranded.swap(screenTouches);
    if (screen)
        for (const auto& touch : stranded) screen->onTouchCancelled(touch);
}

bool GameLayer::isScreenTouch(const engine::Touch* touch) const {
    for (const auto& t : screenTouches)
        if (t.get() == touch) return true;
    return false;
}

void GameLayer::forgetScreenTouch(engine::Touch* touch) {
    for (auto it = screenTouches.begin(); it != screenTouches.end(); ++it)
        if (it->get() == touch) {
            screenTouches.erase(it);
            return;
        }
}

void GameLayer::forward(BaseUILayer* from, BaseUILayer* to) {
    if (from) from->leftOutSceen();
    if (to) to->leftInScreen();
    previousScreen = from;
    setCurrentScreen(to);
}

void GameLayer::backward(BaseUILayer* from, BaseUILayer* to) {
    if (from) from->rightOutScreen();
    if (to) to->rightInScreen();
    previousScreen = from;
    setCurrentScreen(to);
}

// ---------------------------------------------------------------- events

void GameLayer::onEvent(void* sender, int type, int code, void* data) {
    if (sender && saveAlert && sender == static_cast<void*>(saveAlert.get())) {
        saveAlert = nullptr;
        return;
    }
    if (sender && exitAlert && sender == static_cast<void*>(exitAlert.get())) {
        exitAlert = nullptr;
        if (code == AlertLayer::kPositive) {
            menuCloseCallback(nullptr);
            dateRec(kRecExitConfirmed, -1);
        }
        return;
    }
    // A press that began before the exit confirmation came up and ends under it does nothing.
    if (exitAlert) return;
    if (type < 0 || type >= int(std::size(screenHandlers))) return;
    const Handler handler = screenHandlers[type];
    if (handler) (this->*handler)(code, data);
}

void GameLayer::onStartLayerEvent(int code, void*) {
    switch (code) {
    case StartLayer::kStart: {
        dateRec(kRecStartButton, -1);
        Task* second = Task::getTask(Task::kTask2);
        if (second && second->isLocked()) {
            // First run: straight into level 1.
            entryMode = kThroughTask;
            chosenLevel = 1;
            BaseUILayer* start = getScreenIfCreated(kStartTag);
            if (start) start->leftOutSceen();
            dateRec(kRecLevel1FromMenu, -1);
            if (battleLayer) battleLayer->showLayer(1);
            previousScreen = start;
            setCurrentScreen(nullptr);
        } else {
            forward(getScreenIfCreated(kStartTag), getMapLayer());
        }
        break;
    }
    case StartLayer::kWeapons:
        dateRec(kRecWeaponsButton, -1);
        if (WeaponsLayer* weapons = getWeaponsLayer()) weapons->setStartBattleVisible(false);
        forward(getScreenIfCreated(kStartTag), getWeaponsLayer());
        break;
    case StartLayer::kAchievements:
        dateRec(kRecAchievementsButton, -1);
        forward(getScreenIfCreated(kStartTag), getAchievementLayer());
        break;
    case StartLayer::kHelp: forward(getScreenIfCreated(kStartTag), getHelpLayer()); break;
    case StartLayer::kOptions: forward(getScreenIfCreated(kStartTag), getScreen(kOptionsTag)); break;
    default: break;
    }
}

void GameLayer::onMapLayerEvent(int code, void* data) {
    switch (code) {
    case MapLayer::kBack: backward(getScreenIfCreated(kMapTag), getScreenIfCreated(kStartTag)); break;
    // A tap on the first map's tile.
    case MapLayer::kMapTile0: {
        entryMode = kThroughTask;
        GameMap* map = static_cast<GameMap*>(data);
        engine::RefArray<Task>* tasks = map ? map->getTasks() : nullptr;
        if (TaskLayer* task = getTaskLayer()) task->setMapTasks(tasks ? tasks : engine::RefArray<Task>::create());
        forward(getScreenIfCreated(kMapTag), getTaskLayer());
        break;
    }
    // A tap on the second map's tile.
    case MapLayer::kMapTile1:
        entryMode = kThroughSecondMap;
        if (WeaponsLayer* weapons = getWeaponsLayer()) weapons->setStartBattleVisible(true);
        forward(getScreenIfCreated(kMapTag), getWeaponsLayer());
        break;
    default: break;
    }
}

void GameLayer::onTaskLayerEvent(int code, void* data) {
    BaseUILayer* tasks = getScreenIfCreated(kTaskTag);
    if (code == TaskLayer::kBack) {
        backward(tasks, getMapLayer());
        return;
    }
    if (code != TaskLayer::kTaskChosen || !data) return;
    const int type = *static_cast<int*>(data);
    chosenLevel = type;
    entryMode = kThroughTask;
    if (type >= 1 && type <= 3) {
        // The first three levels force their gun; no weapons screen on the way.
        if (tasks) tasks->setVisible(false);
        if (type == 1) dateRec(kRecLevel1FromMenu, -1);
        if (battleLayer) battleLayer->showLayer(type);
        previousScreen = tasks;
        setCurrentScreen(nullptr);
    } else {
        if (WeaponsLayer* weapons = getWeaponsLayer()) weapons->setStartBattleVisible(true);
        forward(tasks, getWeaponsLayer());
    }
}

void GameLayer::onWeaponsLayerEvent(int code, void*) {
    WeaponsLayer* weapons = getWeaponsLayer();
    if (!weapons) return;
    if (code == WeaponsLayer::kBack) {
        if (!previousScreen) {
            // Opened from a battle: back into it.
            weaponsFromBattle = false;
            weapons->setVisible(false);
            gotoPlayWithGun(Weapon::getEquipedWeapon() + 1);
            previousScreen = weapons;
            setCurrentScreen(nullptr);
        } else {
            backward(weapons, previousScreen);
        }
        return;
    }
    if (code != WeaponsLayer::kStartBattle) return;
    weapons->leftOutSceen();
    previousScreen = weapons;
    if (weaponsFromBattle) {
        gotoPlayWithGun(Weapon::getEquipedWeapon() + 1);
        weaponsFromBattle = false;
        setCurrentScreen(nullptr);
        return;
    }
    if (entryMode == kThroughTask) {
        if (battleLayer) battleLayer->showLayer(chosenLevel);
    } else if (entryMode == kThroughSecondMap) {
        // The battle (level 11) starts when video 3 has ended.
        dateRec(kRecSecondMapBattle, -1);
        playVideo(3);
    }
    if (battleLayer) {
        battleLayer->setGun(equippedGun());
        battleLayer->setShouleiNum(grenadeStock());
    }
    setCurrentScreen(nullptr);
}

void GameLayer::onAchievementLayerEvent(int code, void*) {
    if (code == AchievementLayer::kBack) backward(getScreenIfCreated(kAchievementTag), getScreenIfCreated(kStartTag));
}

void GameLayer::onHelpLayerEvent(int code, void*) {
    if (code == HelpLayer::kBack) backward(getScreenIfCreated(kHelpTag), getScreenIfCreated(kStartTag));
}

void GameLayer::onOptionsLayerEvent(int code, void* data) {
    if (code == OptionsLayer::kBack)
        backward(getScreenIfCreated(kOptionsTag), getScreenIfCreated(kStartTag));
    else if (code == OptionsLayer::kResetProgress)
        resetProgress();
    else if (code == OptionsLayer::kSwitchLanguage && data)
        switchLanguage(*static_cast<const std::string*>(data));
}

void GameLayer::resetProgress() {
    // What this run holds first: the exit writes the battle's results and air strikes back.
    if (battleLayer) {
        battleLayer->initMapFenshuXun();
        battleLayer->setHongzaNum(0);
    }
    // The screens that keep weapon, task and map objects are built again from the store when next used.
    for (int tag : {kMapTag, kTaskTag, kWeaponsTag, kAchievementTag})
        if (screens[tag]) {
            if (previousScreen.get() == screens[tag].get()) previousScreen = nullptr;
            removeChild(screens[tag], true);
            screens[tag] = nullptr;
        }
    chosenLevel = -1;
    entryMode = -1;
    weaponsFromBattle = false;
    progress::clearStored();
    battle::trace::progressReset();
}

// ---------------------------------------------------------------- battle

int GameLayer::equippedGun() {
    // Only a gun can be the battle's gun; a stored grenade flag (edited by hand) counts as none.
    const int equipped = Weapon::getEquipedWeapon();
    return equipped >= 0 && equipped <= 3 ? equipped + 1 : 1;
}

int GameLayer::grenadeStock() { return Weapon::getGrenade()->getRemainNum(); }

bool GameLayer::battleVisible() const { return battleLayer && battleLayer->isVisible(); }

void GameLayer::playMainMusic() {
    MyApp* app = MyApp::sharedInstance();
    app->stopMusic(false);
    app->playMusic(Res::sound::s_main, true);
}

void GameLayer::unlockSecondMap() {
    if (GameMap* second = GameMap::getGameMap(GameMap::kMap1)) {
        second->setLocked(false);
        second->save();
    }
}

void GameLayer::gotoPlayWithGun(int gun) {
    if (!battleLayer) return;
    if (gun >= 1 && gun <= 4) battleLayer->setGun(gun);
    battleLayer->setShouleiNum(grenadeStock());
    battleLayer->setVisible(true);
}

void GameLayer::goTaskLayer(int level) {
    if (battleLayer) battleLayer->hideLayer();
    if (TaskLayer* task = getTaskLayer()) {
        task->setMapTasks(GameMap::mapTasks(GameMap::kMap0));
        task->leftInScreen();
    }
    playMainMusic();
    setCurrentScreen(getScreenIfCreated(kTaskTag));
    previousScreen = nullptr;
    if (level >= 3) unlockSecondMap();
}

void GameLayer::goOnToWeaponsLayer(int nextLevel) {
    MyApp::sharedInstance()->playMusic(Res::sound::s_main, true);
    if (battleLayer) battleLayer->hideLayer();
    entryMode = kThroughTask;
    chosenLevel = nextLevel;
    if (!getScreenIfCreated(kTaskTag)) {
        // Levels 1 to 3 may all have been started from the start screen: Back must still find the tasks.
        if (TaskLayer* task = getTaskLayer()) task->setMapTasks(GameMap::mapTasks(GameMap::kMap0));
    }
    if (WeaponsLayer* weapons = getWeaponsLayer()) {
        weapons->setStartBattleVisible(true);
        weapons->leftInScreen();
    }
    previousScreen = getScreenIfCreated(kTaskTag);
    setCurrentScreen(getScreenIfCreated(kWeaponsTag));
}

void GameLayer::goOnPlayGame(int) {
    unlockSecondMap();
    if (battleLayer) battleLayer->hideLayer();
    if (MapLayer* map = getMapLayer()) {
        map->setAllMaps(GameMap::allGameMaps());
        map->setVisible(true);
        map->updateMapItems();
    }
    playMainMusic();
    setCurrentScreen(getScreenIfCreated(kMapTag));
}

void GameLayer::gotoWeaponsWithplay() {
    if (WeaponsLayer* weapons = getWeaponsLayer()) {
        weapons->setStartBattleVisible(true);
        weapons->leftInScreen();
    }
    previousScreen = nullptr;
    setCurrentScreen(getScreenIfCreated(kWeaponsTag));
    weaponsFromBattle = true;
}

// ---------------------------------------------------------------- records

int GameLayer::getLevScore(int level) const { return battleLayer ? battleLayer->getFenshu(level) : 0; }
int GameLayer::getLevMedal(int level) const { return battleLayer ? battleLayer->getXunzhang(level) : 0; }
int GameLayer::getBaotouNum(int level) const { return battleLayer ? battleLayer->getBaotouNum(level) : 0; }
int GameLayer::getDieNum(int level) const { return battleLayer ? battleLayer->getDieNum(level) : 0; }
float GameLayer::getBaotouPer(int level) const { return battleLayer ? battleLayer->getBaotouPer(level) : 0.f; }

LevelRecord GameLayer::heldRecord(int level) const {
    return {getLevScore(level), getLevMedal(level), getBaotouNum(level), getDieNum(level), getBaotouPer(level)};
}

void GameLayer::menuCloseCallback(engine::Ref*) {
    auto& store = engine::UserDefault::shared();
    // Without a battle layer the stored stock was never read into one: leave it as it is.
    if (battleLayer) store.setIntegerForKey("hongza", battleLayer->getHongzaNum());
    storeBestRecords();
    store.flush();
    engine::Director::shared().end();
}

void GameLayer::storeBestRecords() {
    engine::RefArray<GameMap>* maps = GameMap::allGameMaps();
    if (!maps) return;
    for (const auto& map : *maps) {
        engine::RefArray<Task>* tasks = map ? map->getTasks() : nullptr;
        if (!tasks) continue;  // the third map has no tasks
        for (const auto& task : *tasks)
            if (task) task->raiseRecord(heldRecord(task->getType()));
    }
}

// ---------------------------------------------------------------- bridge

void GameLayer::dateRec(int code, int value) { host::dateRec(code, value); }

void GameLayer::vibrate(int ms) { host::vibrate(ms); }

void GameLayer::playVideo(int n) {
    MyApp::sharedInstance()->pauseAudio();
    if (n == 2 && battleLayer) battleLayer->kezPauseLayer(battleLayer);
    host::playVideo(n);
}

void GameLayer::playVideoOverCallback(int n) {
    MyApp::sharedInstance()->resumeAudio();
    switch (n) {
    case 1:
        if (battleLayer) battleLayer->showLayer(1);
        if (!currentScreen) updateResidency();
        break;
    case 2:
        // The video froze the battle; an overlay that came up since (the pause overlay, a talk) keeps
        // it frozen and thaws it itself.
        if (battleLayer && !battleLayer->isStopShown() && !battleLayer->isDimVisible())
            battleLayer->kezResumeLayer(battleLayer);
        break;
    case 3:
        dateRec(kRecVideo3Over, -1);
        if (battleLayer) battleLayer->showLayer(battle::kEndlessLevel);
        if (!currentScreen) updateResidency();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- input

void GameLayer::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}

bool GameLayer::touchBegan(engine::Touch* touch) {
    if (currentScreen) {
        screenTouches.emplace_back(touch);
        currentScreen->onTouchBegan(touch);
        return true;
    }
    if (battleVisible()) {
        battleLayer->ccTouchBeganPlay(touch);
        return true;
    }
    return false;
}

// A screen hears the rest of a touch only if it heard its beginning and was not told it is over.
void GameLayer::touchMoved(engine::Touch* touch) {
    if (currentScreen) {
        if (isScreenTouch(touch)) currentScreen->onTouchMoved(touch);
    } else if (battleVisible())
        battleLayer->ccTouchMovedPlay(touch);
}

void GameLayer::touchEnded(engine::Touch* touch) {
    if (currentScreen) {
        if (!isScreenTouch(touch)) return;
        // Forgotten first: the screen may switch screens from inside its handler.
        forgetScreenTouch(touch);
        engine::RefPtr<BaseUILayer> screen = currentScreen;
        screen->onTouchEnded(touch);
    } else if (battleVisible()) {
        battleLayer->ccTouchEndedPlay(touch);
    }
}

void GameLayer::touchCancelled(engine::Touch* touch) {
    if (!currentScreen || !isScreenTouch(touch)) return;  // the battle gets no cancel
    forgetScreenTouch(touch);
    engine::RefPtr<BaseUILayer> screen = currentScreen;
    screen->onTouchCancelled(touch);
}

void GameLayer::inputPressed(engine::GameInput input) {
    using engine::GameInput;
    if (host::isVideoCardShown()) return;
    if (AlertLayer* alert = AlertLayer::topAlert()) {
        if (input == GameInput::Primary)
            alert->pressPositive();
        else if (input == GameInput::Escape)
            alert->pressNegative();
        return;
    }
    bool used = false;
    if (currentScreen) {
        engine::RefPtr<BaseUILayer> screen = currentScreen;
        used = screen->onGameInput(input);
    } else if (battleVisible()) {
        used = battleInput(input);
    }
    // Where a desktop has no other meaning for Escape, it is the phone's back key.
    if (!used && input == GameInput::Escape && engine::KeypadDispatcher::shared().isDispatchEvents()) keyBackClicked();
}

void GameLayer::pointerHovered(engine::Vec2 location) {
    if (host::isVideoCardShown() || AlertLayer::topAlert() || currentScreen || !battleVisible()) return;
    battleHover(location);
}

// The menus are left as they are when the window loses the focus.
void GameLayer::focusChanged(bool focused) {
    if (currentScreen || !battleVisible()) return;
    battleFocus(focused);
}

bool GameLayer::battleInput(engine::GameInput input) { return battleLayer->onGameInput(input); }
void GameLayer::battleHover(engine::Vec2 location) { battleLayer->onHover(location); }
void GameLayer::battleFocus(bool focused) {
    if (!focused) battleLayer->onInput(battle::Input::FocusLost);
}

// Every frame: the battle's held automatic guns fire at their interval (this layer never freezes, so
// a hold that begins under a frozen battle still ends them), and the system cursor shows wherever the
// running battle is not under it.
void GameLayer::update(float) {
    const bool battle = !currentScreen && battleVisible();
    if (battle) battleLayer->fireHeldTouches();
    engine::Cursor::setVisible(!battle || AlertLayer::topAlert() || host::isVideoCardShown() ||
                               battleLayer->showsSystemCursor());
}

void GameLayer::keyBackClicked() {
    if (exitAlert) return;
    // The back key closes the notice as its button does.
    if (saveAlert) {
        saveAlert->onPositiveSelected(nullptr);
        return;
    }
    // On the options screen the back key goes back (on the others it asks to leave the game).
    if (currentScreen && currentScreen.get() == screens[kOptionsTag].get()) {
        if (!AlertLayer::topAlert()) static_cast<OptionsLayer*>(currentScreen.get())->onBackSelected(nullptr);
        return;
    }
    if (currentScreen) {
        AlertLayer::Builder builder;
        builder.setNegativeButton(true).setPositiveButton(true).setMessage(Language::text(Res::str::s_exit_game));
        if (AlertLayer* alert = builder.show(currentScreen)) {
            alert->setEventListener(this);
            exitAlert = alert;
            // The dialog takes every touch from now on; a press the screen is following ends here.
            cancelScreenTouches(currentScreen);
        }
        return;
    }
    if (battleVisible()) battleLayer->onInput(battle::Input::BackKey);
}
