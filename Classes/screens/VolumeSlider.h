#pragma once
// A horizontal slider of whole values from 0 to kMax: a groove, the gold part of it up to the value and
// a knob on the value. Its box (the content size) is the groove's length by the knob's reach, design
// points, origin bottom left; a finger anywhere in the box sets the value under it.

#include "engine/engine.h"

class VolumeSlider final : public engine::Node {
public:
    static constexpr int kMax = 100;
    static constexpr float kLength = 300;  // the groove, design points
    static constexpr float kReach = 44;    // the box's height, design points

    static VolumeSlider* create();
    bool init() override;

    // The value at `x` design points from the groove's left end of a groove `length` long: the nearest
    // whole value, 0 left of the groove and kMax right of it.
    static int valueAt(float x, float length);
    // Where the knob's centre sits for `value` (clamped), from the groove's left end.
    static float offsetOf(int value, float length);

    void setValue(int v);  // clamped to 0..kMax
    int getValue() const { return value; }
    // Sets the value under `world` (a touch's location, design points); whether the value changed.
    bool setValueAt(engine::Vec2 world);
    // Whether `world` lies in the box.
    bool contains(engine::Vec2 world) const;
    engine::Sprite* getKnob() const { return knob; }

private:
    int value = kMax;
    engine::RefPtr<engine::ProgressTimer> fill;
    engine::RefPtr<engine::Sprite> knob;
};
