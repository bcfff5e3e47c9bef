#pragma once
// The game's scenes and their start-up: what the app registers and reads for its figures.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace rf::content {

// Registers the loading scene (build index 0) and the level scenes (1 to 4), and fills the
// execution order table. Throws LevelDataError when a level's data file is missing or unusable.
void registerScenes();

// The execution order table of the game's scenes (registerScenes fills it too); for tests that
// build level scenes themselves.
void fillExecutionOrder();

// Figures of the running level scene for the app's --stats and --progress output; zeros while
// the loading scene runs.
struct GameSnapshot {
    int level = 0;
    int scene = 0;
    long long money = 0;
    bool hasPlayer = false;
    Vec3 playerPosition{0};
    bool playerOnGround = false;
    long long collectedMoney = 0;
    int blasts = 0;  // charges gone off in the level on the screen
};
GameSnapshot snapshot();

// What the loading screen on the screen shows on its bar, 0 to 1; none while no loading screen
// shows.
std::optional<float> loadingBarShown();

// The game time of every impact of the miner's tool since the start, for the app's --stats
// (tests line the sound up with them); the first kMaxImpactTimes only.
constexpr std::size_t kMaxImpactTimes = 20000;
std::vector<double>& toolImpactTimes();

}  // namespace rf::content
