/*
 * Checks easing curves as pure functions of time by comparing evaluateEase with literal values.
 * One case table drives two tests: the first samples each curve at five inner points, the second
 * looks at both ends, which the table leaves out. A third test scans OutBack for its highest
 * point.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <array>

namespace rf {
namespace {

// Expected values worked out by hand from Penner's formulas at t = 0.1, 0.25, 0.5, 0.75, 0.9.
struct EaseCase {
    const char* name;
    Ease ease;
    float overshoot;
    std::array<float, 5> expected;
};

constexpr std::array<float, 5> kPoints = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// The expected values pair with kPoints by position. OutBack with s = 5 at t = 0.5: (t - 1)^2 *
// ((s + 1)(t - 1) + s) + 1 = 0.25 * (-3 + 5) + 1 = 1.5.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, kDefaultOvershoot, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {"InQuad", Ease::InQuad, kDefaultOvershoot, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {"OutQuad", Ease::OutQuad, kDefaultOvershoot, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {"InOutQuad", Ease::InOutQuad, kDefaultOvershoot, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {"OutCirc",
     Ease::OutCirc,
     kDefaultOvershoot,
     {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {"OutQuint",
     Ease::OutQuint,
     kDefaultOvershoot,
     {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
    {"OutBack",
     Ease::OutBack,
     kDefaultOvershoot,
     {0.408828f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {"OutBack s=5", Ease::OutBack, 5.0f, {0.676f, 1.28125f, 1.5f, 1.21875f, 1.044f}},
    {"OutBack s=15", Ease::OutBack, 15.0f, {1.486f, 2.6875f, 2.75f, 1.6875f, 1.134f}},
    {"OutElastic",
     Ease::OutElastic,
     kDefaultOvershoot,
     {1.25f, 0.9116117f, 1.015625f, 1.0055243f, 0.9980469f}},
};

TEST(EaseTest, MatchesThePublishedFormulas) {
    for (const EaseCase& c : kCases)
        for (std::size_t i = 0; i < kPoints.size(); ++i)
            EXPECT_NEAR(evaluateEase(c.ease, kPoints[i], c.overshoot), c.expected[i], 2e-6f)
                << c.name << " at t = " << kPoints[i];
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(evaluateEase(c.ease, 0.0f, c.overshoot), 0.0f, 1e-6f) << c.name;
        // The bare OutElastic formula gives 1 + 0.5 / 1024, about 1.0005, at t = 1. This tight
        // comparison therefore needs the end to be exact.
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1.0f, c.overshoot), 1.0f) << c.name;
    }
}

TEST(EaseTest, DefaultOutBackOvershootsByTenPercent) {
    float peak = 0;
    // The curve is flat around its peak, so a grid of 0.001 loses far less than the tolerance.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, evaluateEase(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
}

}  // namespace
}  // namespace rf
