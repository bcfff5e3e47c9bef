#pragma once
// Puts the player stats and the game manager into a level scene, with the three tool models,
// the hand and rest holders of the tool, the hand's IK target point and the upgrade sparkles.
//
//     const auto economy = rf::content::parseEconomyLevelData(level, source);
//     rf::Tray& tray = rf::content::addTray(scene, trayPosition);
//     auto parts = rf::content::addEconomy(scene, economy, gems, wall.difficultyChances, tray);
//
// The holders are plain objects at the scene's origin until the player's character exists:
// parent toolHolder to the hand, toolHolder_2 to the back, handIkPoint beside the hand, and set
// parts.gameManager->hand_ik to the hand's IK solver and Ground to the ground. Both records must
// be the first two lines of a new save file: the execution order must create the player stats
// and then the game manager right after the save store and the HUD.
#include <cstdint>
#include <vector>

#include "content/gems/gems_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class GameManager;
class PlayerStats;
class Tray;
}  // namespace rf

namespace rf::content {

struct EconomyParts {
    PlayerStats* playerStats = nullptr;
    GameManager* gameManager = nullptr;
    GameObject* toolHolder = nullptr;
    GameObject* toolHolder_2 = nullptr;
    GameObject* handIkPoint = nullptr;
};

EconomyParts addEconomy(Scene& scene, const EconomyLevelData& economy, const GemsLevelData& gems,
                        const std::vector<std::int32_t>& difficultyChances, Tray& tray);

}  // namespace rf::content
