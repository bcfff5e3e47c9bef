/*
 * Tests a box at the gem's position, sized from its world scale, against the colliders on
 * breakable_layer.
 */
#include "gems/gems_controller.h"
#include "platform/physics/physics_world.h"

namespace rf {

bool GemsController::IsGemCollectable(const Gem& gem) const {
    const Transform& t = gem.transform();
    PhysicsWorld& world = gem.gameObject().scene().service<PhysicsWorld>();
    return !world.checkBox(t.position(), t.lossyScale() / 2.5f, breakable_layer);
}

}  // namespace rf
