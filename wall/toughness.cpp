#include "wall/toughness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

namespace {

// Each loop multiplies the hit points by this much more and adds this many, so that the soft
// blocks, which a grown tool breaks in one swing whatever they carry, count again too.
constexpr double kFactorPerLoop = 1.0;
constexpr double kAddedPerLoop = 400.0;

}  // namespace

std::int32_t loopOfLevel(std::int32_t level) {
    return level <= 1 ? 0 : (level - 1) / kLevelScenesInLoop;
}

std::int32_t toughHitPoints(Difficulty d, std::int32_t level) {
    const std::int32_t loop = loopOfLevel(level);
    if (loop == 0) return hitPoints(d);
    const double hp = double(hitPoints(d)) * (1.0 + kFactorPerLoop * loop) + kAddedPerLoop * loop;
    return std::int32_t(std::min(std::round(hp), double(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t toughDestructionStep(Difficulty d, std::int32_t level) {
    if (loopOfLevel(level) == 0) return destructionStep(d);
    return std::max(toughHitPoints(d, level) / 5, 1);
}

}  // namespace rf
