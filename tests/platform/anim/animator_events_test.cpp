/*
 * Drives an animator by hand with fixed time steps and records which clip events reach the
 * behaviours on its object. Handlers are bound by component type and name before the tests run. A
 * test then adds a recording component, creates the animator from a controller, and steps it while
 * a shared frame counter stamps the impacts. The cases cover timing within a frame, looping,
 * one-shot clips, transitions, fades, frozen playback, the choice of receivers and copied objects.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/anim/animation_event_methods.h"
#include "tests/platform/anim/anim_fixture.h"

namespace rf::test {
namespace {

// Stands in for the game's hit relay: counts impacts and notes in which frame they came.
class HitCounter : public ComponentImpl<HitCounter, Behaviour> {
public:
    // Dereferences frame, so the pointer must be set before an impact can arrive. Tests that use
    // only note may leave it null.
    void HandlePlayerHit() { frames.push_back(*frame); }
    // Joins the function name and the string parameter, so an event without a parameter is
    // recorded as "note:".
    void note(const AnimationEvent& e) { names.push_back(e.function + ":" + e.stringParameter); }
    std::vector<int> frames;
    std::vector<std::string> names;
    const int* frame = nullptr;
};

// Another behaviour on the same object, bound to nothing.
class Bystander : public ComponentImpl<Bystander, Behaviour> {};

class AnimatorEvents : public RigTest {
protected:
    // Bindings belong to the component type and not to an instance, so doing this once before the
    // suite's tests is enough. The timing suite derives from this fixture and runs it again for
    // itself.
    static void SetUpTestSuite() {
        AnimationEventMethods::bind<HitCounter>("HandlePlayerHit", &HitCounter::HandlePlayerHit);
        AnimationEventMethods::bind<HitCounter>("note", &HitCounter::note);
    }

    // A swing of `length` seconds with the impact at `impact`, looped or once.
    Animator& swing(float length, float impact, bool loop = true) {
        auto clip = swingClip("swing", "Body/ArmR", -90, 30, length, loop);
        clip->addEvent(impact, "HandlePlayerHit");
        auto c = std::make_shared<AnimatorController>();
        // False at the start keeps the swing, the first state added, playing until a test sets the
        // parameter.
        c->addBool("is_idle", false);
        c->addLayer("Base");
        const int swinging = c->layer(0).addState("swing", clip);
        const int idle = c->layer(0).addState("idle", holdClip("idle", "Body/ArmR", 0));
        // No fade time is given in either direction, so the switch is immediate and the old swing
        // sends nothing more.
        c->layer(0).addTransition(swinging, idle).whenTrue("is_idle");
        c->layer(0).addTransition(idle, swinging).whenFalse("is_idle");
        hits = &miner->addComponent<HitCounter>();
        hits->frame = &frame;
        return animate(c);
    }
    // The counter goes up after the update, so an impact is stamped with the index of the frame
    // that caused it. It carries on across calls: after run(a, 3, dt) the next frame is 3.
    void run(Animator& a, int frames, float dt) {
        for (int i = 0; i < frames; ++i, ++frame) a.update(dt);
    }

    // Set by swing() or by the test itself. The component belongs to the miner.
    HitCounter* hits = nullptr;
    int frame = 0;
};

struct EventCase {
    const char* name;
    float length;
    float impact;
    float dt;
    int frames;
    std::vector<int> expected;  // frames in which the impact arrives
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the rig with a parameter through WithParamInterface, because RigTest already derives
// from ::testing::Test and a second Test base would make the class ambiguous.
class AnimatorEventTiming : public AnimatorEvents,
                            public ::testing::WithParamInterface<EventCase> {};

// A frame covers the half-open range from its start time up to, but not including, its end time.
// With 0.375 s steps and an impact at 0.5, frame 1 covers [0.375, 0.75), frame 4 starts on 1.5 and
// frame 6 covers [2.25, 2.625), hence {1, 4, 6}.
TEST_P(AnimatorEventTiming, FiresOncePerPassInTheFrameThatReachesIt) {
    const EventCase& c = GetParam();
    Animator& a = swing(c.length, c.impact);
    run(a, c.frames, c.dt);
    EXPECT_EQ(hits->frames, c.expected);
}

// The steps, except for the impact at 0.3, are sums of powers of two, so the float times are exact
// and the boundary cases do not depend on rounding. In the case of 2.5 passes, the first frame
// delivers 0.5 and 1.5, while 2.5 itself falls to the second frame along with 3.5 and 4.5.
INSTANTIATE_TEST_SUITE_P(
    Frames, AnimatorEventTiming,
    ::testing::Values(
        // 1/8 s frames over a 1 s swing hitting at 0.3: frames [0.25, 0.375) of each pass.
        EventCase{"small_steps", 1.0f, 0.3f, 0.125f, 24, {2, 10, 18}},
        // A frame that starts exactly on the event time fires it, the frame before does not.
        EventCase{"on_the_boundary", 1.0f, 0.5f, 0.25f, 8, {2, 6}},
        // 0.375 s frames step over the event time without landing on it.
        EventCase{"frame_spans_event", 1.0f, 0.5f, 0.375f, 8, {1, 4, 6}},
        // The impact just after the loop start is reached by frames that wrap around.
        EventCase{"frame_spans_loop", 1.0f, 0.0625f, 0.375f, 9, {0, 2, 5, 8}},
        // One frame of 2.5 passes delivers every impact it covers.
        EventCase{"frame_spans_passes", 1.0f, 0.5f, 2.5f, 2, {0, 0, 1, 1, 1}},
        // An event at the clip's start goes off as the state begins.
        EventCase{"at_the_start", 0.5f, 0.0f, 0.125f, 9, {0, 4, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorEvents, OneShotClipFiresOnceAndItsEndEventWhenItEnds) {
    auto clip = std::make_shared<AnimationClip>("jump", 0.5f, false);
    // The second event sits exactly on the clip's end. A clip that does not loop has no next pass
    // to deliver it, so the frame that reaches the end must do so.
    clip->addEvent(0.25f, "note").addEvent(0.5f, "note");
    AnimationEvent tagged;
    tagged.time = 0.5f;
    tagged.function = "note";
    tagged.stringParameter = "land";
    // Shares the time 0.5 with the plain note added before it. Events of equal time arrive in the
    // order they were added.
    clip->addEvent(tagged);
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("jump", clip);
    hits = &miner->addComponent<HitCounter>();
    hits->frame = &frame;
    Animator& a = animate(c);
    a.update(0.3f);
    EXPECT_EQ(hits->names, std::vector<std::string>{"note:"});
    // Goes from 0.3 to past the end at 0.5 and delivers both end events. The two updates after it
    // must add nothing, although the state is still current.
    a.update(0.3f);
    a.update(0.3f);
    a.update(3.0f);
    EXPECT_EQ(hits->names, (std::vector<std::string>{"note:", "note:", "note:land"}));
}

TEST_F(AnimatorEvents, EventsOfOneFrameArriveInTimeOrder) {
    auto clip = std::make_shared<AnimationClip>("combo", 1.0f, true);
    // Added out of time order on purpose: c at 0.9, a at 0.1, b at 0.5.
    for (const char* tag : {"c", "a", "b"}) {
        AnimationEvent e;
        e.function = "note";
        e.stringParameter = tag;
        e.time = tag[0] == 'a' ? 0.1f : tag[0] == 'b' ? 0.5f : 0.9f;
        clip->addEvent(e);
    }
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("combo", clip);
    hits = &miner->addComponent<HitCounter>();
    Animator& a = animate(c);
    a.update(0.75f);  // a, b
    // Covers 0.75 to 1.25, so the order must follow playback across the wrap and not the position
    // within the clip.
    a.update(0.5f);   // c, then a of the next pass
    EXPECT_EQ(hits->names, (std::vector<std::string>{"note:a", "note:b", "note:c", "note:a"}));
}

TEST_F(AnimatorEvents, StoppingTheSwingStopsTheImpactsAndRestartingBeginsAnew) {
    Animator& a = swing(1.0f, 0.5f);
    run(a, 3, 0.25f);  // 0.75 s in: one impact
    a.setBool("is_idle", true);
    // Frames 3 to 10 play idle. Two seconds are long enough for two more impacts if the swing were
    // still running.
    run(a, 8, 0.25f);
    EXPECT_EQ(hits->frames, std::vector<int>{2});
    a.setBool("is_idle", false);
    run(a, 3, 0.25f);  // swing re-entered at 0: its impact comes 0.5 s later
    // Frames 11, 12 and 13 cover the new swing from 0, 0.25 and 0.5. Had it resumed at 0.75, the
    // impact would come in frame 14.
    EXPECT_EQ(hits->frames, (std::vector<int>{2, 13}));
}

TEST_F(AnimatorEvents, ImpactOfASwingFadingOutStillArrives) {
    auto clip = swingClip("swing", "Body/ArmR", -90, 30, 1.0f, true);
    clip->addEvent(0.5f, "HandlePlayerHit");
    auto c = std::make_shared<AnimatorController>();
    c->addBool("is_idle", false);
    c->addLayer("Base");
    const int swinging = c->layer(0).addState("swing", clip);
    const int idle = c->layer(0).addState("idle", holdClip("idle", "Body/ArmR", 0));
    // The 0.5 s fade keeps the old swing advancing next to idle. No transition leads back, so the
    // swing cannot start again.
    c->layer(0).addTransition(swinging, idle, 0.5f).whenTrue("is_idle");
    hits = &miner->addComponent<HitCounter>();
    hits->frame = &frame;
    Animator& a = animate(c);
    run(a, 1, 0.25f);
    a.setBool("is_idle", true);
    // The fade begins in this frame, while the swing moves from 0.25 to 0.375. The next frame
    // takes it to 0.625 with 0.375 s of the fade used, so it is still blending when it passes 0.5.
    run(a, 1, 0.125f);
    EXPECT_TRUE(a.isInTransition(0));
    run(a, 1, 0.25f);  // the fading swing passes 0.5 here
    EXPECT_EQ(hits->frames, std::vector<int>{2});
    run(a, 8, 0.25f);  // faded out: no more impacts
    EXPECT_EQ(hits->frames, std::vector<int>{2});
}

TEST_F(AnimatorEvents, FrozenClipSendsNothing) {
    auto clip = swingClip("swing", "Body/ArmR", -90, 30, 1.0f, true);
    // Placed at time 0, where the frozen clip stands, so merely resting on an event must not fire
    // it.
    clip->addEvent(0.0f, "HandlePlayerHit");
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("speed_mulitplayer", 0);
    c->addLayer("Base");
    // The clip's rate is the state speed 1 times the parameter, which is 0 here.
    c->layer(0).addState("swing", clip, 1, "speed_mulitplayer");
    hits = &miner->addComponent<HitCounter>();
    hits->frame = &frame;
    Animator& a = animate(c);
    run(a, 10, 0.25f);
    EXPECT_TRUE(hits->frames.empty());
}

TEST_F(AnimatorEvents, OnlyBoundEnabledBehavioursOfTheAnimatorsObjectReceive) {
    Animator& a = swing(1.0f, 0.5f);
    miner->addComponent<Bystander>();
    // Sits on a child of the miner. Events go to the animator's own object and not down the
    // hierarchy.
    HitCounter& elsewhere = arm->addComponent<HitCounter>();
    elsewhere.frame = &frame;
    HitCounter& second = miner->addComponent<HitCounter>();
    // Set even though no call is expected, so that a wrong delivery shows up as a recorded frame
    // and not as a null dereference.
    second.frame = &frame;
    second.setEnabled(false);
    run(a, 4, 0.25f);
    EXPECT_EQ(hits->frames, std::vector<int>{2});
    EXPECT_TRUE(elsewhere.frames.empty());
    EXPECT_TRUE(second.frames.empty());
}

TEST_F(AnimatorEvents, UnreceivedEventIsHarmless) {
    auto clip = holdClip("a", "Body/ArmR", 0);
    clip->addEvent(0.1f, "NobodyListens");
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    c->layer(0).addState("a", clip);
    Animator& a = animate(c);
    // 2.5 s of a 1 s clip pass the event at 0.1 three times.
    EXPECT_NO_THROW(run(a, 10, 0.25f));
}

TEST_F(AnimatorEvents, ACopyPosesItsOwnPartsAndCallsItsOwnBehaviours) {
    Animator& original = swing(1.0f, 0.5f);
    original.update(0.25f);
    const Quat originalArm = armRotation();
    GameObject& copy = scene.instantiate(*miner);
    Animator* copied = copy.getComponent<Animator>();
    HitCounter* copiedHits = copy.getComponent<HitCounter>();
    // Stops here if the copy lacks either component, because both pointers are used below.
    ASSERT_TRUE(copied && copiedHits);
    copiedHits->frame = &frame;
    // Both records are cleared so that the checks below count only what the copy's update causes.
    copiedHits->frames.clear();
    hits->frames.clear();
    // Passes 0.5 exactly once whether the copy begins at 0 or carries on from 0.25, so the test
    // does not depend on which it is.
    copied->update(0.75f);
    EXPECT_EQ(copiedHits->frames.size(), 1u);
    EXPECT_TRUE(hits->frames.empty());
    // The original arm must not move. A copy still holding the original's transforms would pose
    // this one instead of its own.
    EXPECT_NEAR(angleBetween(armRotation(), originalArm), 0.0f, 1e-3f);
    Transform* copiedArm = copy.transform().find("Body/ArmR");
    ASSERT_TRUE(copiedArm);
    EXPECT_GT(angleBetween(copiedArm->localRotation(), originalArm), 10.0f);
}

}  // namespace
}  // namespace rf::test
