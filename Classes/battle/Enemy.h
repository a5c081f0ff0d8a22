#pragma once
// One opponent of a battle: four kinds of soldier and two biochemical creatures. An enemy is a sprite
// on its battlefield's backdrop (so it scrolls and shakes with it) and reaches the world only through
// its battle layer.
//
//   kind 1  rifleman "p2"           kind 4  grenadier behind cover "p4"
//   kind 2  rifleman "p1"           kind 5  red biochemical creature (opening 0)
//   kind 3  grenade thrower "p3"    kind 6  green biochemical creature (opening 0)
//
// Glossary. The names come from the game's own documents and the host engine's habits and are kept
// as they stand, so that the code, the documents and the traces say the same.
//   zhongdan               hit by a bullet: the flinch
//   Dun, Stand             crouching, standing
//   ExchangeBullet         reload
//   RengLei                throw a grenade (Lei, grenade)
//   shenghua               biochemical: Red the lean creature, Green the huge one
//   paoxiao                roar
//   breath                 the red creature's panting
//   Enymy (sic)            enemy
//   myInitWithSpriteFrame  the host engine's name of the initialiser
//   runEnemyAct            a soldier's script; runEnemyDie its death
//   Callback, Over         an action's end
//
// Its sources, by concern, over one private header of tags and durations (EnemyLocal.h):
//   Enemy.cpp          creation, placement, health bar, aim points
//   EnemySoldier.cpp   the soldiers' behaviour
//   EnemyDamage.cpp    damage and death
//   EnemyCreature.cpp  the biochemical creatures

#include <optional>
#include <string>

#include "engine/engine.h"

class PlayLayer;

class Enemy final : public engine::Sprite {
public:
    // ------------------------------------------------------------ creation (Enemy.cpp)
    // A placed enemy on `backdrop` (position, scale and z-order by battlefield and opening; kinds 5 and
    // 6 at their own place), auto-released; null for a kind outside 1..6 or a missing frame, and then
    // nothing is added to the backdrop. Its behaviour is not started yet. Sends the "spawn" event.
    static Enemy* createEnemy(int battlefield, int kind, int openingId, engine::Sprite* backdrop, PlayLayer* playLayer);
    static Enemy* createWithSpriteFrameName(int battlefield, int kind, int openingId, const char* frameName,
                                            PlayLayer* playLayer);
    bool myInitWithSpriteFrame(engine::SpriteFrame* frame);
    Enemy(int battlefield, int kind, int openingId, PlayLayer* playLayer);

    // The first frame of a kind, or null outside 1..6.
    static const char* firstFrameName(int kind);

    int getKind() const { return kind; }
    int getOpeningId() const { return openingId; }
    int getHealth() const { return health; }
    bool getIsExposed() const { return isExposed; }
    bool getIsStanding() const { return isStanding; }
    bool getIsThrowingGrenade() const { return isThrowingGrenade; }
    engine::Sprite* getHealthBarFrame() const { return healthBarFrame.get(); }
    engine::ProgressTimer* getHealthBar() const { return healthBar.get(); }
    // The centres of the head and body boxes of the pose in world (design) points; none for kind 6.
    std::optional<engine::Vec2> headAimPoint() const;
    std::optional<engine::Vec2> bodyAimPoint() const;

    // ------------------------------------------------------------ soldiers (EnemySoldier.cpp)
    // Joins the battle layer's enemy list and comes out of its opening by the entry move of its kind;
    // then it fires bursts and reloads for ever (kinds 3 and 4 first throw one grenade).
    void runEnemyAct();
    void runEnemyActStandCallback(engine::Node* sprite);
    void runEnemyActDunCallback(engine::Node* sprite);
    void runFireStand(engine::Node* node);
    void runFireDun(engine::Node* node);
    void runExchangeBulletStand(engine::Node* node);
    void runExchangeBulletDun(engine::Node* node);
    void showFireOfGunStand();
    void showFireOfGunDun();
    void removeFireOfGun(engine::Node* sprite);
    void runRengLei(engine::Node* node);
    void runRengLeiCallback(engine::Node* node);
    // Releases the grenade: the battle layer flies it from the enemy's place on screen.
    void runLeiAct(engine::Node* node);

    // ------------------------------------------------------------ damage and death (EnemyDamage.cpp)
    // Takes `damage` off a survivor's health and shows the bar for a second.
    void hurt(int damage);
    void hurtCallback(engine::Node* sprite);
    // A soldier's hit flinch: its script freezes on the flinch frame for 0.1 s, then goes on.
    void zhongdan();
    void zhongdanOver(engine::Node* node);
    bool isFlinching() const { return frameBeforeFlinch.get() != nullptr; }
    void showBlood(bool head);
    // The death: the script stops, the death animation and sound play, then the battle layer is
    // told (enemyDieActOver, or enemyShenghuaDieOver for kind 6) and the enemy goes.
    void runEnemyDie();
    void runEnymyDieCallback(engine::Node* sprite);
    void playGreenSound(engine::Node* node);
    // The end step of a blood splash; it needs no enemy, so a splash may outlive its enemy.
    static void removeSprite(engine::Node* sprite);

    // ------------------------------------------------------------ creatures (EnemyCreature.cpp)
    // The red creature: four bounds from the distance to the player, then breath and claw in turn;
    // a claw strikes 0.7 s in. It joins the enemy list at once, so it can be shot in mid-leap.
    void runShenghuaRedAct();
    void runShenghuaRed_breath(engine::Node* sprite);
    void runShenghuaRed_attack_1(engine::Node* sprite);
    void redHurt(engine::Node* sprite);
    // The green creature: a roar, a rise and leap forward, a landing slam, then slam and roar in turn;
    // each roar after the first strikes as it starts. Only blasts kill it.
    void runShenghuaGreenAct();
    void runShenghuaGreenComeout_2(engine::Node* node);
    void runShenghuaGreenComeout_3(engine::Node* node);
    void shenghuaGreenComeoutOver(engine::Node* node);
    void runShenghuaGreen_attack_1(engine::Node* node);
    void runShenghuaGreenPaoxiao(engine::Node* node);
    // A slam's flash: a child at the centre of `parent` that plays once and goes.
    static engine::Sprite* runSlamFlash(engine::Node* parent, float delayBefore, float gapBetween, int plays);

private:
    // The entry move of this enemy's kind at its opening.
    void runEntry();
    void next(int step);  // a battle::SoldierStep after the routine's wait
    void setPose(bool standing) { isStanding = standing; }

    PlayLayer* playLayer = nullptr;  // outlives every enemy; not retained
    engine::RefPtr<engine::Sprite> muzzleFlash;
    engine::RefPtr<engine::ProgressTimer> healthBar;
    engine::RefPtr<engine::Sprite> healthBarFrame;
    int kind = 0;
    int openingId = 0;
    int battlefield = 0;
    bool isStanding = true;
    int health = 99;
    bool isExposed = false;
    bool isThrowingGrenade = false;
    bool dying = false;
    bool grenadeThrown = false;
    engine::RefPtr<engine::SpriteFrame> frameBeforeFlinch;  // the frame shown when a flinch began
    engine::RefPtr<engine::SpriteFrame> flinchShown;
};
