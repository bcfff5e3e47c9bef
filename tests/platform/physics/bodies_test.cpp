/*
 * Checks rigid bodies and hinges by stepping a scene and comparing positions, speeds and angles
 * with values worked out by hand. A test builds its objects, sets forces, speeds or targets, then
 * calls steps(), each step lasting 0.02 seconds. The pendulum tests share one bob whose hinge
 * starts out tied to a world point; they change it by reading its settings, editing the copy and
 * setting it back. Tests that destroy something flush the scene before stepping on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"

namespace rf::test {
namespace {

class Bodies : public PhysicsFixture {
protected:
    GameObject& object(const std::string& name, const Vec3& at) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        return o;
    }
};

// The tolerance applies to each axis on its own, not to the distance.
void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Bodies, AKinematicBodyGoesToItsTargetInTheNextStepAndStaysThere) {
    GameObject& o = object("climber", {1, 2, 3});
    Rigidbody& rb = body(o, true);
    rb.movePosition({1, 3, 3});
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
    steps(1);
    expectNear(o.transform().position(), {1, 3, 3}, 1e-6f);
    expectNear(rb.velocity(), {0, 50, 0}, 1e-3f);  // one unit in 0.02 s
    // Without a new target the body rests, so the speed of the one move must not linger.
    steps(5);
    expectNear(o.transform().position(), {1, 3, 3}, 1e-6f);
    expectNear(rb.velocity(), {0, 0, 0}, 1e-6f);
    // Gravity does not move it.
    EXPECT_EQ(o.transform().position(), Vec3(1, 3, 3));
}

TEST_F(Bodies, ADynamicBodyFallsUnderGravity) {
    GameObject& o = object("stone", {0, 10, 0});
    Rigidbody& rb = body(o, false);
    steps(50);  // one second
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // The tolerance tells integration methods apart: adding the full new speed in each step would
    // fall about 0.098 too far after one second, twice what is allowed.
    EXPECT_NEAR(o.transform().position().y, 10.0f - 0.5f * 9.81f, 0.05f);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-6f);

    rb.setUseGravity(false);
    const float y = o.transform().position().y;
    steps(10);
    EXPECT_NEAR(o.transform().position().y, y - 9.81f * 0.2f, 1e-3f);  // keeps its speed
    rb.setDrag(5.0f);
    steps(50);
    // With exponential decay, a drag of 5 leaves about e^-5, or 0.7 %, of the speed after one
    // second, so the bound is 1 %.
    EXPECT_GT(rb.velocity().y, -9.81f * 0.01f);
}

TEST_F(Bodies, FrozenAxesNeitherMoveNorTurn) {
    GameObject& o = object("locked", {0, 5, 0});
    Rigidbody& rb = body(o, false);
    rb.setConstraints(RigidbodyConstraints::FreezeRotationZ |
                      RigidbodyConstraints::FreezePositionY);
    // The z spin is set after that axis was frozen, and a torque about z follows, so both ways of
    // turning it are tried. Only the 2 radians per second about y may act: half a second gives 1
    // radian.
    rb.setAngularVelocity({0, 2, 3});
    rb.setAngularDrag(0);
    rb.addTorque({0, 0, 50});
    steps(25);
    EXPECT_EQ(o.transform().position().y, 5.0f);
    const Vec3 euler = o.transform().eulerAngles();
    // A tiny negative turn may read as 359.999 degrees. Shifting by 180, taking the remainder and
    // shifting back turns that into -0.001.
    EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, glm::degrees(2.0f * 0.5f), 0.5f);
    EXPECT_EQ(rb.angularVelocity().z, 0.0f);
}

TEST_F(Bodies, AConstantForceActsEveryStepWhileEnabled) {
    GameObject& o = object("floater", {0, 0, 0});
    Rigidbody& rb = body(o, false);
    rb.setMass(2.0f);
    auto& force = o.addComponent<ConstantForce>();
    // The mass is 2, so twice 9.81 cancels the weight and the body hovers.
    force.setForce({0, 2.0f * 9.81f, 0});
    steps(20);
    expectNear(o.transform().position(), {0, 0, 0}, 1e-4f);
    force.setForce({0, 2.0f * 9.81f, 4.0f});  // 2 units/s² along z
    steps(50);
    EXPECT_NEAR(rb.velocity().z, 2.0f, 1e-3f);
    // The y speed is still about zero here, so one second of gravity alone gives -9.81.
    force.setEnabled(false);
    steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
}

// A bob of size 0.5 hanging 2 units below a world point, turning about x.
class Pendulum : public Bodies {
protected:
    void SetUp() override {
        bob = &object("bob", {0, -2, 0});
        bob->addComponent<BoxCollider>().setSize(Vec3(0.5f));
        rb = &body(*bob, false);
        rb->setAngularDrag(0);
        hinge = &bob->addComponent<HingeJoint>();
        HingeSettings s;
        // The anchor is in the bob's own space, the connected anchor in world space while no body
        // is connected. The bob sits at y -2, so both name the origin and the hinge starts without
        // a gap.
        s.anchor = {0, 2, 0};
        s.connectedAnchor = {0, 0, 0};
        s.axis = {1, 0, 0};
        hinge->setSettings(s);
    }
    // The distance between the hinge's two points, near zero while it holds. It reads the
    // connected anchor as a world point, so it suits only a hinge without a connected body.
    Vec3 anchorGap() const {
        return bob->transform().transformPoint(hinge->anchor()) - hinge->connectedAnchor();
    }
    GameObject* bob = nullptr;
    Rigidbody* rb = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST_F(Pendulum, SwingsAboutItsAxisWithoutLeavingTheAnchorOrGainingHeight) {
    rb->setVelocity({0, 0, 3});  // a push along z: a swing in the y-z plane
    float highest = -10;
    float furthest = 0;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        const Vec3 p = bob->transform().position();
        EXPECT_LT(glm::length(anchorGap()), 2e-3f) << i;
        EXPECT_NEAR(p.x, 0.0f, 1e-4f) << i;
        highest = std::max(highest, p.y);
        furthest = std::max(furthest, std::abs(p.z));
    }
    // A 3 units/s push lifts a bob by at most v²/2g = 0.46.
    EXPECT_LT(highest, -2.0f + 0.46f + 0.02f);
    // Shows that the bob really swings: rising 0.46 on a rod of 2 carries it about 1.28 sideways.
    EXPECT_GT(furthest, 1.0f);
    // The hinge's axis stays the world's x axis.
    expectNear(bob->transform().rotation() * Vec3(1, 0, 0), {1, 0, 0}, 1e-3f);
}

TEST_F(Pendulum, LimitsKeepTheAngleInRange) {
    HingeSettings s = hinge->settings();
    s.useLimits = true;
    s.limits = {-10.0f, 10.0f};
    hinge->setSettings(s);
    // Unlimited, this push would swing the bob to nearly 69 degrees. The lower bound of 9 shows
    // that the limit was reached.
    rb->setVelocity({0, 0, 5});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        widest = std::max(widest, std::abs(hinge->angle()));
    }
    EXPECT_LT(widest, 10.5f);
    EXPECT_GT(widest, 9.0f);
}

TEST_F(Pendulum, ARemovedHingeComesBackWithTheSameSettingsAndHoldsAgain) {
    GameObject& holder = object("holder", {0, 0, 0});
    Rigidbody& anchorBody = body(holder, true);
    HingeSettings s = hinge->settings();
    // With a body connected, the connected anchor counts in that body's space. The holder is at
    // the origin, so the old values still fit.
    s.connectedBody = &anchorBody;
    s.useLimits = true;
    s.limits = {-30.0f, 45.0f};
    hinge->setSettings(s);
    steps(5);

    // A copy taken before the hinge is destroyed; the hinge pointer must not be used after that.
    const HingeSettings kept = hinge->settings();
    scene.destroy(*hinge);
    scene.flushDestroyed();
    steps(25);  // free fall for half a second
    // Half a second of free fall drops about 1.2 units, so passing -2.5 proves the hinge let go.
    EXPECT_LT(bob->transform().position().y, -2.5f);

    // Puts the bob back at rest where the anchors meet, so the new hinge does not start with a gap
    // to close.
    rb->setVelocity(Vec3(0.0f));
    bob->transform().setPosition({0, -2, 0});
    auto& restored = bob->addComponent<HingeJoint>();
    restored.setSettings(kept);
    EXPECT_EQ(restored.settings(), kept);
    EXPECT_EQ(restored.connectedBody(), &anchorBody);

    // The holder climbs; the bob hangs from it again.
    for (int i = 1; i <= 50; ++i) {
        anchorBody.movePosition({0, 0.05f * float(i), 0});
        steps(1);
    }
    const Vec3 gap = bob->transform().transformPoint(kept.anchor) -
                     holder.transform().transformPoint(kept.connectedAnchor);
    EXPECT_LT(glm::length(gap), 2e-3f);
    // The holder has climbed 50 times 0.05, to 2.5, and the bob hangs 2 below it.
    EXPECT_NEAR(bob->transform().position().y, 2.5f - 2.0f, 0.05f);
}

TEST_F(Pendulum, StaysOnItsAnchorUnderAHolderThatJerksAboutAndSettlesAfterwards) {
    GameObject& holder = object("holder", {0, 0, 0});
    Rigidbody& top = body(holder, true);
    HingeSettings s = hinge->settings();
    s.connectedBody = &top;
    hinge->setSettings(s);
    rb->setDrag(0.5f);
    rb->setAngularDrag(0.5f);
    // The connected anchor is zero, so the holder's own position is the upper end of the gap.
    auto gap = [&] {
        return glm::length(bob->transform().transformPoint(s.anchor) -
                           holder.transform().position());
    };
    for (int i = 0; i < 600; ++i) {
        // Zigzags at 15 units per second, turning round every 0.3 seconds.
        const float phase = float(i % 30) / 15.0f;
        // Rises from 0 to 4.5 over 15 steps and falls back over the next 15.
        const float z = 4.5f * (phase < 1.0f ? phase : 2.0f - phase);
        top.movePosition({0, 0.01f * float(i), z});
        steps(1);
        ASSERT_LT(gap(), 0.1f) << i;  // 5 % of the rod at the sharpest turns
        ASSERT_LT(glm::length(rb->velocity()), 100.0f) << i;
    }
    // The holder gets no new target for 30 seconds, which gives drag time to take out the swing.
    // The gap must then be far smaller, and 1.95 below the holder means hanging almost straight
    // down.
    steps(1500);
    EXPECT_LT(gap(), 2e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.5f);
    EXPECT_LT(bob->transform().position().y, holder.transform().position().y - 1.95f);
}

TEST_F(Pendulum, HingeCorrectionsNeverTurnAFrozenAxis) {
    // A slanted hinge whose corrections lean on every axis; only turning about z is free, so
    // the body's own z axis must keep pointing along the world's.
    HingeSettings s = hinge->settings();
    s.axis = {1, 0, 1};
    s.useLimits = true;
    s.limits = {-5.0f, 5.0f};
    hinge->setSettings(s);
    rb->setConstraints(RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
    rb->setVelocity({2, 0, -3});
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const Vec3 forward = bob->transform().rotation() * Vec3(0, 0, 1);
        ASSERT_NEAR(forward.x, 0.0f, 1e-4f) << i;
        ASSERT_NEAR(forward.y, 0.0f, 1e-4f) << i;
    }
}

TEST_F(Pendulum, AHingeWhoseConnectedBodyIsGoneHoldsNothing) {
    GameObject& holder = object("holder", {0, 0, 0});
    HingeSettings s = hinge->settings();
    s.connectedBody = &body(holder, true);
    hinge->setSettings(s);
    scene.destroy(holder);
    scene.flushDestroyed();
    // A hinge that took its lost body for the world would keep the bob at -2; falling past -2.5
    // rules that out.
    steps(25);
    EXPECT_LT(bob->transform().position().y, -2.5f);
}

TEST_F(Bodies, ACopiedHierarchysHingeConnectsToTheCopysOwnBody) {
    GameObject& root = object("rig", {0, 0, 0});
    Rigidbody& top = body(root, true);
    GameObject& load = scene.createObject("load", &root.transform());
    body(load, false);
    // The hinge points at a body on another object of the same hierarchy. A plain pointer copy
    // would tie the copied load to the original rig, so the copy has to point at its own root's
    // body.
    load.addComponent<HingeJoint>().setConnectedBody(&top);

    GameObject& copy = scene.instantiate(root);
    GameObject& copiedLoad = copy.transform().child(0).gameObject();
    EXPECT_EQ(copiedLoad.getComponent<HingeJoint>()->connectedBody(),
              copy.getComponent<Rigidbody>());
}

}  // namespace
}  // namespace rf::test
