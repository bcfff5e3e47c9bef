#pragma once
// The level scenes' loop and the one rule for the saved level scene (position 2 of the
// "player_stats" record). The loop: build indices 1 to 4, each followed by the next and 4 by 1,
// for the player stats, which keep the scene, the game manager, which loads it, and the content,
// which registers the scenes. The saved scene, shared by the loading scene, which opens it, and
// the player stats: 1 to 4 stand as they are; anything else, a number out of range or no number
// at all, means the first level scene. Two different repairs would leave the save naming one
// scene while another one runs.
#include <cstdint>

#include "persistence/save_data.h"

namespace rf {

inline constexpr std::int32_t kFirstLevelScene = 1;
inline constexpr std::int32_t kLastLevelScene = 4;

constexpr std::int32_t nextLevelScene(std::int32_t scene) {
    return scene >= kFirstLevelScene && scene < kLastLevelScene ? scene + 1 : kFirstLevelScene;
}

// The scene a "player_stats" record names, and whether it named one (false: scene 1 instead).
struct SavedScene {
    std::int32_t scene = kFirstLevelScene;
    bool sound = false;
};
SavedScene savedLevelScene(const SaveData& record);

}  // namespace rf
