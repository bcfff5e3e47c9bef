/*
 * Hooks physics into the engine's step; a scene without a PhysicsWorld is passed over.
 */
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace rf {

void PhysicsWorld::install() {
    Engine::get().physicsStep = [](Scene& scene, float dt) {
        if (PhysicsWorld* world = scene.findService<PhysicsWorld>()) world->step(dt);
    };
}

}  // namespace rf
