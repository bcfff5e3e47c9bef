#pragma once
// Game time spent in each level: a level starts when its scene is first seen running and ends
// when the next level's scene replaces it.
#include <cstdint>
#include <vector>

namespace rf::bot {

struct LevelTime {
    int level = 0;
    double seconds = 0.0;
};

class LevelClock {
public:
    // Once per frame: the running level scene's identity (0 while none runs, as in the loading
    // scene) and its level number. True when a new level started in this frame.
    bool update(std::uint64_t sceneId, int level, double time);

    // The levels played to their end, in order.
    const std::vector<LevelTime>& finished() const { return finished_; }
    // The level running now; 0 before the first one.
    int currentLevel() const { return level_; }
    double currentStart() const { return start_; }

private:
    std::uint64_t sceneId_ = 0;
    int level_ = 0;
    double start_ = 0.0;
    std::vector<LevelTime> finished_;
};

}  // namespace rf::bot
