#pragma once
// The physics queries and collider changes of the player, behind a header free of physics
// box types: the renderer and the physics each define their own, so code that also draws (the
// tray, the hit effects) reaches the physics only through here.
#include <optional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace rf {

// Every hit of an unrotated box moved from `center` along `direction` without limit.
std::vector<RaycastHit> boxCastAllHits(Scene& scene, const Vec3& center, const Vec3& halfExtents,
                                       const Vec3& direction, LayerBits mask);
// The nearest hit of such a box against the layers of `mask`.
std::optional<RaycastHit> boxCastNearest(Scene& scene, const Vec3& center, const Vec3& halfExtents,
                                         const Vec3& direction, LayerBits mask);
// The object a hit's collider belongs to; nullptr once the collider is gone.
GameObject* hitObject(const RaycastHit& hit);
// Makes the object's box collider a solid one, then destroys it.
void takeBoxColliderAway(GameObject& object);
// The size of the world bounds of the object's capsule collider, if it has one.
std::optional<Vec3> capsuleWorldSize(const GameObject& object);

}  // namespace rf
