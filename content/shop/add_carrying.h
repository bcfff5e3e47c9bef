#pragma once
// Carrying the tray and the climbing rope in a level scene.
//
//     rf::Tray& tray = rf::content::addTray(scene, position);
//     const auto carry = rf::content::parseCarryLevelData(level, source);
//     rf::content::addTrayCarrying(scene, tray, trayHolderOnThePlayersBack, carry);
//     rf::content::addClimbingRope(scene, playerTransform, carry);
//
// addTrayCarrying puts the tray on the holder (in its creation call), hides the tray's rope
// holder until the tray hangs, adds the tilting base board and its probe, and hangs a short
// rope tail under the tray that trails it. Call it once the player and its holder stand where
// the level starts: the tail takes its shape from there before the first frame.
//
// addClimbingRope runs a rail along the top of the wall with a sliding anchor and its roller,
// and a simulated rope from the anchor down to the player, drawn as a chain of segments.
//
// Execution order: the rope driver (Rope) and the tail (Bag) after the player; the rope's
// drawing (RopeLook) after the simulated rope, which steps in its own after-update call.
#include "content/shop/shop_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class Rope;
class Tray;
class TrayCarrier;
}  // namespace rf

namespace rf::content {

TrayCarrier& addTrayCarrying(Scene& scene, Tray& tray, GameObject& trayHolder,
                             const CarryLevelData& data);
// `shownWith`, when given, is what the rope is drawn with (the tray's hanging ropes).
Rope& addClimbingRope(Scene& scene, Transform& player, const CarryLevelData& data,
                      GameObject* shownWith = nullptr);

}  // namespace rf::content
