#pragma once
// Glossary. The game's own documents name its operations in romanised words of its vocabulary and
// in the host engine's habits; the names are kept as they stand so that the code, the documents, the
// traces and the stored keys say the same.
//   shoulei                grenade, the player's
//   Lei                    an enemy grenade in flight (LeiInArray, LeiAct)
//   hongza                 air strike; also its stored key
//   huoli                  firepower: the air-strike button
//   xue                    health
//   fenshu                 score
//   xunzhang               medal
//   baotou                 headshot
//   kou                    spawn opening
//   tuceng                 cover (creatTuceng builds it)
//   bo                     wave
//   huandan                reload
//   huanGun                gun change
//   jiatelin               the Gatling gun
//   shenghua               biochemical: the creatures
//   RedPe, GreenPe         the red, the green creature ("person")
//   RenHands               the red creature's hands on the screen
//   huoyan                 flames
//   zhongdan               an enemy hit by a bullet (Enemy.h)
//   RengLei                an enemy throwing a grenade (Enemy.h)
//   kezPause/ResumeLayer   freeze / thaw a node and everything below it
//   stop                   the pause overlay
//   goon                   go on, to the next level
//   rest                   the reset before an attempt
//   creat (sic)            build
//   myDialog               the talk dialog
//   myLoading              the battle's loading screen
//   _callBack, Callback    a button's press, an action's end
//
// The battle layer: the one layer that holds everything seen and played inside a level. The root layer
// makes exactly one, adds it to itself hidden, and reuses it for every level and attempt.
//
// It reaches the outside world (navigation, the host's event recorder, vibration, video) only through
// its root layer `gameLayer`; enemies reach the world only through their battle layer. It takes no
// touches itself: the root layer forwards them (ccTouch*Play) while the battle is visible.
//
// Its sources, by concern, all over one private header of z-orders, tags, timer keys and durations
// (PlayLayerLocal.h):
//   PlayLayer.cpp        construction, HUD, show / hide, records, the state snapshot
//   PlayLayerLevel.cpp   level file, waves, releases into openings, deaths, level end, rest()
//   PlayLayerCombat.cpp  touches, aiming, views, firing, hits
//   PlayLayerArms.cpp    ammunition, reload, gun change
//   PlayLayerPlayer.cpp  health, incoming grenades
//   PlayLayerPause.cpp   pause, tips, talk timing, red hands
//   PlayLayerResults.cpp result panels, medals, result maps, the attempt's stored record
//   PlayLayerStrikes.cpp the player's grenades and air strikes, the sweeps that kill the field
//   PlayLayerCreatures.cpp the green creature's entrance
//
// Coordinates are design points, origin bottom left; times are seconds unless named otherwise.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "battle/rules/Gate.h"
#include "battle/rules/Guns.h"
#include "battle/rules/Hits.h"
#include "battle/rules/LevelPlan.h"
#include "battle/rules/Levels.h"
#include "battle/rules/Results.h"
#include "battle/rules/SpawnRules.h"
#include "engine/Input.h"
#include "engine/engine.h"
#include "records/LevelRecord.h"

class Enemy;
class GameLayer;
class myDialog;
class myLoading;

class PlayLayer final : public engine::Layer {
public:
    // ------------------------------------------------------------ construction (PlayLayer.cpp)
    // Builds the layer and its whole scene, adds it to `gameLayer` hidden, reads the air-strike stock.
    static PlayLayer* create(GameLayer* gameLayer);
    using engine::Layer::init;
    bool init(GameLayer* gameLayer);
    PlayLayer() = default;

    // First run: "hongza" = 0 and "XML_is_Have" = true; then the stored air-strike stock is read.
    void creatGameDataInPlay();
    // The backdrop of the current level's battlefield (battle::battlefieldOf).
    engine::Sprite* getBg() const;

    // ------------------------------------------------------------ HUD (PlayLayer.cpp)
    void setBulletNum(int n);  // "%d/%d" with n and the magazine of gunId; bulletNum is not changed
    void setShouleiNum(int n);
    void setHongzaNum(int n);  // also stores "hongza", so a killed process loses no air strike
    void setFenshuNum(int n);
    void setEnemyTotalNum(int n);
    void setEnemyDieNum(int n);

    // ------------------------------------------------------------ show / hide (PlayLayer.cpp)
    // Makes the layer visible and shows the loading screen of `level` (1..7, or 11).
    void showLayer(int level);
    // Ends the attempt (rest) and hides the layer; the root layer calls it when it leaves for a menu.
    void hideLayer();

    // ------------------------------------------------------------ records (PlayLayer.cpp)
    // Results of this run per level key (1..7 their own, anything else key 8).
    int getFenshu(int level) const;
    int getXunzhang(int level) const;
    int getBaotouNum(int level) const;
    int getDieNum(int level) const;
    float getBaotouPer(int level) const;
    static int levelKey(int level) { return ::levelKey(level); }
    // Sets the results held for a level (the level end does this; tests too).
    void setLevelRecord(int level, int score, int medals, int headshots, int kills, float headshotRatio);

    // ------------------------------------------------------------ observable surface (PlayLayer.cpp)
    // The battle's part of the runner's "state" line: figures, HUD texts and every live enemy.
    engine::ValueMap battleState() const;
    // What a touch reaches in the battle, by name (see screens/MenuListing.h), from the overlay on
    // top: the pause menu ("resume", "replay", "back"); a result panel once filled ("go_on",
    // "replay", "back"); the hold-on message ("resume", the whole screen); a talk ("close_talk",
    // and "next_talk", the whole screen, once its line has faded in); a tip that a lifted finger
    // dismisses ("dismiss_tip", the whole screen); else the HUD ("grenade", "air_strike",
    // "change_gun", "pause"). Nothing while the loading screen shows. (PlayLayerMenu.cpp)
    engine::ValueVector touchableItems() const;

    // ------------------------------------------------------------ level flow (PlayLayerLevel.cpp)
    // The loading screen has ended: the level begins (guns, view, level file, first wave, music, talk).
    void loadingOver();
    void setTotalBoNum();
    // Starts the next wave (or the next batch of 4 in the endless battle); the argument is not used.
    void makeEnemies(int = 0);
    // Releases one enemy into a free opening; a release that finds none is tried again a moment later.
    void makeEnemy();
    void addEnemyArray(Enemy* enemy);
    // A kill by the player's weapons: out of the list, death started, killCount + 1.
    void removeEnemy(Enemy* enemy);
    // The death animation of an enemy of kind 1..5 at `opening` has ended.
    void enemyDieActOver(int opening, int kind);
    // The green biochemical enemy has died.
    void enemyShenghuaDieOver();
    // Clears everything of the attempt: enemies (dying ones too, without their call-backs), effects,
    // pending releases and timers, counters, HUD.
    void rest();
    void removeSprite(engine::Node* sprite);
    // Openings: all free; a random free opening in view; the kind for an opening of the endless battle.
    void initMapHaveEnemyOfKou();
    int getEmptyKouID(int battlefield, int);
    int getEnemyIDForKou(int opening);
    int getRedPeNum() const;
    // Every enemy out of the list and off the screen at once, without death or counting.
    void removeAllEnemy();
    void initMapFenshuXun();

    // ------------------------------------------------------------ touches, firing, hits (PlayLayerCombat.cpp)
    // The root layer forwards every touch while the battle is visible. The pistol and the sniper rifle
    // fire only when the finger lifts; the AK47 and the Gatling gun also when it touches and moves.
    bool ccTouchBeganPlay(engine::Touch* touch);
    void ccTouchMovedPlay(engine::Touch* touch);
    void ccTouchEndedPlay(engine::Touch* touch);
    // Tries one shot at the aim point: the gun's interval on the director's clock, the magazine, the
    // animation, the spark, then grenades in flight, cover and enemies, newest first.
    void runFire(engine::Vec2 aim);
    // An automatic gun fires at its interval for as long as a touch that aimed is held, moved or not:
    // the root layer calls this every frame. The hold ends when the touch lifts, when anything comes to
    // hold the battle, or when the gun changes.
    void fireHeldTouches();
    // Where a shot fired now would resolve (the crosshair's green dot, its drift aside).
    engine::Vec2 getAimPoint() const;
    // How far above a touch it aims: 87 points for a finger (and for the mouse in the touch-style aim
    // mode), 0 for the mouse in the mouse aim mode.
    float aimLiftOf(const engine::Touch* touch) const;
    static bool pointerAimsUnderItself();
    void runGunAct();
    void runFireCallBack(engine::Node* sprite);
    void moveGun(engine::Touch* touch);
    void focusEnemy(float x, float y);
    void runCollimatorShake(engine::Node* sprite);
    // Each takes the shot at the aim point (a finger's touch + (0, 87)) and says whether it did.
    bool shootLeiOn(engine::Vec2 aim);
    bool shootObstacle(engine::Vec2 aim);
    bool shootEnemyOn(engine::Vec2 aim);
    void showBaoTou(bool headshot);
    void showSpark(float x, float y);
    void showFireParticle(float x, float y, int count);
    void removeParticle(engine::Node* node);
    // The backdrop to view 1 (left), 2 (middle) or 3 (right): animated, or at once.
    void switchView(int view);
    void setSwitchView(int view);
    // The shakes of the backdrop: continuous until shakeCallback; one Gatling shot's jitter.
    void shakeBg(engine::Node* sprite);
    void shakeCallback(engine::Node* sprite);
    void shakeBgOfJiatelin();
    void shakeBgOfJiatelinCallback(engine::Node* sprite);

    // ------------------------------------------------------------ inputs (PlayLayerCombat.cpp)
    // Every input of the battle is asked of one rule, the gate (battle/rules/Gate.h), with what holds
    // the battle now. Devices map to these inputs at the edge; the battle never asks which it was.
    battle::Holds holds() const;
    battle::Verdict verdictFor(battle::Input input) const { return battle::gate(holds(), input); }
    // A key or the window: ReloadKey and PauseKey press what the reload and pause buttons press (the
    // reload key is ignored while a grenade is in hand); BackKey pauses the battle, over a talk, a tip
    // or a panel too; FocusLost pauses a running battle and leaves one that something already holds.
    // Touch inputs and button presses are not taken here: they come through ccTouch*Play and the
    // buttons' own call-backs.
    void onInput(battle::Input input);
    // A pointer moved with no button down. In the mouse aim mode the aim point goes under it (no
    // offset), only when nothing holds the battle, and nothing fires; in the touch-style mode it does
    // nothing.
    void onHover(engine::Vec2 pointer);
    // The desktop's keys and pad buttons that have a meaning in the battle (engine::GameInput), on
    // their press; whether the battle used it (an Escape it did not use is the back key). Reload,
    // grenade, air strike and gun change press their buttons, pause the pause button; Primary presses
    // the pause overlay's Continue or, once a panel's figures are in, the win panel's Go on or the lose
    // panel's Replay; Escape on the pause overlay is its Continue.
    bool onGameInput(engine::GameInput input);
    // Whether the system cursor shows over the battle: over the loading screen, the pause overlay, a
    // dimmed overlay (tips, talks, the hold-on message), and once the level is won or lost; hidden over
    // the running battle, where the crosshair is the pointer.
    bool showsSystemCursor() const;

    // ------------------------------------------------------------ arms (PlayLayerArms.cpp)
    // Gun 1 pistol, 2 AK47, 3 AWM, 4 Gatling: shown, magazine filled. Any other id hides every gun.
    void setGun(int gun);
    int getGun() const { return gunId; }
    // Every gun back at its resting place and frame, its flash at rest.
    void restGun();
    static int magazineSize(int gun);
    // A reload: the gun drops out of view for 2 s while the indicator turns, then the magazine is full.
    void insteadBullet();
    void insteadBulletCallback(engine::Node* sprite);
    void insteadBulletCallback_2(engine::Node* sprite);
    void stopInsteadBullet();
    void button_Huandan_callBack(engine::Ref* sender);
    void button_Shoulei_callBack(engine::Ref* sender);
    void button_Huoli_callBack(engine::Ref* sender);
    // Off to the weapons screen in the middle of the battle, which waits under the hold-on message.
    void button_HuanGun_callBack(engine::Ref* sender);

    // ------------------------------------------------------------ player (PlayLayerPlayer.cpp)
    // The one entry of all damage to the player: red corners, the hit sound, the level lost at 0.
    void hurtXue(int damage);
    void setXueNum(int health);
    void showBlood();
    // An enemy grenade flies from (x, y) on the battle layer at the player and lands 2.3 s later.
    void runLeiAct(float x, float y);
    void runLeiActCallback(engine::Node* sprite);
    void addLeiInArray(engine::Sprite* grenade);
    void removeAllLeiInArray();
    // Grenades in flight plus soldiers throwing one.
    int getLeiInScreenNum() const;

    // ------------------------------------------------------------ pause, tips, talks (PlayLayerPause.cpp)
    // Freeze and unfreeze `node` and everything below it (sound effects paused and resumed too).
    void kezPauseLayer(engine::Node* node);
    void kezResumeLayer(engine::Node* node);
    void button_stop_callBack(engine::Ref* sender);
    void showStop();
    void hideStop();
    bool isStopShown() const;
    void button_stopGoon_callBack(engine::Ref* sender);
    void button_stopReplay_callBack(engine::Ref* sender);
    void button_stopBack_callBack(engine::Ref* sender);
    void hideLevTips();
    // Tips 1 and 2 pause the battle under the dim layer; a touch dismisses them once fully faded in.
    void showTips_1_gun();
    void hideTips_1_gun();
    void showTips_2_boom();
    void hideTips_2_boom();
    // The health tip: once per run of the program, over the running battle.
    void showTips_3_life();
    // The incoming-grenade tip at the grenade's place: once per run of the program.
    void showTips_enemyLei(engine::Node* grenade);
    void hideTips_enemyLei();
    // The air-strike tip: a hand over the air-strike button until it is pressed.
    void showTipsForBoom();
    void hideTipsForLei();
    void hideTipsForBoom();
    void showTipsHoldon();
    void showTalk(int key);
    void hideTalk();
    void timerForShowTalk(float dt);
    void showRenHands();
    // Whether a tip is up and fully faded in (a lifted finger then dismisses it).
    bool isTipDismissable(const engine::Node* tip) const;
    bool isTalkShown() const;
    bool getGrenadeHintDue() const { return attempt.grenadeHintDue; }
    void setGrenadeHintDue(bool due) { attempt.grenadeHintDue = due; }
    bool getAirStrikeHintDue() const { return attempt.airStrikeHintDue; }
    bool getEnemyGrenadeTipDue() const { return enemyGrenadeTipDue; }
    engine::Sprite* getCrosshair() const { return crosshair.get(); }
    engine::Sprite* getAimTip() const { return aimTip.get(); }
    engine::Sprite* getSideButtonsTip() const { return sideButtonsTip.get(); }
    engine::Sprite* getEnemyGrenadeTip() const { return enemyGrenadeTip.get(); }
    myDialog* getTalkDialog() const { return talkDialog.get(); }

    // ------------------------------------------------------------ results (PlayLayerResults.cpp)
    // The level is won: the win panel slides in 2 s later, then the battle freezes and the figures
    // appear. From then on nothing loses the level.
    void showWin();
    void timerShowWin(engine::Node* node);
    // The level is lost: the battle freezes at once and the lose panel slides in (never after a win).
    void showLose();
    void hideWin();
    void hideLose();
    void setWinData();
    void setLoseData();
    // The panel buttons; Replay and Back also serve the pause menu. Each ignores the press while the
    // loading screen or the pause overlay is up.
    void button_rePlay_callBack(engine::Ref* sender);
    void button_goon_callBack(engine::Ref* sender);
    void button_backInWinlose_callBack(engine::Ref* sender);
    // "win" or "lose" once that end has come in this attempt, else "".
    const char* panelShown() const;
    // Whether the shown panel's figures are filled in (its buttons answer from then on).
    bool isPanelFilled() const { return attempt.panelFilled; }
    engine::Sprite* getWinPanel() const { return winPanel.get(); }
    engine::Sprite* getLosePanel() const { return losePanel.get(); }
    // The four figures of a panel as shown: kills, accuracy, headshots, score.
    std::array<std::string, 4> panelTexts(bool win) const;
    // Raises the stored record of the current level to what the result maps hold for it (strictly
    // greater values only) and saves it.
    void storeAttemptRecord();

    // ------------------------------------------------------------ grenades, air strikes (PlayLayerStrikes.cpp)
    // (Their buttons, button_Shoulei_callBack and button_Huoli_callBack, are declared with the arms.)
    void runShoulei();
    void runShouleiCallback(engine::Node* sprite);
    void runHongza();
    void showHuoyanForHongza(float dt);
    // Every enemy grenade in flight goes without damage; every listed enemy dies, newest first.
    void dieOutAllEnemy(engine::Node* node);
    // The talks' grants: grenades (also into the catalogue) and air strikes.
    void grantGrenades(int n);
    void grantAirStrikes(int n);
    bool isGrenadeInHand() const { return attempt.grenadeInHand; }
    // A throw under way ends at once: the hand's frames stop and the gun is back at rest.
    void endGrenadeThrow();

    // ------------------------------------------------------------ the green creature (PlayLayerCreatures.cpp)
    // The silhouette run that opens the green creature's entrance in level 3.
    void showGreenPeComeout();
    void showGreenPeComeoutOver(engine::Node* silhouette);
    bool getBigZombieShown() const { return attempt.bigZombieShown; }

    // ------------------------------------------------------------ small queries
    int getShouleiNum() const { return grenadeCount; }
    int getHongzaNum() const { return airStrikeCount; }
    int getLevelNumber() const { return levelNumber; }
    int getViewPos() const { return attempt.viewPos; }
    int getCurrentWave() const { return attempt.currentWave; }
    int getEnemyDieNum() const { return enemyDieNum; }
    int getEnemyTotalNum() const { return enemyTotalNum; }
    bool isOpeningOccupied(int opening) const;
    // Whether the battle's loading screen is up (the back key and the buttons do nothing then).
    bool isLoadingVisible() const;
    bool isDimVisible() const;
    bool isHoldOnShown() const;
    bool getIsReloading() const { return attempt.isReloading; }
    int getBulletNum() const { return attempt.bulletNum; }
    int getScore() const { return attempt.score; }
    int getKillCount() const { return attempt.killCount; }
    int getHitCount() const { return attempt.hitCount; }
    int getHeadshotCount() const { return attempt.headshotCount; }
    engine::Sprite* getGunSprite(int gun) const { return gunSprite(gun); }
    engine::RefArray<engine::Sprite>* getEnemyGrenades() const { return enemyGrenades.get(); }
    engine::RefArray<Enemy>* getEnemies() const { return enemies.get(); }
    myLoading* getLoadingLayer() const { return loadingLayer.get(); }
    std::string getStringInPlist(int key) const;
    // The language changed: the texts built once (the hold-on message, the loading caption) in the new one.
    void languageChanged();
    engine::LabelTTF* getHoldOnLabel() const { return holdOnLabel.get(); }

private:
    // The backdrop of battlefield 1..3 (2 for any other number).
    engine::Sprite* backdropOf(int battlefield) const;
    void creatGun();
    void creatTuceng();
    void creatButton();
    void creatItem();
    void creatWinLose();
    // Fills the shown panel's figures and medals, writes the result maps and stores the record.
    void fillPanel(battle::Panel panel);
    void creatExitLayer();
    // A dark veil over the whole screen, hidden: the dim layer and the pause overlay.
    static engine::LayerColor* veil();
    void creatLevTips();
    // Marks an opening (1..13) taken or free; other numbers are left alone.
    void setOpeningOccupied(int opening, bool occupied);
    // The backdrop that the views and cover of the level belong to: 1 in level 1, else 2.
    engine::Sprite* viewBackdrop() const;
    // Takes up a view (noted and traced); the point its backdrop centres on, the backdrop's move
    // stopped, or none for a view that has no such point.
    std::optional<engine::Vec2> enterView(int view);
    engine::Vec2 gunRestingPlace(engine::Sprite* gun) const;
    // Puts a gun and its flash at rest: in place, on their idle frames, nothing running.
    void restGunSprite(int gun);
    // Puts the crosshair's dot `lift` points above the finger, highlights the enemy under the aim and
    // slides the gun.
    void aimAt(engine::Vec2 finger, float lift);
    // A touch aims (it began or moved on the field): aimAt, the automatic gun held on it, and a shot
    // where the gun's rule fires on that phase.
    void aimWith(engine::Touch* touch, battle::TouchPhase phase);
    void followFinger(float fingerX);
    // The reload and pause presses, from their button or their key.
    void pressReload(battle::Input input);
    void pressPause(battle::Input input);
    // Whether the touch began on one of the HUD's buttons (which take it themselves).
    bool startedOnButton(const engine::Touch* touch) const;
    // One release into a free opening; `waiting` for one that already waits for an opening.
    void releaseEnemy(bool waiting);
    // Tries the release again after a moment (one that found no opening or no frame).
    void retryRelease(bool waiting);
    // A release found no free opening: it waits (counted once), and a new wait is logged once.
    void waitForOpening(bool waiting);
    // Ends the attempt and leaves for the task screen (Quit from the pause overlay, an empty level).
    void backToTasks();
    // The gun sprite and flash of gun 1..4, or null.
    engine::Sprite* gunSprite(int gun) const;
    engine::Sprite* gunFlash(int gun) const;

    GameLayer* gameLayer = nullptr;  // the owner, not retained
    engine::RefPtr<engine::LayerColor> dimLayer;
    engine::RefPtr<myDialog> talkDialog;
    engine::RefPtr<myLoading> loadingLayer;
    engine::RefPtr<engine::LayerColor> exitLayer;
    engine::RefPtr<engine::Sprite> backdrop1, backdrop2, backdrop3;
    engine::RefPtr<engine::Sprite> rifleSprite, pistolSprite, sniperSprite, gatlingSprite;
    engine::RefPtr<engine::Sprite> rifleFlash, pistolFlash, sniperFlash, gatlingFlash;
    engine::RefPtr<engine::Sprite> crosshair;
    engine::RefPtr<engine::Sprite> crosshairDot;
    engine::RefPtr<engine::RefArray<Enemy>> enemies;
    engine::RefPtr<engine::RefArray<engine::Sprite>> enemyGrenades;
    engine::RefPtr<engine::LabelTTF> ammoLabel;
    engine::RefPtr<engine::LabelTTF> grenadeLabel, airStrikeLabel;
    engine::RefPtr<engine::LabelTTF> hudScoreLabel;
    engine::RefPtr<engine::LabelTTF> enemyCountLabel;
    engine::RefPtr<engine::Menu> exitMenu;
    engine::RefPtr<engine::Menu> buttonMenu;  // the HUD's four buttons
    engine::RefPtr<engine::ProgressTimer> playerHealthBar;
    engine::RefPtr<engine::Sprite> lowHealthWarning;
    std::map<int, int> levelScores, levelMedals, levelHeadshots, levelKills;
    std::map<int, float> levelHeadshotRatio;
    engine::RefPtr<engine::LabelTTF> holdOnLabel;
    engine::RefPtr<engine::Sprite> aimTip, sideButtonsTip, changeGunTip;
    engine::RefPtr<engine::Sprite> enemyGrenadeTip;
    engine::RefPtr<engine::Sprite> losePanel, winPanel;
    engine::RefPtr<engine::LabelTTF> winKillsLabel, winAccuracyLabel, winHeadshotsLabel, winScoreLabel;
    engine::RefPtr<engine::LabelTTF> loseKillsLabel, loseAccuracyLabel, loseHeadshotsLabel, loseScoreLabel;
    // What one attempt at a level holds, with its defaults written once: rest() assigns a fresh one, so
    // nothing of an attempt can leak into the next. What lives longer (the level, the gun and the
    // stocks, the wave tables, the totals, the results per level, the panting sound, the once-per-run
    // tips) stays outside it.
    // A touch that aimed an automatic gun and is still down.
    struct HeldTouch {
        engine::Vec2 finger;
        float lift;
        int gun;
    };
    struct Attempt {
        battle::ShotClock lastShotTime;  // the last accepted shot, milliseconds of the director's clock
        float aimX = 400, aimY = 250;    // the crosshair's resting point
        int enemiesPending = 0;          // of the current wave, not yet dead (scheduled ones included)
        int bulletNum = 30;
        int playerHealth = 100;
        bool grenadeInHand = false;
        int throwingGun = 0;  // the gun (1..4) whose sprite plays the grenade throw
        bool airStrikeRunning = false;
        bool isReloading = false;
        int waveCount = 0;
        int currentWave = 0;
        battle::Occupancy openings{};  // opening - 1 (0..12) -> 1 while an enemy stands there
        bool bigZombieShown = false;
        battle::HeadshotStreak headshotStreak;
        int viewPos = 2;
        bool grenadeHintDue = false;
        bool airStrikeHintDue = false;
        bool lowHealthTalkShown = false;
        int tipShotCount = 0;
        int killCount = 0;
        int hitCount = 0;
        int shotsFired = 0;
        int headshotCount = 0;
        int score = 0;
        bool levelWon = false;  // showWin ran: no more damage reaches the player
        bool loseShown = false;
        bool panelFilled = false;  // the shown panel's figures are in; its buttons answer
        int releasesWaiting = 0;   // releases waiting for a free opening
        bool waitLogged = false;   // the present wait for an opening has its log line
        std::map<int, HeldTouch> heldTouches;  // touch id -> the automatic gun held on it
    };
    Attempt attempt;

    int levelNumber = 0;
    int enemyTotalNum = 0;
    int enemyDieNum = 0;
    int gunId = 1;
    int grenadeCount = 0;
    int airStrikeCount = 0;
    // The level file read once: waveEnemyCount, waveInterval and waveKindWeight of every wave.
    battle::LevelPlan levelPlan;
    int pantingSoundId = -1;
    bool healthTipShown = false;
    bool enemyGrenadeTipDue = true;

    bool battleFrozen = false;  // kezPauseLayer(this) froze the battle; kezResumeLayer(this) thaws it
    engine::RefPtr<engine::Sprite> greenSilhouette;
    int airStrikeSerial = 0;  // names each air strike's blast timer, so two can run at once
    // Touches a button or the talk took when they began -> the input their lift is.
    std::map<int, battle::Input> takenTouches;
};
