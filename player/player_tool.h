#pragma once
// What the player and the tent ask of the game manager: the tool's strength, the ground's
// height, where the tool rides and the hand's pose at the tent. The game manager's header
// brings render types, so these calls live in their own file.
#include <cstdint>
#include <optional>

namespace rf {

// The game manager's tool strength; `fallback` when the scene has no game manager.
std::int32_t gameToolStrength(std::int32_t fallback);
// The height of the game manager's ground object, if there is one.
std::optional<float> gameGroundHeight();
// The tool into the hand (true) or onto the back (false).
void gameSetToolUsable(bool usable);
// The hand's reaching pose at the upgrade tent.
void gameSetIKActive(bool active);

}  // namespace rf
