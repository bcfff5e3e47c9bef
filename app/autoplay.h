#pragma once
// The built-in bot in the app's frame loop: it moves its finger before each frame reads input,
// times every level and watches it for the wall's faults (bot/wall_watch.h) and its rewards
// (bot/reward_watch.h), prints a line as each one ends, and says when --until-level is reached.
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "bot/autoplay.h"
#include "bot/level_clock.h"
#include "bot/reward_watch.h"
#include "bot/wall_watch.h"

namespace rf::app {

class AutoplaySession {
public:
    explicit AutoplaySession(const Options& options) : untilLevel_(options.untilLevel) {}

    // Before TouchInput::beginFrame().
    void beforeFrame();
    // After the frame: notes a level that has started.
    void afterFrame();
    // True once the level asked for by --until-level has started.
    bool goalReached() const;
    // [{"level": n, "seconds": s, "wall_rejumps": r, "off_face_seconds": o,
    //   "longest_without_reward": w, "gem_colours": ["red", ...]}, ...] for the levels played
    // to their end.
    nlohmann::json levels() const;

private:
    const bot::LevelRewards* rewardsOf(int level) const;

    std::optional<int> untilLevel_;
    bot::Autoplay bot_;
    bot::LevelClock clock_;
    bot::WallWatch watch_;
    bot::RewardWatch rewards_;
    std::vector<bot::WallFaults> faults_;  // one per finished level
};

}  // namespace rf::app
