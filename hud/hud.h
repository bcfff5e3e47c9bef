#pragma once
// The HUD of a level scene and the loading screen of the loading scene, built in code.
//     UIManager& hud = rf::addHud(scene);         // right after the save store
//     rf::addLoadingScreen(scene, loader);        // before the loader wakes up
#include "economy/start_scene_loader.h"
#include "hud/ui_manager.h"
#include "platform/core/scene.h"

namespace rf {

// The canvas in front of the main camera with the money counter, the level bar, the
// hide-rocks and next-level buttons, the upgrade panel, the black fade and the loading screen,
// and the HUD manager wired to all of them and to its templates.
UIManager& addHud(Scene& scene);

// The loading screen's backdrop, which a window shows before the game draws its first frame.
Color loadingScreenColour();

// A canvas with the loading screen, handed to the loading scene's loader.
void addLoadingScreen(Scene& scene, StartSceneLoader& loader);

}  // namespace rf
