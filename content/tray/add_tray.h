#pragma once
// Puts the player's tray into a level scene: the tray model with its two side bones and the
// centre the gems are stacked around, the rope holder drawn with two materials (rope first,
// tray second), the full-tray sign, the upgrade sparkles, the flight curves and the load tints.
//
//     rf::Tray& tray = rf::content::addTray(scene, position);   // while building the scene
//
// The tray writes or restores its record in its creation call: the scene's execution order must
// create it after the player stats and the game manager, whose records come first in the file.
// Carrying it (on the back, on the rope) is the player's part; parent the returned tray's object
// to the carrying holder.
#include "platform/core/scene.h"

namespace rf {
class Tray;
}

namespace rf::content {

Tray& addTray(Scene& scene, const Vec3& position);

// The tray as the upgrade's showing turns it, in the engine's template scene: the body and its
// two sides (the first two children, where a widening moves them) with a few gems on it.
GameObject& trayShowcaseTemplate(Scene& templates);

}  // namespace rf::content
