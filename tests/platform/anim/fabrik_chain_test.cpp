/*
 * Builds a two-bone arm in a live scene and lets engine ticks, not direct solver calls, move it.
 * Each test places the target, runs a few frames and then reads world positions back from the
 * transforms. The hand should land within 2 mm-scale tolerance of the target while both bone
 * lengths stay the same. Other tests cover disabling, a missing target, an elbow pole and an
 * animator that writes to the same arm.
 */
#include "platform/anim/fabrik_chain.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "tests/platform/anim/anim_fixture.h"
#include "tests/platform/anim/engine_fixture.h"

namespace rf::test {
namespace {

// A shoulder at (0, 1, 0) with an upper arm of 1 and a forearm of 0.8 standing up the y axis;
// the hand carries the solver and reaches for a separate IK point.
class FabrikChainTest : public EngineSceneTest {
protected:
    // The scene callback fills the fixture's pointers, so they are usable as soon as this returns.
    // A second call points them at a new scene's objects.
    void build(const Vec3& targetAt) {
        load([&](Scene& s) {
            shoulder = &s.createObject("shoulder");
            shoulder->transform().setPosition(Vec3(0, 1, 0));
            elbow = &s.createObject("elbow", &shoulder->transform());
            elbow->transform().setLocalPosition(Vec3(0, 1, 0));
            hand = &s.createObject("hand", &elbow->transform());
            // At rest the hand's world height is 1 + 1 + 0.8 = 2.8, the value later tests use to
            // recognise an untouched arm.
            hand->transform().setLocalPosition(Vec3(0, 0.8f, 0));
            target = &s.createObject("hand_ik_point");
            target->transform().setPosition(targetAt);
            ik = &hand->addComponent<FabrikChain>(2);
            ik->setTarget(&target->transform());
            ik->settings().iterations = 30;
        });
    }
    float upperArm() const {
        return glm::length(elbow->transform().position() - shoulder->transform().position());
    }
    float forearm() const {
        return glm::length(hand->transform().position() - elbow->transform().position());
    }
    GameObject *shoulder = nullptr, *elbow = nullptr, *hand = nullptr, *target = nullptr;
    FabrikChain* ik = nullptr;
};

TEST_F(FabrikChainTest, HandReachesAReachableTargetWithTheBonesKept) {
    // The target is sqrt(0.9² + 0.6² + 0.4²), about 1.15, from the shoulder, well inside the full
    // reach of 1.8.
    build(Vec3(0.9f, 1.6f, 0.4f));
    frames(1);
    EXPECT_LE(glm::length(hand->transform().position() - Vec3(0.9f, 1.6f, 0.4f)), 2e-3f);
    EXPECT_TRUE(ik->lastResult().reached);
    EXPECT_NEAR(upperArm(), 1.0f, 1e-4f);
    EXPECT_NEAR(forearm(), 0.8f, 1e-4f);
    EXPECT_EQ(shoulder->transform().position(), Vec3(0, 1, 0));
}

TEST_F(FabrikChainTest, UnreachableTargetStretchesTheArmTowardsIt) {
    // Six units away along x, so the straight arm puts the elbow at x = 1 and the hand at x = 1.8,
    // both at shoulder height.
    build(Vec3(6, 1, 0));
    frames(1);
    EXPECT_FALSE(ik->lastResult().reached);
    EXPECT_NEAR(hand->transform().position().x, 1.8f, 1e-3f);
    EXPECT_NEAR(hand->transform().position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(elbow->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(elbow->transform().position().y, 1.0f, 1e-3f);
}

TEST_F(FabrikChainTest, FollowsAMovingTarget) {
    build(Vec3(0.9f, 1.6f, 0.4f));
    frames(1);
    target->transform().setPosition(Vec3(-0.5f, 2.0f, 0.6f));
    frames(1);
    EXPECT_LE(glm::length(hand->transform().position() - Vec3(-0.5f, 2.0f, 0.6f)), 2e-3f);
    EXPECT_NEAR(upperArm(), 1.0f, 1e-4f);
}

TEST_F(FabrikChainTest, DisablingPutsTheArmBackAndStopsSolving) {
    build(Vec3(0.9f, 1.6f, 0.4f));
    frames(1);
    ik->setEnabled(false);
    // Checked with no tick in between: disabling itself has to restore the rest pose.
    EXPECT_NEAR(hand->transform().position().y, 2.8f, 1e-4f);
    target->transform().setPosition(Vec3(1, 1, 0));
    frames(2);
    EXPECT_NEAR(hand->transform().position().y, 2.8f, 1e-4f);
    ik->setEnabled(true);
    frames(1);
    EXPECT_LE(glm::length(hand->transform().position() - Vec3(1, 1, 0)), 2e-3f);
}

TEST_F(FabrikChainTest, PoleDecidesWhereTheElbowPoints) {
    for (float side : {1.0f, -1.0f}) {
        build(Vec3(0, 2.2f, 0));  // straight above the shoulder: the arm has to fold
        GameObject& pole = Engine::get().activeScene()->createObject("elbow_hint");
        pole.transform().setPosition(Vec3(0, 1.5f, 2 * side));
        ik->setPole(&pole.transform());
        frames(1);
        EXPECT_LE(glm::length(hand->transform().position() - Vec3(0, 2.2f, 0)), 2e-3f);
        // The elbow can sit about 0.66 off the shoulder-target line here. Multiplying by side
        // turns both passes into the same positive check.
        EXPECT_GT(elbow->transform().position().z * side, 0.3f) << "side " << side;
        EXPECT_NEAR(upperArm(), 1.0f, 1e-4f);
        EXPECT_NEAR(forearm(), 0.8f, 1e-4f);
        // Clears the first scene so the second side is not solved from an arm already bent the
        // other way.
        reset();
    }
}

TEST_F(FabrikChainTest, WithoutATargetNothingMoves) {
    build(Vec3(1, 1, 0));
    // Cleared before the first tick, so no frame runs with a target set.
    ik->setTarget(nullptr);
    frames(2);
    EXPECT_NEAR(hand->transform().position().y, 2.8f, 1e-6f);
}

TEST_F(FabrikChainTest, CorrectsThePoseTheAnimatorSetsEachFrame) {
    build(Vec3(0.9f, 1.6f, 0.4f));
    auto wave = swingClip("wave", "elbow", 0, 120, 1.0f, true);
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("wave", wave);
    // The clip swings the elbow, so the hand stays on target only if the solve comes after the
    // animator's write in every frame.
    shoulder->addComponent<Animator>(c);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_LE(glm::length(hand->transform().position() - Vec3(0.9f, 1.6f, 0.4f)), 2e-3f)
            << "frame " << i;
    }
}

}  // namespace
}  // namespace rf::test
