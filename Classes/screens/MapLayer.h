#pragma once
// The map screen: three map tiles over a backdrop. Open tiles show the total of their levels' best
// scores, the most advanced open tile bobs, and every highlight pulses. A tap (a touch that begins and
// ends inside the same tile) on an open tile reports kMapTile0 + index with that GameMap as data; on a
// locked tile it shows the locked-map message. The back button reports kBack.

#include "engine/engine.h"
#include "records/GameMap.h"
#include "screens/BaseUILayer.h"
#include "screens/MapItem.h"

class MapLayer final : public BaseUILayer {
public:
    static MapLayer* create();
    bool init() override;

    enum Code { kBack = 0, kMapTile0 = 1, kMapTile1 = 2, kMapTile2 = 3 };
    static constexpr int kTileCount = 3;
    static constexpr float kPressedScale = 0.95f;

    // Both read the map entries afresh from stored settings and refresh the tiles.
    void leftInScreen() override;
    // "back" and the tiles "map_1" to "map_3" (a locked one answers with the alert).
    engine::ValueVector touchableItems() const override;
    void rightInScreen() override;

    // Replaces the shown entries with those of `array` (null: none).
    void setAllMaps(engine::RefArray<GameMap>* array);
    // Brings the tiles in line with the shown entries, first raising each stored record to the one this
    // run holds.
    void updateMapItems();

    void onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Releases the pressed tile.
    void touchUp();
    void onBackSelected(engine::Ref* sender);

    MapItem* getMapItem(int i) const { return i >= 0 && i < kTileCount ? mapItems[i].get() : nullptr; }
    engine::RefArray<GameMap>* getMaps() const { return maps; }
    int getTrackedTouchId() const { return trackedTouchId; }
    int getPressedIndex() const { return pressedIndex; }

private:
    GameMap* mapAt(int i) const;

    engine::RefPtr<MapItem> mapItems[kTileCount];
    engine::RefPtr<engine::RefArray<GameMap>> maps;
    int trackedTouchId = -1;
    int pressedIndex = -1;
};
