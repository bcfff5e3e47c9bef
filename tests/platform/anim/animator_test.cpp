/*
 * Steps animators by hand and checks the pose, the current state and the parameters after each
 * step. The pose tests build small controllers of their own, while the transition tests share one
 * movement graph whose parameters they change between updates. A parameter change has no effect on
 * the pose until the next update, so the tests set first, then update, then check. The last tests
 * examine the controller alone, without a scene.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/anim/anim_fixture.h"

namespace rf::test {
namespace {

class AnimatorPose : public RigTest {};

TEST_F(AnimatorPose, ClipPosesAPartAtAKeyAndBetweenKeys) {
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f, true);
    clip->track("Body/ArmR").rotationEuler(0, Vec3(0, 0, 0)).rotationEuler(0.5f, Vec3(80, 0, 0));
    clip->track("Body").position(0, Vec3(0, 0, 0)).position(0.5f, Vec3(0, 1, 0));
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("wave", clip);
    Animator& a = animate(c);
    // Halfway to the keys at 0.5 s, so the arm is at 40 of 80 degrees and the body at half its
    // height.
    a.update(0.25f);
    EXPECT_NEAR(armAngleTo(40), 0.0f, 0.05f);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-5f);
    a.update(0.25f);
    EXPECT_NEAR(armAngleTo(80), 0.0f, 0.05f);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-5f);
    // After the last key the pose holds until the loop starts over.
    a.update(0.25f);
    EXPECT_NEAR(armAngleTo(80), 0.0f, 0.05f);
    // The total is now 1.125 s, which wraps to 0.125, a quarter of the way to 80 degrees.
    a.update(0.375f);
    EXPECT_NEAR(armAngleTo(20), 0.0f, 0.05f);
}

TEST_F(AnimatorPose, PartsNoPlayingClipAnimatesReturnToTheirRestPose) {
    // Set before the animator exists, and different from the identity, so that a reset to no
    // rotation would not pass for the rest pose.
    head->transform().setLocalEulerAngles(Vec3(0, 15, 0));
    const Quat rest = head->transform().localRotation();
    auto c = std::make_shared<AnimatorController>();
    c->addBool("nod");
    c->addLayer("Base");
    const int still = c->layer(0).addState("still", holdClip("still", "Body/ArmR", 10));
    const int nod = c->layer(0).addState("nod", holdClip("nod", "Body/Head", 50));
    c->layer(0).addTransition(still, nod).whenTrue("nod");
    c->layer(0).addTransition(nod, still).whenFalse("nod");
    Animator& a = animate(c);
    a.update(0.1f);
    a.setBool("nod", true);
    a.update(0.1f);
    EXPECT_NEAR(angleBetween(head->transform().localRotation(), aboutX(50)), 0.0f, 0.05f);
    // The "still" clip has no head track. Without a return to rest, the head would stay at the 50
    // degrees that "nod" left behind.
    a.setBool("nod", false);
    a.update(0.1f);
    EXPECT_NEAR(angleBetween(head->transform().localRotation(), rest), 0.0f, 0.05f);
}

TEST_F(AnimatorPose, MissingPartIsSkippedAndTheRestIsPosed) {
    auto clip = holdClip("a", "Body/ArmR", 30);
    // The rig has no "Tail" under the body, so this track finds no transform. The arm's track must
    // still be applied.
    clip->track("Body/Tail").rotationEuler(0, Vec3(90, 0, 0));
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("a", clip);
    Animator& a = animate(c);
    a.update(0.1f);
    EXPECT_NEAR(armAngleTo(30), 0.0f, 0.05f);
}

TEST_F(AnimatorPose, SpeedParameterScalesPlayback) {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("speed_mulitplayer", 1);
    c->addLayer("Base");
    // The clip does not loop, and its state speed is 2. The named parameter multiplies that speed.
    c->layer(0).addState("walk", swingClip("walk", "Body/ArmR", 0, 80, 1, false), 2.0f,
                         "speed_mulitplayer");
    Animator& a = animate(c);
    a.setFloat("speed_mulitplayer", 0.25f);
    a.update(0.5f);  // 0.5 s x 2 x 0.25 = a quarter of the clip
    EXPECT_NEAR(armAngleTo(20), 0.0f, 0.05f);
    EXPECT_NEAR(a.normalizedTime(0), 0.25f, 1e-5f);
    a.setFloat("speed_mulitplayer", 0);
    // With the parameter at 0 even a long step leaves the time and the pose where they were.
    a.update(5.0f);
    EXPECT_NEAR(armAngleTo(20), 0.0f, 0.05f);
    a.setFloat("speed_mulitplayer", -3);  // not backwards
    // A negative speed counts as 0 and does not rewind the clip.
    a.update(0.5f);
    EXPECT_NEAR(armAngleTo(20), 0.0f, 0.05f);
}

// The idle/walk/run/jump graph of the miner, driven by its parameters.
class AnimatorTransitions : public RigTest {
protected:
    // Each state holds the arm at its own angle, 20 degrees from the next, so the pose alone tells
    // which state is playing. The first state added is the one the layer starts in.
    AnimatorTransitions() {
        c = std::make_shared<AnimatorController>();
        c->addBool("is_walking");
        c->addBool("jump");
        c->addFloat("speed_mulitplayer", 0);
        c->addLayer("Base");
        AnimatorLayer& l = c->layer(0);
        idle = l.addState("idle", holdClip("idle", "Body/ArmR", 0));
        walk = l.addState("walk", holdClip("walk", "Body/ArmR", 20));
        run = l.addState("run", holdClip("run", "Body/ArmR", 40));
        jump = l.addState("jump", holdClip("jump", "Body/ArmR", 60, 0.5f));
        l.addTransition(idle, walk).whenTrue("is_walking");
        // Greater and less share the threshold 0.5 and both are strict, so at exactly 0.5 neither
        // fires and the current state stays.
        l.addTransition(walk, run).whenGreater("speed_mulitplayer", 0.5f);
        l.addTransition(run, walk).whenLess("speed_mulitplayer", 0.5f);
        l.addTransition(walk, idle).whenFalse("is_walking");
        l.addTransition(run, idle).whenFalse("is_walking");
        // Applies from whatever state is current, so jump needs no transition of its own from
        // idle, walk and run.
        l.addTransition(AnimatorTransition::kAnyState, jump).whenTrue("jump");
        // Needs both conditions: one full pass of the jump clip, as 1.0 is in units of the clip's
        // length, and the parameter back at false.
        l.addTransition(jump, idle).afterExitTime(1.0f).whenFalse("jump");
    }
    std::shared_ptr<AnimatorController> c;
    // Indices returned by addState, used to name the ends of the transitions.
    int idle, walk, run, jump;
};

TEST_F(AnimatorTransitions, ParametersDriveTheStates) {
    Animator& a = animate(c);
    struct Step {
        const char* set;
        float value;
        const char* state;
        float armDegrees;
    };
    // The steps build on each other, since the parameters and the state carry over from one row to
    // the next. The first row sets nothing and shows the starting state.
    const Step steps[] = {
        {"", 0, "idle", 0},
        {"is_walking", 1, "walk", 20},
        {"speed_mulitplayer", 0.9f, "run", 40},
        {"speed_mulitplayer", 0.5f, "run", 40},  // not less than the threshold yet
        {"speed_mulitplayer", 0.4f, "walk", 20},
        {"is_walking", 0, "idle", 0},
    };
    for (const Step& s : steps) {
        const std::string name = s.set;
        if (name == "speed_mulitplayer") a.setFloat(name, s.value);
        // The table stores bools as floats, and anything but 0 counts as true.
        if (name == "is_walking") a.setBool(name, s.value != 0);
        a.update(0.1f);
        EXPECT_EQ(a.currentStateName(0), std::string(s.state))
            << "after setting " << name << " to " << s.value;
        EXPECT_NEAR(armAngleTo(s.armDegrees), 0.0f, 0.05f) << s.state;
    }
}

TEST_F(AnimatorTransitions, FloatThresholdsAreStrict) {
    Animator& a = animate(c);
    a.setBool("is_walking", true);
    a.update(0.1f);
    a.setFloat("speed_mulitplayer", 0.5f);
    a.update(0.1f);
    EXPECT_EQ(a.currentStateName(0), "walk");  // 0.5 is not greater than 0.5
    a.setFloat("speed_mulitplayer", 0.51f);
    a.update(0.1f);
    EXPECT_EQ(a.currentStateName(0), "run");
    a.setFloat("speed_mulitplayer", 0.5f);
    a.update(0.1f);
    EXPECT_EQ(a.currentStateName(0), "run");  // nor less than it
}

TEST_F(AnimatorTransitions, AnyStateTransitionDoesNotRestartTheStateItEnters) {
    Animator& a = animate(c);
    a.setBool("jump", true);
    a.update(0.125f);
    EXPECT_EQ(a.currentStateName(0), "jump");
    // The jump parameter is still true, so the any-state transition matches again in this frame.
    // Entering jump anew would put the normalized time at 0.25 instead of 0.5.
    a.update(0.125f);
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 0.5f);  // two frames of a 0.5 s clip, not restarted
}

TEST_F(AnimatorTransitions, ExitTimeHoldsTheStateUntilItsClipHasPlayed) {
    Animator& a = animate(c);
    a.setBool("jump", true);
    a.update(0.125f);
    // Clears the parameter early, so from here on only the exit time keeps the jump going.
    a.setBool("jump", false);
    a.update(0.25f);
    EXPECT_EQ(a.currentStateName(0), "jump");  // 0.375 of 0.5 s played
    a.update(0.125f);
    // The update before brings the clip to its full 0.5 s. This short one gives the transition a
    // further frame in which to be taken.
    a.update(0.01f);
    EXPECT_EQ(a.currentStateName(0), "idle");
}

TEST_F(AnimatorPose, CrossfadeBlendsFromTheOldPoseToTheNew) {
    auto fade = std::make_shared<AnimatorController>();
    fade->addBool("go");
    fade->addLayer("Base");
    const int from = fade->layer(0).addState("from", holdClip("from", "Body/ArmR", 0));
    const int to = fade->layer(0).addState("to", holdClip("to", "Body/ArmR", 80));
    // The third argument is the fade time in seconds.
    fade->layer(0).addTransition(from, to, 0.2f).whenTrue("go");
    Animator& a = animate(fade);
    a.update(0.1f);
    a.setBool("go", true);
    // The fade starts and advances in the same update: 0.05 of 0.2 s is a quarter of the way to 80
    // degrees, which is 20.
    a.update(0.05f);
    EXPECT_TRUE(a.isInTransition(0));
    // The state being entered counts as current from the start of the fade, not from its end.
    EXPECT_EQ(a.currentStateName(0), "to");
    EXPECT_NEAR(armAngleTo(20), 0.0f, 0.05f);
    a.update(0.05f);
    EXPECT_NEAR(armAngleTo(40), 0.0f, 0.05f);
    a.update(0.1f);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_NEAR(armAngleTo(80), 0.0f, 0.05f);
}

TEST_F(AnimatorTransitions, UnknownParametersAreIgnored) {
    Animator& a = animate(c);
    // Setting an undeclared name does not create the parameter, as the getBool below shows.
    a.setBool("climb", true);
    // A value of the wrong type is dropped, not converted. Otherwise 3 would read as true and the
    // miner would start to walk.
    a.setFloat("is_walking", 3);  // wrong type
    EXPECT_FALSE(a.getBool("climb"));
    EXPECT_FALSE(a.getBool("is_walking"));
    EXPECT_FLOAT_EQ(a.getFloat("nothing"), 0.0f);
    a.update(0.1f);
    EXPECT_EQ(a.currentStateName(0), "idle");
}

TEST(AnimatorController, TransitionsBetweenMissingStatesAreRefused) {
    AnimatorController c;
    c.addLayer("Base");
    // A state may be added without a clip, which is enough to test the indices.
    c.layer(0).addState("idle", nullptr);
    // Only state 0 exists, so 1 is past the end. On the next line -2 is neither a state nor the
    // any-state marker.
    EXPECT_THROW(c.layer(0).addTransition(0, 1), std::out_of_range);
    EXPECT_THROW(c.layer(0).addTransition(-2, 0), std::out_of_range);
    EXPECT_NO_THROW(c.layer(0).addTransition(AnimatorTransition::kAnyState, 0));
    EXPECT_EQ(c.layer(0).findState("idle"), 0);
    EXPECT_EQ(c.layer(0).findState("walk"), -1);
}

TEST(AnimatorController, ParameterDeclaredTwiceKeepsTheFirst) {
    AnimatorController c;
    c.addBool("is_idle", true);
    // The second declaration is ignored as a whole, so neither its type nor its value replaces the
    // first.
    c.addFloat("is_idle", 3);
    ASSERT_EQ(c.parameters().size(), 1u);
    EXPECT_EQ(c.parameters()[0].type, ParameterType::Bool);
}

}  // namespace
}  // namespace rf::test
