#pragma once
// The rewards of a level as the bot meets them: each gem freed (the rules let it go, as its look
// shows) or collected is a reward, and the longest stretch of game time without one, from the
// level's start to the press that leaves it, is what a player waits at worst. Also the gem
// colours the level holds.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace rf {
class Gem;
class GemsController;
}  // namespace rf

namespace rf::bot {

struct LevelRewards {
    int level = 0;
    double longestStretch = 0.0;  // seconds without a gem freed or collected
    double stretchStart = 0.0;    // when it began, in seconds from the level's start
    int freed = 0;
    int collected = 0;
    std::set<int> colours;  // colour indexes 0 (red) to 6 (pink) of the level's gems
};

// "red", "green", "yellow", "purple", "white", "blue", "pink".
const char* gemColourName(int colour);

class RewardWatch {
public:
    // Once per frame, after it, with the running level's gem controller (none in the loading
    // scene), the level number the player stats hold and the game time.
    void update(const GemsController* gems, int level, double time);
    // The levels left by their next-level press, in order.
    const std::vector<LevelRewards>& finished() const { return finished_; }

private:
    void finish(double time);

    std::uint64_t controllerId_ = 0;
    bool running_ = false;
    double start_ = 0.0;
    double last_ = 0.0;
    LevelRewards current_;
    std::unordered_set<const Gem*> freed_;
    std::unordered_set<const Gem*> collected_;
    std::vector<LevelRewards> finished_;
};

}  // namespace rf::bot
