#pragma once
// Puts a level's rock wall into its scene: the templates, the holder of the placed blocks, the
// start point and the wall manager, all from the level data's "wall" object.
//
//     const auto data = rf::content::loadWallLevelData(rf::content::levelDataPath(root, 1));
//     rf::content::addWall(scene, data);   // while building the level scene
//
// The wall manager builds or rebuilds the wall in its creation call, so the scene's execution
// order must create it after the save store, the game manager and the tray.
#include "content/wall/wall_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class EnviormentManager;
}

namespace rf::content {

EnviormentManager& addWall(Scene& scene, const WallLevelData& data);

}  // namespace rf::content
