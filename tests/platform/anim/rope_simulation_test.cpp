/*
 * Steps the rope simulation directly at 60 steps a second and measures where it settles. The two
 * end points have to sit exactly on the anchors, while the length is only approached over many
 * steps, so ends are compared for equality and lengths within a tolerance, often 2%. The remaining
 * tests disturb a rope by a new length, moving anchors, an oversized step or a reset, and check
 * that it stays finite and recovers.
 */
#include "platform/anim/rope_simulation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace rf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void run(RopeSimulation& rope, int steps, float dt = kFrame) {
    for (int i = 0; i < steps; ++i) rope.step(dt);
}

// A single NaN or infinity would spread through neighbouring points, so each coordinate is
// checked.
bool allFinite(const RopeSimulation& rope) {
    for (const Vec3& p : rope.points())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

TEST(RopeSimulation, SettlesSaggingAtItsSetLengthWithTheEndsOnTheAnchors) {
    RopeSimulation rope({0, 0, 0}, {4, 0, 0}, 6.0f);
    // Ten simulated seconds, enough for the swing to die down before measuring.
    run(rope, 600);
    EXPECT_NEAR(rope.currentLength(), 6.0f, 6.0f * 0.02f);
    EXPECT_EQ(rope.points().front(), Vec3(0, 0, 0));
    EXPECT_EQ(rope.points().back(), Vec3(4, 0, 0));
    const Vec3 middle = rope.points()[rope.points().size() / 2];
    EXPECT_LT(middle.y, -1.0f);  // the slack hangs down under gravity
    EXPECT_NEAR(middle.x, 2.0f, 0.1f);
}

struct LengthChange {
    const char* name;
    float from;
    float to;
};

void PrintTo(const LengthChange& c, std::ostream* os) {
    *os << c.name;
}

class RopeLengthChange : public ::testing::TestWithParam<LengthChange> {};

TEST_P(RopeLengthChange, ConvergesToTheNewLength) {
    // The ends are about 3.04 apart. Every length in the cases is greater, so each can be reached
    // without the anchors holding the rope stretched.
    RopeSimulation rope({0, 3, 0}, {0.5f, 0, 0}, GetParam().from);
    run(rope, 300);
    rope.setLength(GetParam().to);
    // The requested length changes at once; the points follow only as steps run.
    EXPECT_FLOAT_EQ(rope.length(), GetParam().to);
    run(rope, 600);
    EXPECT_NEAR(rope.currentLength(), GetParam().to, GetParam().to * 0.02f);
    EXPECT_TRUE(allFinite(rope));
}

// The "same" case checks that setting an unchanged length does not disturb a settled rope.
INSTANTIATE_TEST_SUITE_P(Lengths, RopeLengthChange,
                         ::testing::Values(LengthChange{"longer", 4.0f, 8.0f},
                                           LengthChange{"shorter", 7.0f, 3.5f},
                                           LengthChange{"same", 5.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RopeSimulation, RopeShorterThanTheGapStaysTautOnTheStraightLine) {
    RopeSimulation rope({0, 0, 0}, {0, -2, 0}, 2.0f);
    // The gap of 3 now exceeds the rope's 2. The anchors win, so the measured length is 3 and the
    // set length is not met.
    rope.setAnchors({0, 0, 0}, {0, -3, 0});
    run(rope, 200);
    EXPECT_NEAR(rope.currentLength(), 3.0f, 0.01f);
    for (const Vec3& p : rope.points()) {
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    }
}

TEST(RopeSimulation, FollowsMovingAnchors) {
    RopeSimulation rope({0, 0, 0}, {0, -2, 0}, 2.5f);
    for (int i = 0; i < 300; ++i) {
        const float x = float(i) * 0.01f;
        // Anchors move before the step, so the step just after already ends on them. The last pass
        // has i = 299, hence x = 2.99.
        rope.setAnchors({x, 0, 0}, {x, -2, 0});
        rope.step(kFrame);
    }
    EXPECT_EQ(rope.points().front(), Vec3(2.99f, 0, 0));
    EXPECT_EQ(rope.points().back(), Vec3(2.99f, -2, 0));
    EXPECT_NEAR(rope.currentLength(), 2.5f, 0.05f);
}

TEST(RopeSimulation, AHugeStepDoesNotBlowItUp) {
    RopeSimulation rope({0, 0, 0}, {3, 0, 0}, 4.0f);
    // Equals 600 ordinary frames in one call. Staying finite is not enough: the rope must
    // afterwards still settle at 4.
    rope.step(10.0f);
    EXPECT_TRUE(allFinite(rope));
    run(rope, 600);
    EXPECT_NEAR(rope.currentLength(), 4.0f, 4.0f * 0.02f);
}

TEST(RopeSimulation, ResetLaysItStraightBetweenTheAnchors) {
    RopeSimulation rope({0, 0, 0}, {2, 0, 0}, 3.0f);
    run(rope, 100);
    rope.setAnchors({0, 1, 0}, {0, 1, 4});
    rope.reset();
    const auto& p = rope.points();
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].y, 1.0f, 1e-6f);
        // Points are spread evenly over the gap of 4, although the set length is 3.
        EXPECT_NEAR(p[i].z, 4.0f * float(i) / float(p.size() - 1), 1e-5f);
    }
    // Reset leaves no velocity behind: without gravity the rope stays put.
    rope.setGravity({0, 0, 0});
    rope.step(kFrame);
    // The rope is shorter than the gap, so its pull acts along z only. A change in y could come
    // only from leftover motion or gravity.
    EXPECT_NEAR(rope.points()[1].y, 1.0f, 1e-6f);
}

TEST(RopeSimulation, SettingsAreHeldToWorkableValues) {
    RopeSettings s;
    s.segments = 0;
    s.iterations = -3;
    s.damping = 4;
    // Zero segments and -3 iterations are both raised to 1, and a damping of 4 is lowered to 1.
    RopeSimulation rope({0, 0, 0}, {1, 0, 0}, 0.0f, s);
    EXPECT_EQ(rope.segments(), 1);
    EXPECT_EQ(rope.settings().iterations, 1);
    EXPECT_FLOAT_EQ(rope.settings().damping, 1.0f);
    EXPECT_FLOAT_EQ(rope.length(), 1.0f);  // 0 takes the distance between the ends
    rope.setLength(-5);
    // A negative length is replaced by some positive value; the test does not fix which.
    EXPECT_GT(rope.length(), 0.0f);
}

}  // namespace
}  // namespace rf
