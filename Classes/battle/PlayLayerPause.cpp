// The battle layer: the freeze of the whole battle, the pause overlay, the tutorial tips, the hint
// flags' tips, the talks' moments and the red hands.
//
// Every pausing overlay but the pause overlay shows the dim layer, and its own hide operation hides
// it and thaws the battle. The pause overlay freezes the battle only when no dimmed overlay has
// already done so, and thaws it only then, so an overlay's own fade under it runs to its end.
#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"
#include "battle/rules/Creatures.h"
#include "engine/Random.h"

using namespace playlayer;

// ---------------------------------------------------------------- freeze

void PlayLayer::kezPauseLayer(engine::Node* node) {
    if (!node) return;
    if (node == this) battleFrozen = true;
    engine::AudioEngine::shared().pauseAllEffects();
    node->pauseSchedulerAndActions();
    const std::vector<engine::Node*> children = node->getChildren();  // a copy: safe against change
    for (engine::Node* child : children) kezPauseLayer(child);
}

void PlayLayer::kezResumeLayer(engine::Node* node) {
    if (!node) return;
    if (node == this) battleFrozen = false;
    engine::AudioEngine::shared().resumeAllEffects();
    node->resumeSchedulerAndActions();
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) kezResumeLayer(child);
}

// ---------------------------------------------------------------- pause overlay

void PlayLayer::creatExitLayer() {
    exitLayer = veil();
    addChild(exitLayer, kExitZ);
    engine::MenuItemImage* goOn =
        engine::MenuItemImage::create("stopBut/stopGoonBut_1.png", "stopBut/stopGoonBut_2.png",
                                      [this](engine::Ref* s) { button_stopGoon_callBack(s); });
    goOn->setPosition(400, 296);
    engine::MenuItemImage* replay =
        engine::MenuItemImage::create("stopBut/stopReplay_1.png", "stopBut/stopReplay_2.png",
                                      [this](engine::Ref* s) { button_stopReplay_callBack(s); });
    replay->setPosition(400, 207);
    engine::MenuItemImage* quit = engine::MenuItemImage::create(
        "ui/close_01.png", "ui/close_01.png", [this](engine::Ref* s) { button_stopBack_callBack(s); });
    const engine::Size q = quit->getContentSize();
    quit->setPosition(800 - q.width, 480 - q.height);
    exitMenu = engine::Menu::create({goOn, replay, quit});
    exitMenu->setPosition(0, 0);
    exitLayer->addChild(exitMenu, kExitZ);
    // The quit item shares the talk's close picture; its caption says that it leaves the battle for
    // the level cards, not merely this menu.
    engine::LabelTTF* quitCaption = engine::LabelTTF::create(
        getStringInPlist(kQuitCaptionKey), Res::font::s_default, kQuitCaptionSize,
        engine::Size(kQuitCaptionWidth, q.height), engine::TextHAlignment::Right, engine::TextVAlignment::Center);
    quitCaption->setAnchorPoint(engine::Vec2(1, 0.5f));
    quitCaption->setPosition(quit->getPositionX() - q.width / 2 - kQuitCaptionGap, quit->getPositionY());
    quitCaption->setColor(engine::Color3B(255, 216, 0));
    exitLayer->addChild(quitCaption, kExitZ);
}

void PlayLayer::button_stop_callBack(engine::Ref*) { pressPause(battle::Input::PauseButton); }

void PlayLayer::pressPause(battle::Input input) {
    if (verdictFor(input) != battle::Verdict::Press) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    showStop();
}

void PlayLayer::showStop() {
    if (isStopShown()) return;
    // Under a tip, a talk or a result the battle is already frozen; freezing again would also freeze
    // that overlay's own fade, which Continue would then never thaw.
    if (!dimLayer->isVisible()) kezPauseLayer(this);
    exitLayer->setVisible(true);
    battle::trace::pause();
}

void PlayLayer::hideStop() {
    if (!isStopShown()) return;
    exitLayer->setVisible(false);
    if (!dimLayer->isVisible()) kezResumeLayer(this);
    battle::trace::resume();
}

bool PlayLayer::isStopShown() const { return exitLayer && exitLayer->isVisible(); }

void PlayLayer::button_stopGoon_callBack(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    hideStop();
}

void PlayLayer::button_stopReplay_callBack(engine::Ref* sender) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    hideStop();
    button_rePlay_callBack(sender);
}

void PlayLayer::button_stopBack_callBack(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    kezResumeLayer(this);
    rest();
    setGun(gunId);
    if (gameLayer) gameLayer->goTaskLayer(levelNumber);
}

// ---------------------------------------------------------------- tips

void PlayLayer::creatLevTips() {
    auto tip = [this](const char* picture, engine::Vec2 at) {
        engine::Sprite* s = engine::Sprite::createOrEmpty(picture);
        s->setPosition(at);
        s->setVisible(false);
        addChild(s, kTipZ);
        return s;
    };
    aimTip = tip("tips/miaozhun_intro.png", {400, 240});
    sideButtonsTip = tip("tips/zuoce_intro.png", {152, 119.5f});
    changeGunTip = tip("tips/huanqiang_intro.png", {629, 88});
    enemyGrenadeTip = tip("play/shoulei.png", {629, 88});
    engine::Sprite* text = engine::Sprite::createOrEmpty("play/renglei_intro.png");
    const engine::Size t = enemyGrenadeTip->getContentSize(), c = text->getContentSize();
    text->setPosition(t.width + c.width / 2, t.height / 2);
    enemyGrenadeTip->addChild(text);
}

void PlayLayer::hideLevTips() {
    aimTip->setVisible(false);
    sideButtonsTip->setVisible(false);
    changeGunTip->setVisible(false);
}

namespace {
// Tips 1 and 2 come in over 3.5 s: almost there in 1 s, held 2 s, full in 0.5 s. Only at full opacity
// does a touch dismiss them.
void runTipFade(engine::Sprite* tip) {
    tip->setVisible(true);
    tip->stopAllActions();
    tip->setOpacity(0);
    engine::Action* fade =
        engine::Sequence::create({engine::FadeTo::create(kTipFadeIn, kTipAlmost), engine::DelayTime::create(kTipHold),
                                  engine::FadeTo::create(kTipFinish, 255)});
    fade->setTag(kTipFadeTag);
    tip->runAction(fade);
}
}  // namespace

bool PlayLayer::isTipDismissable(const engine::Node* tip) const {
    // Fully faded in: at 255 and its fade over (the last steps of a fade may round up to 255 early).
    return tip && tip->isVisible() && tip->getOpacity() == 255 && !tip->getActionByTag(kTipFadeTag);
}

// Each tip freezes the battle first, then starts its own fade, which the freeze does not touch.
void PlayLayer::showTips_1_gun() {
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    runTipFade(aimTip.get());
    battle::trace::tip("aim");
}

void PlayLayer::hideTips_1_gun() {
    aimTip->setVisible(false);
    dimLayer->setVisible(false);
    kezResumeLayer(this);
}

void PlayLayer::showTips_2_boom() {
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    runTipFade(sideButtonsTip.get());
    runTipFade(changeGunTip.get());
    battle::trace::tip("buttons");
}

void PlayLayer::hideTips_2_boom() {
    sideButtonsTip->setVisible(false);
    changeGunTip->setVisible(false);
    dimLayer->setVisible(false);
    kezResumeLayer(this);
}

void PlayLayer::showTips_3_life() {
    healthTipShown = true;  // once per run of the program: a new attempt does not clear it
    engine::Sprite* tip = engine::Sprite::createOrEmpty("tips/blood_intro.png");
    tip->setPosition(395.5f, 419);
    tip->setOpacity(0);
    addChild(tip, kTipZ);
    tip->runAction(engine::Sequence::create({engine::FadeTo::create(kHealthTipFade, 255),
                                             engine::DelayTime::create(kHealthTipHold),
                                             engine::CallFuncN::create([this](engine::Node* n) { removeSprite(n); })}));
    battle::trace::tip("health");
}

void PlayLayer::showTips_enemyLei(engine::Node* grenade) {
    if (!enemyGrenadeTipDue) return;
    enemyGrenadeTipDue = false;  // once per run of the program, in whatever level
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    enemyGrenadeTip->setVisible(true);
    enemyGrenadeTip->stopAllActions();
    if (grenade) enemyGrenadeTip->setPosition(grenade->getPosition());
    enemyGrenadeTip->setOpacity(0);
    engine::Action* fade = engine::FadeTo::create(kEnemyGrenadeTipFade, 255);
    fade->setTag(kTipFadeTag);
    enemyGrenadeTip->runAction(fade);
    battle::trace::tip("enemy_grenade");
}

void PlayLayer::hideTips_enemyLei() {
    enemyGrenadeTip->stopAllActions();
    enemyGrenadeTip->setVisible(false);
    dimLayer->setVisible(false);
    kezResumeLayer(this);
}

void PlayLayer::showTipsHoldon() {
    dimLayer->setVisible(true);
    holdOnLabel->setVisible(true);
    kezPauseLayer(this);
}

void PlayLayer::showTipsForBoom() {
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    if (getChildByTag(kAirStrikeHandTag)) removeChildByTag(kAirStrikeHandTag);  // never two hands
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("feiji_hand1.png");
    if (!hand) hand = engine::Sprite::create();
    hand->setPosition(59, 164);
    addChild(hand, kTipZ, kAirStrikeHandTag);
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : {"feiji_hand1.png", "feiji_hand2.png"})
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::shared().spriteFrameByName(name)) frames.push_back(f);
    if (!frames.empty())
        hand->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kAirStrikeHandFrame))));
    battle::trace::tip("air_strike");
}

void PlayLayer::hideTipsForLei() {
    dimLayer->setVisible(false);
    kezResumeLayer(this);
    attempt.grenadeHintDue = false;
}

void PlayLayer::hideTipsForBoom() {
    dimLayer->setVisible(false);
    if (getChildByTag(kAirStrikeHandTag)) removeChildByTag(kAirStrikeHandTag);
    kezResumeLayer(this);
    attempt.airStrikeHintDue = false;
}

// ---------------------------------------------------------------- talks

void PlayLayer::showTalk(int key) {
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    talkDialog->setVisible(true);
    talkDialog->show(levelNumber, key);
}

void PlayLayer::hideTalk() {
    if (talkDialog->isVisible()) battle::trace::talkEnd(talkDialog->getTalkKey());
    dimLayer->setVisible(false);
    talkDialog->setVisible(false);
    kezResumeLayer(this);
}

bool PlayLayer::isTalkShown() const { return talkDialog && talkDialog->isVisible(); }

void PlayLayer::timerForShowTalk(float) {
    unschedule(kLevel5TalkTimer);
    if (battle::levelSetup(levelNumber).talkWave) {
        showTalk(battle::talk::kAirStrike);
        attempt.airStrikeHintDue = true;
    }
}

// ---------------------------------------------------------------- red hands

void PlayLayer::showRenHands() {
    const double r1 = engine::randomFraction(), r2 = engine::randomFraction();
    const double r3 = engine::randomFraction(), r4 = engine::randomFraction();
    const battle::RedHands at = battle::redHands(r1, r2, r3, r4);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* hand = engine::Sprite::createOrEmpty("play/redHand.png");
        hand->setPosition(i == 0 ? at.first : at.second);
        hand->setFlipY(i == 1);
        addChild(hand, battle::kRedHandsZ);
        hand->runAction(
            engine::Sequence::create({engine::DelayTime::create(battle::kRedHandsWaitSeconds),
                                      engine::FadeTo::create(battle::kRedHandsFadeSeconds, 0),
                                      engine::CallFuncN::create([this](engine::Node* n) { removeSprite(n); })}));
    }
}
