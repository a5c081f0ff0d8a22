// The battle layer: the end of a level. The two result panels, their slide, the figures and medals of
// the attempt, the result maps the menus read, the attempt's stored record, and the panel buttons.
//
// Once showWin has run, the level is won for good: a grenade still in flight cannot lose it, and the
// win panel's buttons answer only once its figures are filled in.
#include <cmath>

#include "app/GameLayer.h"
#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/PlayLayer.h"
#include "battle/PlayLayerLocal.h"
#include "battle/myDialog.h"
#include "battle/myLoading.h"
#include "battle/rules/Results.h"
#include "records/Task.h"

using namespace playlayer;

namespace {

constexpr engine::Vec2 kPanelAt{438, 243};

engine::MenuItemImage* item(const char* normal, const char* selected, engine::MenuItem::Callback cb, engine::Vec2 at) {
    engine::MenuItemImage* i = engine::MenuItemImage::create(normal, selected, std::move(cb));
    i->setPosition(at);
    return i;
}

}  // namespace

// ---------------------------------------------------------------- panels

void PlayLayer::creatWinLose() {
    struct PanelPictures {
        const char* title;
        const char* figure;
    };
    auto panel = [this](const PanelPictures& pics, engine::RefPtr<engine::LabelTTF>* labels[4]) {
        engine::Sprite* p = engine::Sprite::createOrEmpty("winlose/winloseBg.png");
        p->setPosition(kPanelAt);
        p->setVisible(false);
        addChild(p, kPanelZ);
        const engine::Size size = p->getContentSize();
        const struct {
            const char* picture;
            engine::Vec2 at;
        } medals[3] = {{"winlose/honorSmall.png", {81, 218}},
                       {"winlose/honorBig.png", {157, 211}},
                       {"winlose/honorSmall.png", {233, 218}}};
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* m = engine::Sprite::createOrEmpty(medals[i].picture);
            m->setPosition(medals[i].at);
            p->addChild(m, 0, battle::kFirstMedalTag + i);
        }
        engine::Sprite* title = engine::Sprite::createOrEmpty(pics.title);
        title->setPosition(0.45f * size.width, size.height + 35);
        p->addChild(title);
        engine::Sprite* figure = engine::Sprite::createOrEmpty(pics.figure);
        figure->setPosition(-80, size.height / 2 - 17);
        p->addChild(figure, -1);

        const char* starts[4] = {"30", "69%", "18", "3500"};
        const float ys[4] = {131, 102, 73, 44};
        for (int i = 0; i < 4; ++i) {
            engine::LabelTTF* l =
                engine::LabelTTF::create(starts[i], Res::font::s_default, 18, engine::Size(78, 21),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Center);
            l->setColor(engine::Color3B(120, 255, 0));
            l->setPosition(244, ys[i]);
            p->addChild(l);
            *labels[i] = l;
        }
        return p;
    };
    engine::RefPtr<engine::LabelTTF>* lose[4] = {&loseKillsLabel, &loseAccuracyLabel, &loseHeadshotsLabel,
                                                 &loseScoreLabel};
    engine::RefPtr<engine::LabelTTF>* win[4] = {&winKillsLabel, &winAccuracyLabel, &winHeadshotsLabel, &winScoreLabel};
    losePanel = panel({"winlose/loseTit.png", "winlose/loseMan.png"}, lose);
    winPanel = panel({"winlose/winTit.png", "winlose/winLady.png"}, win);

    const float w = winPanel->getContentSize().width;
    // The win panel's buttons wait for its figures: during its slide the battle still runs.
    auto whenFilled = [this](void (PlayLayer::*press)(engine::Ref*)) {
        return [this, press](engine::Ref* s) {
            if (verdictFor(battle::Input::PanelButton) == battle::Verdict::Press) (this->*press)(s);
        };
    };
    engine::Menu* loseMenu = engine::Menu::create(
        {item("winlose/butRep1.png", "winlose/butRep2.png", whenFilled(&PlayLayer::button_rePlay_callBack),
              {0.45f * w, -35}),
         item("ui/back_01.png", "ui/back_02.png", whenFilled(&PlayLayer::button_backInWinlose_callBack), {-200, 330})});
    loseMenu->setPosition(0, 0);
    losePanel->addChild(loseMenu);
    engine::Menu* winMenu = engine::Menu::create(
        {item("winlose/butGoon1.png", "winlose/butGoon2.png", whenFilled(&PlayLayer::button_goon_callBack), {250, -35}),
         item("winlose/butRepLose1.png", "winlose/butRepLose2.png", whenFilled(&PlayLayer::button_rePlay_callBack),
              {80, -35}),
         item("ui/back_01.png", "ui/back_02.png", whenFilled(&PlayLayer::button_backInWinlose_callBack), {-200, 330})});
    winMenu->setPosition(0, 0);
    winPanel->addChild(winMenu);
}

void PlayLayer::showWin() {
    if (attempt.levelWon || attempt.loseShown) return;
    attempt.levelWon = true;
    battle::trace::win();
    winPanel->setVisible(true);
    winPanel->stopAllActions();
    winPanel->setPositionX(kPanelOffX);
    engine::Action* slide = engine::Sequence::create(
        {engine::DelayTime::create(kWinPanelDelay), engine::MoveTo::create(kPanelSlide, kPanelAt),
         engine::CallFuncN::create([this](engine::Node* n) { timerShowWin(n); })});
    slide->setTag(kPanelSlideTag);
    winPanel->runAction(slide);
}

void PlayLayer::timerShowWin(engine::Node*) {
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    setWinData();
    MyApp::sharedInstance()->playSound("sound/win.mp3");
}

void PlayLayer::showLose() {
    if (attempt.levelWon || attempt.loseShown) return;
    attempt.loseShown = true;
    battle::trace::lose();
    // The lose panel covers whatever talk the last hit brought up.
    talkDialog->setVisible(false);
    dimLayer->setVisible(true);
    kezPauseLayer(this);
    setLoseData();
    MyApp::sharedInstance()->playSound("sound/loss.mp3");
    MyApp::sharedInstance()->playSound("sound/wanjia_die.mp3");
    // Started after the freeze, so the slide runs.
    losePanel->setVisible(true);
    losePanel->stopAllActions();
    losePanel->setPositionX(kPanelOffX);
    engine::Action* slide = engine::MoveTo::create(kPanelSlide, engine::Vec2(kPanelAt.x, losePanel->getPositionY()));
    slide->setTag(kPanelSlideTag);
    losePanel->runAction(slide);
}

void PlayLayer::hideWin() {
    winPanel->stopAllActions();
    winPanel->setVisible(false);
}

void PlayLayer::hideLose() {
    losePanel->stopAllActions();
    losePanel->setVisible(false);
}

const char* PlayLayer::panelShown() const { return attempt.levelWon ? "win" : attempt.loseShown ? "lose" : ""; }

std::array<std::string, 4> PlayLayer::panelTexts(bool win) const {
    if (win)
        return {winKillsLabel->getString(), winAccuracyLabel->getString(), winHeadshotsLabel->getString(),
                winScoreLabel->getString()};
    return {loseKillsLabel->getString(), loseAccuracyLabel->getString(), loseHeadshotsLabel->getString(),
            loseScoreLabel->getString()};
}

// ---------------------------------------------------------------- figures and records

namespace {
using LabelTTFs = std::array<engine::LabelTTF*, 4>;  // kills, accuracy, headshots, score

void showMedals(engine::Node* panel, int medals) {
    for (int tag = battle::kFirstMedalTag; tag < battle::kFirstMedalTag + 3; ++tag)
        if (engine::Node* m = panel->getChildByTag(tag)) m->setVisible(battle::medalShown(tag, medals));
}
}  // namespace

void PlayLayer::setWinData() { fillPanel(battle::Panel::Win); }

void PlayLayer::setLoseData() { fillPanel(battle::Panel::Lose); }

void PlayLayer::fillPanel(battle::Panel panel) {
    const bool win = panel == battle::Panel::Win;
    const battle::PanelFigures f = battle::panelFigures(
        {attempt.killCount, attempt.hitCount, attempt.shotsFired, attempt.headshotCount, attempt.score}, panel);
    LabelTTFs labels =
        win ? LabelTTFs{winKillsLabel.get(), winAccuracyLabel.get(), winHeadshotsLabel.get(), winScoreLabel.get()}
            : LabelTTFs{loseKillsLabel.get(), loseAccuracyLabel.get(), loseHeadshotsLabel.get(), loseScoreLabel.get()};
    labels[0]->setString(f.kills);
    labels[1]->setString(f.accuracy);
    labels[2]->setString(f.headshots);
    labels[3]->setString(f.score);
    showMedals(win ? winPanel.get() : losePanel.get(), f.medals);
    const int key = levelKey(levelNumber);
    levelScores[key] = attempt.score;
    levelMedals[key] = f.medals;
    if (battle::writesKillsAndHeadshots(panel)) {
        levelHeadshots[key] = attempt.headshotCount;
        levelKills[key] = attempt.killCount;
        // Without a kill the ratio is not a number: the map holds 0 then, and nothing stores it.
        levelHeadshotRatio[key] = f.ratio.value_or(0.f);
    }
    attempt.panelFilled = true;
    battle::trace::medals(f.medals);
    battle::trace::result(win ? "win" : "lose", attempt.killCount, f.accuracy, attempt.headshotCount, attempt.score);
    storeAttemptRecord();
}

// The one place an attempt reaches the stored records, through the records' one raise path: each of
// the five values of the level's task rises to what this run holds for it when that is strictly
// greater, and is saved at once, so a later, worse attempt or a killed process loses nothing. (A ratio
// that is not a number never compares greater, so it is never stored.)
void PlayLayer::storeAttemptRecord() {
    const int key = levelKey(levelNumber);
    Task* task = Task::getTask(key);
    if (!task) return;
    task->raiseRecord({getFenshu(key), getXunzhang(key), getBaotouNum(key), getDieNum(key), getBaotouPer(key)});
}

// ---------------------------------------------------------------- buttons

void PlayLayer::button_rePlay_callBack(engine::Ref*) {
    if (verdictFor(battle::Input::EndAttempt) != battle::Verdict::Press) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    kezResumeLayer(this);
    rest();
    showLayer(levelNumber);
    setGun(gunId);
}

void PlayLayer::button_goon_callBack(engine::Ref*) {
    if (verdictFor(battle::Input::EndAttempt) != battle::Verdict::Press) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    kezResumeLayer(this);
    rest();
    setGun(gunId);
    const int level = levelNumber, next = levelNumber + 1;
    auto unlockNext = [next] {
        if (Task* task = Task::getTask(next)) {
            task->setLocked(false);
            task->save();
        }
    };
    switch (battle::continueAfter(level)) {
    case battle::ContinueTo::NextLevel:
        unlockNext();
        showLayer(next);
        break;
    case battle::ContinueTo::WeaponsScreen:
        unlockNext();
        if (gameLayer) gameLayer->goOnToWeaponsLayer(next);
        break;
    case battle::ContinueTo::MapScreen:
        if (gameLayer) gameLayer->goOnPlayGame(level);
        break;
    }
}

void PlayLayer::button_backInWinlose_callBack(engine::Ref*) {
    if (verdictFor(battle::Input::EndAttempt) != battle::Verdict::Press) return;
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    kezResumeLayer(this);
    rest();
    setGun(gunId);
    if (gameLayer) gameLayer->goTaskLayer(levelNumber);
}
