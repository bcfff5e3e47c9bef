#pragma once
// The upgrade tent's look: a striped canvas tent with an open front, a workbench with an anvil
// inside and a pennant on the ridge. Only the model: the tent's trigger zone is the player's.
// Its parts fade out while they would be drawn over the miner (camera/cutaway.h). In
// the wall views the tent stands between the camera and the foot of the wall, near the lens,
// where its roof would fill a corner of the screen: there the whole tent fades out. On the
// ground it is whole, a place to walk to.
//
//     rf::content::addTentModel(scene, Vec3(9, 0, -6.5), 90);   // its front towards -x
#include "platform/core/scene.h"

namespace rf::content {

// `yaw` turns the tent about y; at 0 its open front faces -z.
GameObject& addTentModel(Scene& scene, const Vec3& position, float yaw);

}  // namespace rf::content
