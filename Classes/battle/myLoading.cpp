/*
 * Shows a timed loading screen whose progress is a chain of delayed actions, one on each full
 * bullet. Starting a showing resets the row, picture, hint and level name, then sets the first
 * bullet waiting; each bullet's call-back reveals the one with the next tag until the row ends and
 * the battle layer is told. Stopping a showing breaks the chain, so that the battle layer hears
 * nothing.
 */
#include "battle/myLoading.h"

#include "app/Res.h"
#include "battle/PlayLayer.h"
#include "battle/TextPlist.h"
#include "battle/myLoadingLocal.h"

using namespace myloading;

namespace {
const engine::Color3B kCream(255, 248, 176);

engine::LabelTTF* label(const std::string& text, float size, engine::Size box, engine::TextHAlignment h,
                        engine::Vec2 at, engine::Color3B colour) {
    engine::LabelTTF* l =
        engine::LabelTTF::create(text, Res::font::s_default, size, box, h, engine::TextVAlignment::Center);
    l->setPosition(at);
    l->setColor(colour);
    return l;
}
}  // namespace

myLoading* myLoading::create(PlayLayer* playLayer, int) { return engine::createWith<myLoading>(playLayer); }

bool myLoading::init(PlayLayer* owner) {
    if (!engine::Layer::init()) return false;
    playLayer = owner;
    // For a fraction below 1 this gives 1031 to 1041. Each showing adds 1 first, so a fraction of
    // 0.5 stores 1036 and the first hint shown is 1037.
    hintKey = kFirstHint + int(engine::randomFraction() * 11);

    engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 800, 480);
    black->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    black->setPosition(400, 240);
    addChild(black, kBackgroundZ);

    const auto center = engine::TextHAlignment::Center, left = engine::TextHAlignment::Left;
    addChild(label("loading...", 18, {400, 200}, center, {400, 50}, kCream), kTextZ);
    // The level name and the hint get filler texts here, replaced on each showing; the caption
    // keeps its text until the language changes.
    levelNameLabel = label(getStringInPlist(1051), 20, {300, 200}, left, {179, 430}, kCream);
    addChild(levelNameLabel, kTextZ);
    captionLabel = label(getStringInPlist(kCaptionKey), 24, {400, 200}, center, {100, 360}, kCream);
    addChild(captionLabel, kTextZ);
    hintLabel = label(getStringInPlist(1035), 20, {600, 200}, left, {470, 360}, engine::Color3B(240, 255, 0));
    addChild(hintLabel, kTextZ);

    engine::Sprite* firstEmpty = engine::Sprite::createOrEmpty("tips/loadingDan_2.png");
    for (int i = 0; i < kBulletCount; ++i) {
        const engine::Vec2 at(kBulletX0 + kBulletStep * float(i), kBulletY);
        // The picture is loaded once and its texture shared by the other empty bullets. A blank
        // sprite stands in if none can be made, so the calls below have a node.
        engine::Sprite* empty = i == 0 ? firstEmpty : engine::Sprite::createWithTexture(firstEmpty->getTexture());
        if (!empty) empty = engine::Sprite::create();
        empty->setPosition(at);
        addChild(empty, kTextZ);
    }
    // The full bullets lie exactly over the empty ones, from x 111 to 706. Their consecutive tags
    // are what the chain, the reset and the count use to find them.
    for (int i = 0; i < kBulletCount; ++i) {
        engine::Sprite* full = engine::Sprite::createOrEmpty("tips/loadingDan_1.png");
        full->setPosition(kBulletX0 + kBulletStep * float(i), kBulletY);
        full->setVisible(i == 0);
        addChild(full, i == 0 ? kFirstFullBulletZ : kTextZ, kFirstBulletTag + i);
    }
    if (playLayer) playLayer->addChild(this, kOnBattleZ);
    setVisible(false);
    return true;
}

void myLoading::showLoading(int battlefield) {
    setVisible(true);
    // An unfinished showing may still have a bullet waiting. Stopping it keeps two chains from
    // running at once and ending the loading twice.
    for (int tag = kFirstBulletTag; tag <= kLastBulletTag; ++tag)
        if (engine::Node* bullet = getChildByTag(tag)) {
            bullet->stopAllActions();
            bullet->setVisible(false);
        }

    if (previewBackdrop) previewBackdrop->removeFromParentAndCleanup(true);
    const char* picture = battlefield == 1 ? "play/bg.jpg" : battlefield == 2 ? "play/bg2.jpg" : "play/bg3.jpg";
    previewBackdrop = engine::Sprite::createOrEmpty(picture);
    previewBackdrop->setScale(battlefield == 1 || battlefield == 2 ? 0.6666667f : 1.0f);
    previewBackdrop->setPosition(400, 240);
    addChild(previewBackdrop, kPreviewZ);

    hintKey += 1;
    // Wraps round after the last hint: 1042 becomes 1043, which is out of range, so 1031 follows.
    if (hintKey < kFirstHint || hintKey > kLastHint) hintKey = kFirstHint;
    hintLabel->setString(getStringInPlist(hintKey));

    // A first-map level 3 takes key 1053; levels off the first map share one name.
    const int level = playLayer ? playLayer->getLevelNumber() : 0;
    levelNameLabel->setString(
        getStringInPlist(battle::isFirstMapLevel(level) ? kLevelNameKey + level : kSecondMapNameKey));

    // The first wait is 0.15 s and the other 17 bullets wait 0.05 to 0.65 s each, so a showing
    // takes about 1 to 11.2 s.
    if (engine::Node* first = getChildByTag(kFirstBulletTag)) {
        first->setVisible(true);
        first->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFirstBulletWait),
                                      engine::CallFuncN::create([this](engine::Node* n) { showNextDan(n); })}));
    }
}

// Runs as the call-back of the bullet whose wait is over. A null bullet counts as the last one,
// and a missing next bullet also ends the row, so the level starts in either case.
void myLoading::showNextDan(engine::Node* bullet) {
    const int tag = bullet ? bullet->getTag() : kLastBulletTag;
    if (tag >= kLastBulletTag) {
        loadingOver(bullet);
        return;
    }
    engine::Node* next = getChildByTag(tag + 1);
    if (!next) {
        loadingOver(bullet);
        return;
    }
    next->setVisible(true);
    const float wait = kBulletWaitMin + float(engine::randomFraction()) * kBulletWaitSpread;
    next->runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::CallFuncN::create([this](engine::Node* n) { showNextDan(n); })}));
}

void myLoading::loadingOver(engine::Node*) {
    if (previewBackdrop) {
        previewBackdrop->removeFromParentAndCleanup(true);
        previewBackdrop = nullptr;
    }
    setVisible(false);
    // Comes last, so a new showing begun from this call would not be hidden again by the lines
    // above.
    if (playLayer) playLayer->loadingOver();
}

// Which bullet is waiting is not recorded, so the whole row is stopped; a wait left running would
// go on to start the level.
void myLoading::stopLoading() {
    for (int tag = kFirstBulletTag; tag <= kLastBulletTag; ++tag)
        if (engine::Node* bullet = getChildByTag(tag)) bullet->stopAllActions();
    if (previewBackdrop) {
        previewBackdrop->removeFromParentAndCleanup(true);
        previewBackdrop = nullptr;
    }
    setVisible(false);
}

void myLoading::languageChanged() { captionLabel->setString(getStringInPlist(kCaptionKey)); }

// The leading :: picks the free function; without it the method would call itself without end.
std::string myLoading::getStringInPlist(int key) const { return ::getStringInPlist(key); }

const std::string& myLoading::getHintText() const { return hintLabel->getString(); }
const std::string& myLoading::getLevelName() const { return levelNameLabel->getString(); }

// Counts the bullets' own visible flags, not the screen's: after a completed showing it still
// gives 18 until the next one resets the row.
int myLoading::fullBulletCount() const {
    int n = 0;
    for (int tag = kFirstBulletTag; tag <= kLastBulletTag; ++tag)
        if (engine::Node* bullet = getChildByTag(tag); bullet && bullet->isVisible()) ++n;
    return n;
}
