/*
 * Gives each test its own scene and reaches the physics world as that scene's service, so
 * colliders from one test are not seen by another.
 */
#pragma once
// A live scene with helpers that place colliders and bodies by hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace rf::test {

class PhysicsFixture : public ::testing::Test {
protected:
    Scene scene{"physics", 1, true};

    PhysicsWorld& world() { return scene.service<PhysicsWorld>(); }

    // The size is the full edge length, while the world's queries take half extents: size 1
    // matches 0.5 there.
    BoxCollider& box(const std::string& name, const Vec3& center, const Vec3& size, int layer = 0,
                     bool trigger = false) {
        GameObject& o = scene.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(center);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }

    Rigidbody& body(GameObject& o, bool kinematic) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.setKinematic(kinematic);
        return rb;
    }

    // Steps the world directly, without an engine tick.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world().step(0.02f);
    }
};

}  // namespace rf::test
