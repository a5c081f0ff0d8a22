/*
 * Builds a horizontal slider from a groove, a fill bar and a knob, and keeps the three in step
 * with one whole value. A touch position passes through setValueAt to valueAt, which turns a
 * distance into a value; setValue then stores it and redraws the fill and knob.
 */
#include "screens/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "app/MyApp.h"
#include "app/Res.h"

VolumeSlider* VolumeSlider::create() { return engine::createWith<VolumeSlider>(); }

bool VolumeSlider::init() {
    if (!engine::Node::init()) return false;
    setAnchorPoint(engine::Vec2(0, 0));
    setContentSize(engine::Size(kLength, kReach));
    engine::Sprite* groove = engine::Sprite::createOrEmpty(Res::ui::s_slider_track);
    groove->setPosition(kLength / 2, kReach / 2);
    addChild(groove);
    fill = engine::ProgressTimer::create(engine::Sprite::createOrEmpty(Res::ui::s_slider_fill));
    if (!fill) return false;
    fill->setType(engine::ProgressTimer::Type::Bar);
    fill->setMidpoint(engine::Vec2(0, 0));
    fill->setBarChangeRate(engine::Vec2(1, 0));
    fill->setPosition(kLength / 2, kReach / 2);
    addChild(fill);
    knob = engine::Sprite::createOrEmpty(Res::ui::s_slider_knob);
    addChild(knob);
    // Comes last because setValue writes to both the fill and the knob, which must exist by then.
    setValue(kMax);
    return true;
}

int VolumeSlider::valueAt(float x, float length) {
    if (!(length > 0)) return 0;
    const float share = std::clamp(x / length, 0.0f, 1.0f);
    // With x = 100 on a 300-point groove the share is 0.333, giving 33; one step spans 3 points.
    return int(std::lround(share * kMax));
}

float VolumeSlider::offsetOf(int value, float length) { return length * float(std::clamp(value, 0, kMax)) / kMax; }

void VolumeSlider::setValue(int v) {
    value = std::clamp(v, 0, kMax);
    fill->setPercentage(100.0f * float(value) / kMax);
    knob->setPosition(offsetOf(value, kLength), kReach / 2);
}

bool VolumeSlider::setValueAt(engine::Vec2 world) {
    const int before = value;
    setValue(valueAt(convertToNodeSpace(world).x, kLength));
    return value != before;
}

bool VolumeSlider::contains(engine::Vec2 world) const { return MyApp::isPointInNode(world, this); }
