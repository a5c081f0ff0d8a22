#pragma once
// The hit boxes of an enemy, in its own unscaled sprite points (origin bottom left of the frame), by
// kind and pose. The green biochemical enemy (kind 6) has none: gunfire passes through it.

#include <optional>

#include "engine/Types.h"

namespace battle {

std::optional<engine::Rect> enemyHeadBox(int kind, bool standing);
std::optional<engine::Rect> enemyBodyBox(int kind, bool standing);

}  // namespace battle
