#pragma once
// The state line's "menu": what a player can touch on the screen that is up, each by the name of
// what it does, with the lower-left corner and size of its touch area in design points (origin
// bottom left, as a scripted "tap" takes them): [{name, x, y, w, h}]. A scripted player finds the
// items there instead of at points written into the script.

#include <string>

#include "engine/engine.h"

namespace menulisting {

// Adds `node`'s box under `name` when a touch would reach it: the node and every parent visible,
// and a menu item enabled. Nothing for a null node.
void add(engine::ValueVector& menu, const std::string& name, const engine::Node* node);
// Adds the whole design area under `name`, for an overlay that any touch moves on.
void addWholeScreen(engine::ValueVector& menu, const std::string& name);

}  // namespace menulisting
