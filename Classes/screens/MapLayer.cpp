/*
 * Fills up to three tiles from the game's map entries and turns touches on them into events. Both
 * entrances reload the entries first and refresh the tiles second, because updateMapItems reads
 * only the list held here. onTouchBegan picks a tile, and onTouchEnded or onTouchCancelled lets go
 * of it through touchUp; they share pressedIndex, which is -1 while no tile is held, and
 * trackedTouchId.
 */
#include "screens/MapLayer.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Language.h"
#include "app/Res.h"
#include "records/Task.h"
#include "screens/AlertLayer.h"
#include "screens/MenuListing.h"

using engine::Vec2;

namespace {

struct TilePlace {
    Vec2 position;
    float effectDelay;  // seconds; staggers the pulses
};
const TilePlace kTilePlaces[MapLayer::kTileCount] = {{{153, 197}, 0.0f}, {{408, 294}, 1.1f}, {{659, 222}, 2.0f}};

}  // namespace

MapLayer* MapLayer::create() { return engine::createWith<MapLayer>(); }

bool MapLayer::init() {
    if (!BaseUILayer::init()) return false;
    maps = engine::RefArray<GameMap>::create();
    setAllMaps(GameMap::allGameMaps());
    trackedTouchId = pressedIndex = -1;

    engine::Sprite* backdrop =
        addScreenBackdrop(Res::background::s_map, Res::text::s_map_select, Res::effect::s_fire2_plist);

    for (int i = 0; i < kTileCount; ++i) {
        mapItems[i] = MapItem::create();
        if (!mapItems[i]) return false;
        mapItems[i]->setPosition(kTilePlaces[i].position);
        mapItems[i]->setEffectDelay(kTilePlaces[i].effectDelay);
        backdrop->addChild(mapItems[i]);
    }

    if (!addBackButton(backdrop, {52, 453}, [this](engine::Ref* sender) { onBackSelected(sender); })) return false;
    return true;
}

void MapLayer::leftInScreen() {
    BaseUILayer::leftInScreen();
    setAllMaps(GameMap::allGameMaps());
    updateMapItems();
}

void MapLayer::rightInScreen() {
    BaseUILayer::rightInScreen();
    setAllMaps(GameMap::allGameMaps());
    updateMapItems();
}

void MapLayer::setAllMaps(engine::RefArray<GameMap>* array) {
    // Keep the incoming array alive while the old entries go (it may be the same list).
    engine::RefPtr<engine::RefArray<GameMap>> incoming(array);
    maps->clear();
    if (!incoming) return;
    for (const auto& map : *incoming) maps->add(map.get());
}

GameMap* MapLayer::mapAt(int i) const { return i >= 0 ? maps->at(size_t(i)) : nullptr; }

void MapLayer::updateMapItems() {
    // With two entries, tiles 0 and 1 are filled and tile 2 is hidden and stopped further down; a
    // fourth entry would be ignored.
    const int shown = std::min(int(maps->count()), kTileCount);
    int last = -1;
    for (int i = 0; i < shown; ++i) {
        GameMap* map = mapAt(i);
        MapItem* tile = mapItems[i];
        tile->setVisible(true);
        if (!map) continue;
        tile->setMapImg(map->getMapImg());
        tile->setMapName(map->getMapName());
        const bool locked = map->isLocked();
        tile->setLockVisible(locked);
        tile->setTotalScoreVisible(!locked);
        // A locked map leaves here, so its records are not raised and it cannot become the bobbing
        // tile.
        if (locked) continue;
        if (engine::RefArray<Task>* tasks = map->getTasks()) {
            int total = 0;
            for (const auto& task : *tasks) {
                if (!task) continue;
                // Raised before the score is read, or the total would miss a result that only this
                // run holds.
                task->raiseRecord(heldRecord(task->getType()));
                total = addCapped(total, task->getScore());
            }
            tile->setTotalScore(total);
        }
        // Overwritten by each open map, so the highest index wins: with 0 and 1 open it ends at 1.
        // With none open it stays -1 and no tile bobs.
        last = i;
    }
    for (int i = shown; i < kTileCount; ++i) {
        mapItems[i]->setVisible(false);
        mapItems[i]->stopEffect();
    }
    // Needs a second pass, since the last open tile is known only once all entries have been
    // visited.
    for (int j = 0; j < shown; ++j) {
        mapItems[j]->setFloatEffect(j == last);
        mapItems[j]->startEffect();
    }
}

void MapLayer::onTouchBegan(engine::Touch* touch) {
    // While one tile is held, further fingers are ignored.
    if (pressedIndex != -1) return;
    trackedTouchId = touch->getId();
    const Vec2 location = touch->getLocation();
    // Where tiles overlap the last one tested wins; only that one shrinks, so releasing it leaves no
    // tile shrunk.
    for (int i = 0; i < kTileCount; ++i) {
        MapItem* tile = mapItems[i];
        if (tile->isVisible() && MyApp::isPointInNode(location, tile)) pressedIndex = i;
    }
    if (pressedIndex == -1) return;
    // A locked tile is held like an open one but does not shrink; lifting the finger on it brings
    // the message.
    GameMap* map = mapAt(pressedIndex);
    if (map && !map->isLocked()) mapItems[pressedIndex]->setScale(kPressedScale);
}

void MapLayer::onTouchMoved(engine::Touch*) {}

void MapLayer::onTouchEnded(engine::Touch* touch) {
    if (pressedIndex == -1 || touch->getId() != trackedTouchId) return;
    // Copied because touchUp resets it to -1. touchUp runs before the hit test, so the tile is
    // measured at its full width of 270 points and not at the pressed 256.5.
    const int i = pressedIndex;
    touchUp();
    if (!MyApp::isPointInNode(touch->getLocation(), mapItems[i])) return;

    MyApp* app = MyApp::sharedInstance();
    app->playSound(Res::sound::s_click, false);
    GameMap* map = mapAt(i);
    // A missing entry counts as locked, so the event below always carries a map.
    if (!map || map->isLocked()) {
        // The third map gets the same message whether or not the second is open.
        app->playSound(Res::sound::s_alert, false);
        AlertLayer::Builder().setPositiveButton(true).setMessage(Language::text(Res::str::s_map_locked)).show(this);
        return;
    }
    if (!getEventListener()) return;
    app->playSound(Res::sound::s_clickMap, false);
    // The tile index is added to the first tile's code: the second tile, index 1, reports 2, which
    // is kMapTile1.
    sendEvent(kMapTile0 + i, map);
}

void MapLayer::onTouchCancelled(engine::Touch* touch) {
    if (pressedIndex == -1 || touch->getId() != trackedTouchId) return;
    touchUp();
}

void MapLayer::touchUp() {
    if (pressedIndex >= 0 && pressedIndex < kTileCount) mapItems[pressedIndex]->setScale(1.0f);
    pressedIndex = -1;
    trackedTouchId = -1;
}

void MapLayer::onBackSelected(engine::Ref*) {
    MyApp::sharedInstance()->playSound(Res::sound::s_back, false);
    sendEvent(kBack, nullptr);
}

engine::ValueVector MapLayer::touchableItems() const {
    engine::ValueVector items = BaseUILayer::touchableItems();
    // Hidden tiles are left out by add, while the others keep their own number.
    for (int i = 0; i < kTileCount; ++i) menulisting::add(items, "map_" + std::to_string(i + 1), mapItems[i]);
    return items;
}
