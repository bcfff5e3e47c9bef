#pragma once
// The upgrade tent's look: a striped canvas tent with an open front, a workbench with an anvil
// inside and a pennant on the ridge. Only the model: the tent's trigger zone is the player's.
//
//     rf::content::addTentModel(scene, Vec3(9, 0, -5));
#include "platform/core/scene.h"

namespace rf::content {

GameObject& addTentModel(Scene& scene, const Vec3& position);

}  // namespace rf::content
