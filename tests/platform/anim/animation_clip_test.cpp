/*
 * Samples tracks and clips directly, without an animator or a scene. A parameterized test reads
 * one track at times before, on, between and after its keys, and the remaining tests cover key
 * order, clip length, looping time and event order. Rotations are compared by the angle between
 * them, so the sign of a quaternion does not matter.
 */
#include "platform/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/platform/anim/anim_fixture.h"

namespace rf::test {
namespace {

struct SampleCase {
    const char* name;
    float time;
    float degrees;
    Vec3 offset;
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackSample : public ::testing::TestWithParam<SampleCase> {
protected:
    // Rotation has three keys and position only two, so between 1.5 and 2.5 the rotation still
    // moves while the position already holds its last value.
    static AnimationTrack track() {
        AnimationTrack t("Body/ArmR");
        t.rotationEuler(0.5f, Vec3(0, 0, 0)).rotationEuler(1.5f, Vec3(90, 0, 0));
        t.rotationEuler(2.5f, Vec3(30, 0, 0));
        t.position(0.5f, Vec3(0, 0, 0)).position(1.5f, Vec3(2, 4, 0));
        return t;
    }
};

// At 0.75 a quarter of the first span has passed, giving 22.5 of 90 degrees and (0.5, 1, 0) of (2,
// 4, 0). At 2.0 the rotation is halfway from 90 to 30, which is 60.
TEST_P(TrackSample, PosesAtKeysBetweenKeysAndHoldsOutside) {
    const AnimationTrack t = track();
    const SampleCase& c = GetParam();
    EXPECT_NEAR(angleBetween(t.sampleRotation(c.time), aboutX(c.degrees)), 0.0f, 0.05f);
    const Vec3 p = t.samplePosition(c.time);
    EXPECT_NEAR(p.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(p.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(p.z, c.offset.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Times, TrackSample,
                         ::testing::Values(SampleCase{"before_first", 0.0f, 0, {0, 0, 0}},
                                           SampleCase{"first_key", 0.5f, 0, {0, 0, 0}},
                                           SampleCase{"quarter", 0.75f, 22.5f, {0.5f, 1, 0}},
                                           SampleCase{"middle", 1.0f, 45, {1, 2, 0}},
                                           SampleCase{"second_key", 1.5f, 90, {2, 4, 0}},
                                           SampleCase{"toward_third", 2.0f, 60, {2, 4, 0}},
                                           SampleCase{"after_last", 9.0f, 30, {2, 4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationTrack, KeysGoInTimeOrderAndAKeyAtTheSameTimeReplaces) {
    AnimationTrack t("a");
    // The second key at time 1 replaces x = 1 with x = 3, so halfway from 0 the sample is 1.5.
    t.position(1, Vec3(1, 0, 0)).position(0, Vec3(0, 0, 0)).position(1, Vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(t.samplePosition(0.5f).x, 1.5f);
    EXPECT_FLOAT_EQ(t.samplePosition(1).x, 3.0f);
    EXPECT_FALSE(t.hasRotation());
}

TEST(AnimationClip, LengthComesFromTheKeysWhenNotGiven) {
    // A length of 0 asks for the latest key time over the tracks, here 1.2 from the head and not
    // 0.8 from the body.
    AnimationClip clip("walk", 0, true);
    clip.track("Body").position(0.8f, Vec3(0, 1, 0));
    clip.track("Head").rotationEuler(1.2f, Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(clip.length(), 1.2f);
    // Asking for an existing part returns the same track. The count of two on the next line shows
    // that no duplicate was added.
    EXPECT_EQ(&clip.track("Body"), clip.findTrack("Body"));
    EXPECT_EQ(clip.tracks().size(), 2u);
    EXPECT_EQ(clip.findTrack("Legs"), nullptr);
}

TEST(AnimationClip, ClipTimeWrapsWhenLoopingAndHoldsAtTheEndOtherwise) {
    const AnimationClip loop("a", 0.5f, true);
    const AnimationClip once("b", 0.5f, false);
    // 1.25 s is two passes of 0.5 s plus 0.25 s.
    EXPECT_FLOAT_EQ(loop.clipTime(1.25), 0.25f);
    EXPECT_FLOAT_EQ(once.clipTime(1.25), 0.5f);
    EXPECT_FLOAT_EQ(once.clipTime(0.125), 0.125f);
}

TEST(AnimationClip, EventsAreSortedAndHeldInsideTheClip) {
    AnimationClip clip("swing", 1.0f, true);
    // Times outside the clip are clamped to its ends: 3.0 becomes 1.0 and -1.0 becomes 0. The
    // clamped events then sort in with the others.
    clip.addEvent(0.7f, "b").addEvent(0.2f, "a").addEvent(3.0f, "end").addEvent(-1.0f, "start");
    ASSERT_EQ(clip.events().size(), 4u);
    EXPECT_EQ(clip.events()[0].function, "start");
    EXPECT_FLOAT_EQ(clip.events()[0].time, 0.0f);
    EXPECT_EQ(clip.events()[1].function, "a");
    EXPECT_EQ(clip.events()[2].function, "b");
    EXPECT_FLOAT_EQ(clip.events()[3].time, 1.0f);
}

}  // namespace
}  // namespace rf::test
