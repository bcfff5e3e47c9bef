/*
 * The casts go to the scene's PhysicsWorld with no length limit, so distance rules nothing out and
 * the layer mask has to. Both take half extents: 0.5 on each axis sweeps a box 1 unit wide. A hit
 * refers to a collider, and hitObject leads from there to the object, or to nullptr.
 */
#include "player/player_physics.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"

namespace rf {

std::vector<RaycastHit> boxCastAllHits(Scene& scene, const Vec3& center, const Vec3& halfExtents,
                                       const Vec3& direction, LayerBits mask) {
    return scene.service<PhysicsWorld>().boxCastAll(center, halfExtents, direction,
                                                    PhysicsWorld::kUnlimited, mask);
}

std::optional<RaycastHit> boxCastNearest(Scene& scene, const Vec3& center, const Vec3& halfExtents,
                                         const Vec3& direction, LayerBits mask) {
    return scene.service<PhysicsWorld>().boxCast(center, halfExtents, direction,
                                                 PhysicsWorld::kUnlimited, mask);
}

GameObject* hitObject(const RaycastHit& hit) {
    Collider* c = hit.collider.get();
    return c ? &c->gameObject() : nullptr;
}

// An object without a box collider is left unchanged.
void takeBoxColliderAway(GameObject& object) {
    BoxCollider* box = object.getComponent<BoxCollider>();
    if (!box) return;
    box->setTrigger(false);
    object.scene().destroy(*box);
}

// The result is a full size, not the half extents a cast takes.
std::optional<Vec3> capsuleWorldSize(const GameObject& object) {
    const CapsuleCollider* capsule = object.getComponent<CapsuleCollider>();
    if (!capsule) return std::nullopt;
    return capsule->bounds().size();
}

}  // namespace rf
