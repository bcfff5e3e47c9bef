#pragma once
// The one rule for the saved level scene (position 2 of the "player_stats" record), shared by
// the loading scene, which opens it, and the player stats, which keep it: 1 to 4 stand as they
// are; anything else, a number out of range or no number at all, means the first level scene.
// Two different repairs would leave the save naming one scene while another one runs.
#include <cstdint>

#include "persistence/save_data.h"

namespace rf {

inline constexpr std::int32_t kFirstLevelScene = 1;
inline constexpr std::int32_t kLastLevelScene = 4;

// The scene a "player_stats" record names, and whether it named one (false: scene 1 instead).
struct SavedScene {
    std::int32_t scene = kFirstLevelScene;
    bool sound = false;
};
SavedScene savedLevelScene(const SaveData& record);

}  // namespace rf
