/*
 * Times levels by watching for a new nonzero scene id; loading frames therefore count towards the
 * level just left.
 */
#include "bot/level_clock.h"

namespace rf::bot {

bool LevelClock::update(std::uint64_t sceneId, int level, double time) {
    if (sceneId == 0 || sceneId == sceneId_) return false;
    if (sceneId_ != 0) finished_.push_back({level_, time - start_});
    sceneId_ = sceneId;
    level_ = level;
    start_ = time;
    return true;
}

}  // namespace rf::bot
