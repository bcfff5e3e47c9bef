#pragma once
// Puts a level's gem controller into its scene, with the 21 gem templates, the holder of the
// spawned gems and the sparkle, from the level data's "gems" object.
//
//     const auto gems = rf::content::parseGemsLevelData(level, source);
//     rf::content::addGems(scene, gems);   // while building the level scene
//
// The controller restores saved gems or notes a fresh wall in its first-frame call, which must
// come before the game manager's (the game manager then seeds the wall).
#include "content/gems/gems_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class GemsController;
}

namespace rf::content {

GemsController& addGems(Scene& scene, const GemsLevelData& data);

}  // namespace rf::content
