#pragma once
// The root layer of the program's only scene: loads the game behind a loading picture, owns every menu
// screen and the battle layer, routes touches, the back key and screen events, holds the bridge to the
// host app, and stores the best records when the player leaves.
//
// Touch routing: a targeted delegate at priority -128 that does not swallow. A touch goes to the
// current screen if there is one, else to the battle while it is visible. The touches handed to the
// current screen are remembered; when the current screen changes, the old one gets onTouchCancelled
// for each of them, so a screen never keeps following a touch it will not hear the end of.
//
// Keys and pad buttons (engine::GameInput), the pointer's hover and the window's focus come here too
// (an engine::InputDelegate from the moment the game is built). A press goes to the dialog that is up
// (Primary its positive button; Escape its negative one, or its only one), else to the current screen
// (BaseUILayer::onGameInput), else to the battle while it is visible (battleInput). An Escape nobody
// used is the back key (the start screen's exit question, the battle's pause). The phone's back key
// (keyBackClicked, the script's `back`) keeps its own meaning: while a dialog is up it does nothing;
// on the options screen it goes back to the start screen; on the other screens it asks to leave.
// While the host's video card is up, presses do nothing.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "records/LevelRecord.h"
#include "screens/IEventListener.h"

class AchievementLayer;
class AlertLayer;
class BaseUILayer;
class HelpLayer;
class MapLayer;
class PlayLayer;
class StartLayer;
class TaskLayer;
class WeaponsLayer;

class GameLayer final : public engine::Layer, public IEventListener, public engine::InputDelegate {
public:
    // A scene whose only child is a new root layer.
    static engine::Scene* scene();
    static GameLayer* create();
    bool init() override;
    ~GameLayer() override;

    // The root layer. When there is none, one is made, but only on the main thread; elsewhere the
    // answer is then null.
    static GameLayer* sharedGameLayer();
    // The root layer if there is one; never makes one (any thread may ask).
    static GameLayer* existingGameLayer();
    // Whether the game has been built (atlases loaded, start screen shown). Any thread may ask.
    static bool isGameBuilt();
    // Whether the calling thread is the game's main thread: the one that built the last root layer or
    // launched the application, else the one that loaded the game.
    static bool isMainThread();
    static void setMainThread();

    // Tag and z-order of the loading picture.
    static constexpr int kLoadingTag = 1;
    static constexpr int kLoadingZOrder = 100;
    // The touch priority of the root layer.
    static constexpr int kTouchPriority = -128;

    // --- building ---
    // Reads the stored switches "music" and "sound" (default true) and "aim_mode" (default 0, mouse)
    // into MyApp. Also picks the language (Language::startLanguage) and puts it in use.
    void initGameData();
    // The player picked a language (zh or en; anything else is ignored): it is stored as "language" and
    // put in use, every screen built so far and the battle layer set their texts again (their pictures
    // are reloaded in place), so each shows the new language when next shown, without a restart.
    void switchLanguage(const std::string& code);
    // Runs 0.1 s after init: loads atlases and sounds, builds the battle layer and the start screen.
    void creatGame(float dt);
    void prefetchGame();
    // The pictures of the screen with `tag` (-1: the battle) and of the screens one step from it.
    std::vector<std::string> picturesInReach(int tag) const;
    // The texture cache keeps those of the current screen (or the battle) and lets the others go.
    void updateResidency();
    // The gun the battle fires now, or the one its level takes up when its loading screen ends.
    int battleGun() const;
    // `path` cut at its first "."; stem + ".plist" is the frame list, stem + ".png" the texture.
    static void loadFramesTexture(const char* path);

    // --- screens, created and added on first use ---
    // The screen with that tag (BaseUILayer::Tag), made and adopted first when it does not exist yet;
    // null for an unknown tag or when the screen cannot be built.
    BaseUILayer* getScreen(int tag);
    MapLayer* getMapLayer();
    TaskLayer* getTaskLayer();
    WeaponsLayer* getWeaponsLayer();
    AchievementLayer* getAchievementLayer();
    HelpLayer* getHelpLayer();
    // The screen with that tag if it has been created; never creates one.
    BaseUILayer* getScreenIfCreated(int tag) const;
    StartLayer* getStartLayer() const;
    PlayLayer* getBattleLayer() const { return battleLayer; }
    BaseUILayer* getCurrentScreen() const { return currentScreen; }
    BaseUILayer* getPreviousScreen() const { return previousScreen; }
    AlertLayer* getExitAlert() const { return exitAlert; }
    // The notice that this run's progress is not kept, while it is up.
    AlertLayer* getSaveAlert() const { return saveAlert; }
    int getChosenLevel() const { return chosenLevel; }
    int getEntryMode() const { return entryMode; }
    bool isWeaponsFromBattle() const { return weaponsFromBattle; }
    // The trace name of a screen: "start", "map", ... ; "none" for null.
    const char* screenName(const BaseUILayer* screen) const;

    // --- IEventListener ---
    void onEvent(void* sender, int type, int code, void* data) override;

    // --- records held by the battle layer for this run (0 before the battle layer exists) ---
    int getLevScore(int level) const;
    int getLevMedal(int level) const;
    int getBaotouNum(int level) const;
    int getDieNum(int level) const;
    float getBaotouPer(int level) const;
    // The five of them as one record; what the screens that show records are handed.
    LevelRecord heldRecord(int level) const;

    // --- called by the battle layer ---
    void goTaskLayer(int level);
    void goOnToWeaponsLayer(int nextLevel);
    void goOnPlayGame(int level);
    void gotoWeaponsWithplay();
    // Gives the battle `gun` (when 1..4) and the grenade stock, and shows it; no level is started.
    void gotoPlayWithGun(int gun);
    // The battle took up another gun, or its grenade stock became empty or not: what it holds in memory
    // follows (only while the battle is the screen on show).
    void battleNeedsChanged();

    // The player confirmed the reset on the options screen: the battle's results and air strikes held
    // for this run, and the screens holding weapon, task and map objects, are forgotten, then the
    // stored progress; the exit's write-back finds nothing to restore.
    void resetProgress();

    // Stores the air strikes and the best records, then ends the director.
    void menuCloseCallback(engine::Ref* sender);

    // --- bridge to the host app ---
    void dateRec(int code, int value);
    void vibrate(int ms);
    void playVideo(int n);
    // The host reports that video n has ended. Main thread only (the native entry point posts it).
    void playVideoOverCallback(int n);

    // --- input ---
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void registerWithTouchDispatcher() override;
    void inputPressed(engine::GameInput input) override;
    void pointerHovered(engine::Vec2 location) override;
    void focusChanged(bool focused) override;
    // The battle's held automatic fire and the system cursor's wish, every frame.
    void update(float dt) override;

    // --- the battle's seam for the desktop's inputs ---
    // Every key or pad press, hover and focus change that reaches the battle (it is visible, no menu
    // screen is current, no dialog is up) passes through these three, and only these, to the battle
    // layer's own input calls (PlayLayer::onGameInput, onHover, onInput with FocusLost): the keys press
    // their buttons through the battle's rules, a hover aims in the mouse aim mode, and a lost focus
    // pauses a running battle. Releases mean nothing there: a held key never repeats, and the pointer's
    // button is a touch. battleInput returns whether the battle used the press: an Escape it did not
    // use is the back key.
    bool battleInput(engine::GameInput input);
    void battleHover(engine::Vec2 location);
    void battleFocus(bool focused);

    // How many touches handed to the current screen have not ended yet.
    size_t screenTouchCount() const { return screenTouches.size(); }

    GameLayer() = default;

private:
    using Handler = void (GameLayer::*)(int code, void* data);
    // One menu screen: its tag, its name in the trace and the "screen" event, how it is made, and the
    // handler of its events.
    struct ScreenKind {
        int tag;
        const char* name;
        BaseUILayer* (*make)();
        Handler handler;
    };
    // Tags run from 0 to kScreenCount - 1.
    static constexpr int kScreenCount = 7;
    static const ScreenKind kScreens[kScreenCount];

    void onStartLayerEvent(int code, void* data);
    void onMapLayerEvent(int code, void* data);
    void onTaskLayerEvent(int code, void* data);
    void onWeaponsLayerEvent(int code, void* data);
    void onAchievementLayerEvent(int code, void* data);
    void onHelpLayerEvent(int code, void* data);
    void onOptionsLayerEvent(int code, void* data);

    // Gives a new screen the root's conventions (anchor and position (0, 0), listener, tag) and adds it.
    void adoptScreen(BaseUILayer* screen, int tag);
    // The old screen leaves, the new one comes in; then previous / current are set.
    void forward(BaseUILayer* from, BaseUILayer* to);
    void backward(BaseUILayer* from, BaseUILayer* to);
    // Every change of currentScreen goes through here: cancels the old screen's touches and traces.
    void setCurrentScreen(BaseUILayer* screen);
    // Gun 1..4 the battle gets for the equipped weapon (1 when none).
    static int equippedGun();
    static int grenadeStock();
    void playMainMusic();
    // For every task of every map, raises the stored record to this run's results and saves it.
    void storeBestRecords();
    void unlockSecondMap();
    bool battleVisible() const;
    // Once a run, when the start screen comes in and the settings are not being kept (another copy
    // owns the save folder, the settings file could not be read, the folder cannot be written): a
    // dialog saying so, with one button.
    void showSaveAlertOnce();
    // Tells `screen` that the touches it follows are over, and forgets them.
    void cancelScreenTouches(BaseUILayer* screen);
    bool isScreenTouch(const engine::Touch* touch) const;
    void forgetScreenTouch(engine::Touch* touch);

    engine::RefPtr<PlayLayer> battleLayer;
    engine::RefPtr<AlertLayer> exitAlert;
    engine::RefPtr<AlertLayer> saveAlert;
    bool saveAlertShown = false;
    engine::RefPtr<BaseUILayer> currentScreen;
    engine::RefPtr<BaseUILayer> previousScreen;
    // The menu screens by tag, each kept from its first use to the end.
    engine::RefPtr<BaseUILayer> screens[kScreenCount];
    int chosenLevel = -1;
    int entryMode = -1;
    bool weaponsFromBattle = false;
    Handler screenHandlers[kScreenCount] = {};
    // Touches handed to the current screen that have not ended yet.
    std::vector<engine::RefPtr<engine::Touch>> screenTouches;
};
