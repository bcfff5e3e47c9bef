/*
 * Runs an engine with the physics world installed and checks the order within a tick: fixedUpdate
 * reads the position and asks for a move, then the physics step applies the move and reports
 * triggers. The behaviours pass what they saw to the test through two file-level variables.
 */
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace rf {
namespace {

int entered = 0;
Vec3 seenInFixedUpdate{0.0f};

// Climbs one unit per physics step through its kinematic body.
class Climber : public ComponentImpl<Climber, Behaviour> {
public:
    void fixedUpdate() override {
        seenInFixedUpdate = transform().position();
        gameObject().getComponent<Rigidbody>()->movePosition(seenInFixedUpdate + Vec3(0, 1, 0));
    }
};

class Zone : public ComponentImpl<Zone, Behaviour> {
public:
    void onTriggerEnter(Collider&) override { ++entered; }
};

TEST(PhysicsInstall, TheEngineStepsTheActiveScenesWorldAfterFixedUpdate) {
    Engine& engine = Engine::get();
    engine.registerScene(0, "climb", [](Scene& scene) {
        GameObject& climber = scene.createObject("climber");
        climber.addComponent<BoxCollider>();
        climber.addComponent<Rigidbody>().setKinematic(true);
        climber.addComponent<Climber>();
        GameObject& zone = scene.createObject("zone");
        zone.transform().setPosition({0, 2, 0});
        zone.addComponent<BoxCollider>().setTrigger(true);
        zone.addComponent<Zone>();
    });
    PhysicsWorld::install();
    engine.loadScene(0);
    entered = 0;

    // This tick gives one fixed update and one step: the behaviour still reads y 0 and asks for y
    // 1, and the body stands at y 1 when the call returns.
    engine.tick(0.02f);
    GameObject* climber = engine.activeScene()->find("climber");
    ASSERT_NE(climber, nullptr);
    EXPECT_EQ(seenInFixedUpdate, Vec3(0, 0, 0));
    EXPECT_EQ(climber->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(entered, 0);  // at y 1 it only touches the zone's face
    engine.tick(0.02f);
    EXPECT_EQ(climber->transform().position(), Vec3(0, 2, 0));
    EXPECT_EQ(entered, 1);  // in the same step that moved it there

    engine.shutdown();
    // The engine outlives this test, so a hook left set would reach later tests.
    engine.physicsStep = nullptr;
}

}  // namespace
}  // namespace rf
