// The battle's part of the state line's "menu": what a touch reaches, from the overlay on top.
#include <vector>

#include "battle/PlayLayer.h"
#include "battle/myDialog.h"
#include "battle/rules/Gate.h"
#include "screens/MenuListing.h"

namespace {

// The items of `menu`, named in their order.
void addMenuItems(engine::ValueVector& items, const engine::Menu* menu, const std::vector<const char*>& names) {
    if (!menu) return;
    size_t i = 0;
    for (engine::Node* item : menu->getChildren())
        if (i < names.size()) menulisting::add(items, names[i++], item);
}

const engine::Menu* menuOf(const engine::Node* panel) {
    if (panel)
        for (engine::Node* child : panel->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
    return nullptr;
}

}  // namespace

engine::ValueVector PlayLayer::touchableItems() const {
    // What holds the battle is the gate's snapshot: the listing asks the same question the inputs do.
    const battle::Holds h = holds();
    engine::ValueVector items;
    if (h.loading) return items;
    if (h.paused) {
        addMenuItems(items, exitMenu.get(), {"resume", "replay", "back"});
        return items;
    }
    if (h.won || h.lost) {
        if (h.panelFilled) {
            if (h.won)
                addMenuItems(items, menuOf(winPanel.get()), {"go_on", "replay", "back"});
            else
                addMenuItems(items, menuOf(losePanel.get()), {"replay", "back"});
        }
        return items;
    }
    if (h.holdOn) {
        menulisting::addWholeScreen(items, "resume");
        return items;
    }
    if (h.talk) {
        menulisting::add(items, "close_talk", talkDialog->getCloseButton());
        if (!talkDialog->isTextFading()) menulisting::addWholeScreen(items, "next_talk");
        return items;
    }
    if (h.aimTip || h.buttonsTip || h.enemyGrenadeTip) {
        menulisting::addWholeScreen(items, "dismiss_tip");
        return items;
    }
    if (h.dim) return items;
    addMenuItems(items, buttonMenu.get(), {"grenade", "air_strike", "change_gun", "pause"});
    return items;
}
