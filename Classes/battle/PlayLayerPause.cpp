// The battle layer: the freeze of the whole battle, the pause overlay, the tutorial pictures and the
// moments of the talks. (The tips' and talks' contents come with their own work: until then they show
// nothing, so that no wave waits for a talk nobody can close.)
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"
#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"

using namespace playlayer;

// ---------------------------------------------------------------- freeze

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

// ---------------------------------------------------------------- pause overlay

void PlayLayer::creatExitLayer() {
    exitLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kVeilOpacity), 800, 480);
    exitLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    exitLayer->setPosition(400, 240);
    exitLayer->setVisible(false);
    addChild(exitLayer, kExitZ);
    engine::MenuItemImage* goOn = engine::MenuItemImage::create(
        "stopBut/stopGoonBut_1.png", "stopBut/stopGoonBut_2.png", [this](engine::Ref* s) { button_stopGoon_callBack(s); });
    goOn->setPosition(400, 296);
    engine::MenuItemImage* replay = engine::MenuItemImage::create(
        "stopBut/stopReplay_1.png", "stopBut/stopReplay_2.png", [this](engine::Ref* s) { button_stopReplay_callBack(s); });
    replay->setPosition(400, 207);
    engine::MenuItemImage* quit = engine::MenuItemImage::create(
        "ui/close_01.png", "ui/close_01.png", [this](engine::Ref* s) { button_stopBack_callBack(s); });
    const engine::Size q = quit->getContentSize();
    quit->setPosition(800 - q.width, 480 - q.height);
    exitMenu = engine::Menu::create({goOn, replay, quit});
    exitMenu->setPosition(0, 0);
    exitLayer->addChild(exitMenu, kExitZ);
}

void PlayLayer::button_stop_callBack(engine::Ref*) {
    if (isLoadingVisible() || exitLayer->isVisible() || dimLayer->isVisible()) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    showStop();
}

void PlayLayer::showStop() {
    if (isStopShown()) return;
    kezPauseLayer(this);
    exitLayer->setVisible(true);
}

void PlayLayer::hideStop() {
    exitLayer->setVisible(false);
    if (!dimLayer->isVisible()) kezResumeLayer(this);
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

void PlayLayer::button_rePlay_callBack(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    kezResumeLayer(this);
    rest();
    showLayer(levelNumber);
    setGun(gunId);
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

void PlayLayer::showTips_1_gun() {}
void PlayLayer::showTips_3_life() {}
void PlayLayer::showTips_2_boom() {}

void PlayLayer::showTipsHoldon() {
    dimLayer->setVisible(true);
    holdOnLabel->setVisible(true);
    kezPauseLayer(this);
}

// ---------------------------------------------------------------- talks

void PlayLayer::showTalk(int) {}

void PlayLayer::hideTalk() {
    dimLayer->setVisible(false);
    talkDialog->setVisible(false);
    kezResumeLayer(this);
}

void PlayLayer::timerForShowTalk(float) {
    unschedule(kLevel5TalkTimer);
    if (levelNumber == 5) {
        showTalk(1018);
        airStrikeHintDue = true;
    }
}
