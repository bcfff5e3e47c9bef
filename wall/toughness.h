#pragma once
// How much tougher a wall's blocks are on each loop through the four level scenes. The tool
// keeps its strength when the scenes come round again, so the same walls would fall ever
// faster; from the second loop on every block carries more hit points than its hardness gives.
// The first loop is exactly as the level data says. Derived from the level number alone (a
// block's record keeps its hardness, not its hit points), so a wall rebuilt from its save is as
// tough as the one that was left, and the wall's random draws are the same on every loop.
#include <cstdint>

#include "wall/difficulty.h"

namespace rf {

inline constexpr std::int32_t kLevelScenesInLoop = 4;

// 0 for levels 1 to 4, 1 for levels 5 to 8, ...; levels below 1 count as the first loop.
std::int32_t loopOfLevel(std::int32_t level);
// The hit points of a block of hardness `d` on level `level`.
std::int32_t toughHitPoints(Difficulty d, std::int32_t level);
// Hit points per destruction level for such a block: a fifth of them, at least 1, so that it
// still goes through destruction levels 0 to 4.
std::int32_t toughDestructionStep(Difficulty d, std::int32_t level);

}  // namespace rf
