#pragma once
// The gear button and the pause panel of a level scene, on a canvas of their own over the HUD
// that keeps taking touches while the game is paused.
#include "platform/core/scene.h"
#include "ui/settings_panel.h"

namespace rf::content {

SettingsPanel& addSettingsHud(Scene& scene);

}  // namespace rf::content
