#include "platform/tween/punch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/tween/tween_fixture.h"

namespace rf::test {
namespace {

struct PunchCase {
    const char* name;
    float vibrato;
    float elasticity;
    int crossings;  // times the value passes through the start before the end
    float trough;   // the farthest swing past the start, as a share of the punch
};

const PunchCase kCases[] = {
    {"block hit", 10, 1, 19, -0.9489f},      {"soft swing back", 10, 0.5f, 19, -0.4744f},
    {"no swing back", 10, 0, 0, 0},          {"one oscillation", 1, 1, 1, -0.3862f},
    {"vibrato 0: out and back", 0, 1, 0, 0},
};

// Samples the punch of a unit vector along x.
struct Samples {
    float peak = 0, trough = 0;
    int crossings = 0;
};
Samples sample(const PunchCase& c) {
    Samples s;
    float previous = 0;
    constexpr int kSteps = 20000;
    for (int i = 1; i < kSteps; ++i) {
        const float x = punchOffset(Vec3(1, 0, 0), float(i) / kSteps, c.vibrato, c.elasticity).x;
        s.peak = std::max(s.peak, x);
        s.trough = std::min(s.trough, x);
        if ((previous > 0 && x < 0) || (previous < 0 && x > 0)) ++s.crossings;
        if (x != 0) previous = x;
    }
    return s;
}

TEST(PunchShapeTest, ReachesThePunchThenOscillatesWithinTheElasticityBound) {
    for (const PunchCase& c : kCases) {
        const Samples s = sample(c);
        EXPECT_NEAR(s.peak, 1.0f, 1e-3f) << c.name;
        EXPECT_LE(s.peak, 1.0f + 1e-6f) << c.name;
        EXPECT_GE(s.trough, -c.elasticity - 1e-6f) << c.name;
        EXPECT_NEAR(s.trough, c.trough, 1e-3f) << c.name;
        EXPECT_EQ(s.crossings, c.crossings) << c.name;
    }
}

TEST(PunchShapeTest, AmplitudeDecaysLinearlyToNothing) {
    // Crests of a vibrato-4 punch sit at u = (k + 1/4) / 4; past the first their height is
    // (1 - u) / (1 - 1/16).
    for (int k = 1; k < 4; ++k) {
        const float u = (k + 0.25f) / 4.0f;
        EXPECT_NEAR(punchOffset(Vec3(0, 2, 0), u, 4, 1).y, 2 * (1 - u) / (1 - 1 / 16.0f), 1e-4f)
            << "crest " << k;
    }
    EXPECT_EQ(punchOffset(Vec3(1, 2, 3), 0.0f, 10, 1), Vec3(0.0f));
    EXPECT_EQ(punchOffset(Vec3(1, 2, 3), 1.0f, 10, 1), Vec3(0.0f));
}

TEST_F(TweenTest, PunchScaleEndsExactlyOnTheStartScale) {
    Transform& t = object();
    const Vec3 start(1.3f, 0.7f, 2.1f);
    t.setLocalScale(start);
    bool completed = false;
    tween::punchScale(t, Vec3(0, 0, -0.05f), 0.2f, 10, 1).onComplete([&] { completed = true; });
    float lowestZ = start.z, highestZ = start.z;
    for (int frame = 0; frame < 11; ++frame) {
        step(1.0f / 60);
        lowestZ = std::min(lowestZ, t.localScale().z);
        highestZ = std::max(highestZ, t.localScale().z);
        EXPECT_EQ(t.localScale().x, start.x);
        EXPECT_EQ(t.localScale().y, start.y);
    }
    EXPECT_FALSE(completed);
    EXPECT_LT(lowestZ, start.z - 0.02f);  // it did punch inwards
    EXPECT_GE(lowestZ, start.z - 0.05f - 1e-6f);
    EXPECT_GT(highestZ, start.z);  // and swung back past the start
    EXPECT_LE(highestZ, start.z + 0.05f + 1e-6f);
    step(1.0f / 60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.localScale(), start);
}

TEST_F(TweenTest, PunchPositionMovesTheLocalPositionAndReturns) {
    Transform& parent = object("parent");
    parent.setPosition(Vec3(10, 0, 0));
    Transform& t = object("child", &parent);
    t.setLocalPosition(Vec3(1, 2, 3));
    tween::punchPosition(t, Vec3(0, 1, 0), 0.5f, 0, 1);
    step(0.25f);  // the single swing of vibrato 0 crests half way
    expectVec3(t.localPosition(), Vec3(1, 3, 3), 1e-5f, "crest");
    step(0.25f);
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace rf::test
