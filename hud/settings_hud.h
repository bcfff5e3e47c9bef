#pragma once
// The gear button of a level scene, on a canvas under the HUD's (its fade and loading screen
// cover it), and the pause panel, on a canvas over the HUD that keeps taking touches while the
// game is paused.
#include "hud/settings_panel.h"
#include "platform/core/scene.h"

namespace rf {

SettingsPanel& addSettingsHud(Scene& scene);

}  // namespace rf
