/*
 * Plays a talk as a chain of lines from a fixed table. The show method puts a line on screen and
 * raises a flag that blocks touches until the text has faded in; a touch then looks up the current
 * key and either shows the next line or ends the talk. Ending on a grant line hands the battle
 * layer its grenades or air strikes, while the close button ends the talk without any grant.
 */
#include "battle/myDialog.h"

#include "app/MyApp.h"
#include "app/Res.h"
#include "battle/BattleTrace.h"
#include "battle/PlayLayer.h"
#include "battle/TextPlist.h"
#include "battle/myDialogLocal.h"
#include "battle/rules/AreaWeapons.h"

using namespace mydialog;

namespace {
// Who speaks a line, and what a touch does after it: the next key, or 0 to close the talk.
struct Line {
    int key;
    bool player;
    int next;
};
using namespace battle::talk;
// The green creature's talk runs kGreenCreature (player), the key after it (commander), then
// kGrenadeGrant (player), whose 0 ends it. Lines with player false belong to the commander.
constexpr Line kLines[] = {{kLevelOne, false, kLevelOne + 1},
                           {kLevelOne + 1, true, 0},
                           {kLevelTwo, false, kLevelTwo + 1},
                           {kLevelTwo + 1, true, 0},
                           {kGreenCreature, true, kGreenCreature + 1},
                           {kGreenCreature + 1, false, kGrenadeGrant},
                           {kGrenadeGrant, true, 0},
                           {kAirStrike, true, 0}};
// Gives null for a key outside the table, so both callers check the result.
const Line* lineOf(int key) {
    for (const Line& l : kLines)
        if (l.key == key) return &l;
    return nullptr;
}
}  // namespace

myDialog* myDialog::create(PlayLayer* playLayer) { return engine::createWith<myDialog>(playLayer); }

bool myDialog::init(PlayLayer* owner) {
    if (!engine::Layer::init()) return false;
    playLayer = owner;
    commanderSprite = engine::Sprite::createOrEmpty("ui/role_commander.png");
    commanderSprite->setPosition(kCommanderX, kPortraitY);
    addChild(commanderSprite, 0);
    playerSprite = engine::Sprite::createOrEmpty("ui/role_player.png");
    playerSprite->setPosition(kPlayerX, kPortraitY);
    addChild(playerSprite, 0);

    engine::Sprite* box = engine::Sprite::createOrEmpty("ui/talk_bg.png");
    box->setPosition(400, 89);
    addChild(box, 0);
    const engine::Size size = box->getContentSize();
    // This first text is only a filler: show replaces it before a line is read. The label is a
    // child of the box, so its position is in the box's own coordinates.
    talkText = engine::LabelTTF::create(getStringInPlist(1003), Res::font::s_default, 22,
                                        engine::Size(size.width * 0.5f, size.height * 0.8f),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    talkText->setPosition(size.width * 0.3f, size.height * 0.5f);
    box->addChild(talkText);

    engine::Sprite* arrow = engine::Sprite::createOrEmpty("ui/arrow_down.png");
    arrow->setPosition(731, 60);
    addChild(arrow, kArrowZ);

    engine::MenuItemImage* close = engine::MenuItemImage::create("ui/close_01.png", "ui/close_01.png",
                                                                 [this](engine::Ref* s) { button_close_callBack(s); });
    close->setPosition(768, 455);
    closeButton = close;
    engine::Menu* menu = engine::Menu::create({close});
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

// Can be called again while a line is still up: text, fade and portraits all start over. A key
// outside the table slides in the commander, and touches then do not move it on.
void myDialog::show(int, int key) {
    battle::trace::talk(key);
    textFading = true;
    talkKey = key;
    // Stops an earlier fade together with its call-back, which would otherwise clear textFading
    // before this line has faded in.
    talkText->stopAllActions();
    talkText->setString(getStringInPlist(key));
    talkText->setOpacity(0);
    talkText->runAction(
        engine::Sequence::create({engine::FadeTo::create(kFadeIn, 255),
                                  engine::CallFuncN::create([this](engine::Node* n) { showTextCallback(n); })}));

    const Line* line = lineOf(key);
    const bool player = line && line->player;
    commanderSprite->stopAllActions();
    playerSprite->stopAllActions();
    // Both portraits jump off the sides first, so the one who spoke last is gone and only the
    // speaker slides back to his place.
    commanderSprite->setPositionX(kCommanderOffX);
    playerSprite->setPositionX(kPlayerOffX);
    engine::Sprite* speaker = player ? playerSprite.get() : commanderSprite.get();
    speaker->runAction(engine::MoveTo::create(kSlideIn, engine::Vec2(player ? kPlayerX : kCommanderX, kPortraitY)));
}

void myDialog::ccTouchBeganTalk(engine::Touch*) { button_next_callBack(nullptr); }

// A touch during the 0.5 s fade is dropped, so a quick double touch cannot skip a line or collect
// a grant before its text is readable.
void myDialog::button_next_callBack(engine::Ref*) {
    if (textFading) return;
    const Line* line = lineOf(talkKey);
    if (!line) return;
    if (line->next) {
        show(0, line->next);
        return;
    }
    if (!playLayer) return;
    if (talkKey == battle::kGrenadeGrantKey) {
        // The end of the level-3 talk: the grenade hint is met and 5 grenades are given.
        MyApp::sharedInstance()->playSound(Res::sound::s_click);
        playLayer->setGrenadeHintDue(false);
        // The talk is hidden before the grant changes the stock, here and in the air-strike
        // branch.
        playLayer->hideTalk();
        playLayer->grantGrenades(battle::kGrenadeGrant);
    } else if (talkKey == battle::kAirStrikeGrantKey) {
        // Three air strikes, and the tip that shows where they are.
        MyApp::sharedInstance()->playSound(Res::sound::s_click);
        playLayer->hideTalk();
        playLayer->grantAirStrikes(battle::kAirStrikeGrant);
        if (playLayer->getAirStrikeHintDue()) playLayer->showTipsForBoom();
    } else {
        playLayer->hideTalk();
    }
}

// Unlike a touch on the talk, this works during the fade too. The flag may stay raised then, which
// does no harm because show raises it again and starts a new fade.
void myDialog::button_close_callBack(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_click);
    if (playLayer) playLayer->hideTalk();
}

void myDialog::showTextCallback(engine::Node*) { textFading = false; }

// The button's rect is in its parent's coordinates, so the world point is converted into the
// menu's space before the test. Without a button or a parent the answer is false.
bool myDialog::isOnCloseButton(engine::Vec2 world) const {
    if (!closeButton || !closeButton->getParent()) return false;
    return closeButton->rect().containsPoint(closeButton->getParent()->convertToNodeSpace(world));
}
