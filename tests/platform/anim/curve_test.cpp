/*
 * Compares curves with an independently computed Hermite spline and with known shapes, then checks
 * their JSON form. Most of the spline tests share one uneven curve, chosen so that mistakes in
 * tangents or spans change the result. The others cover the edges: empty and single-key curves,
 * time outside the keys, unsorted, equal and NaN key times. The JSON tests read keys, write a
 * curve back, and refuse malformed input.
 */
#include "platform/anim/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rf {
namespace {

// A curve with uneven spans and tangents that differ on each side of the middle key, so that
// mixing up in and out tangents or forgetting to scale them by the span shows.
AnimationCurve bumpy() {
    // The numbers of a key are time, value, in tangent and out tangent.
    return AnimationCurve(
        {{0.0f, 1.0f, 5.0f, -2.0f}, {0.5f, 3.0f, 4.0f, -1.0f}, {2.0f, -1.0f, 0.5f, 7.0f}});
}

// The cubic Hermite spline between two keys, in double precision.
double hermite(const Keyframe& a, const Keyframe& b, double t) {
    // Tangents are slopes per unit of time, so they are multiplied by the span to suit s, which
    // runs from 0 to 1. The two keys must differ in time, or the division below has a zero
    // divisor.
    const double span = b.time - a.time;
    const double s = (t - a.time) / span;
    return (2 * s * s * s - 3 * s * s + 1) * a.value +
           (s * s * s - 2 * s * s + s) * span * a.outTangent +
           (-2 * s * s * s + 3 * s * s) * b.value + (s * s * s - s * s) * span * b.inTangent;
}

TEST(CurveTest, PassesThroughEveryKey) {
    const AnimationCurve c = bumpy();
    // Covers the first and last keys as well as the middle one, where two spans meet.
    for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.evaluate(k.time), k.value) << k.time;
}

TEST(CurveTest, FollowsTheHermiteSplineBetweenKeys) {
    const AnimationCurve c = bumpy();
    const auto& k = c.keys();
    for (float t : {0.1f, 0.25f, 0.4f})
        EXPECT_NEAR(c.evaluate(t), hermite(k[0], k[1], t), 1e-5) << t;
    for (float t : {0.6f, 1.0f, 1.9f})
        EXPECT_NEAR(c.evaluate(t), hermite(k[1], k[2], t), 1e-5) << t;
}

TEST(CurveTest, LeavesAndEntersKeysAlongTheirTangents) {
    const AnimationCurve c = bumpy();
    // Small enough for the difference quotient to come close to the slope, but large enough that
    // float rounding stays below the tolerance of 0.05.
    const float h = 1e-3f;
    // Right of a key the slope is its out tangent, left of it its in tangent.
    EXPECT_NEAR((c.evaluate(0.0f + h) - c.evaluate(0.0f)) / h, -2.0f, 0.05f);
    // The middle key arrives with slope 4 and leaves with -1, so swapping its two tangents would
    // fail here and on the next line.
    EXPECT_NEAR((c.evaluate(0.5f) - c.evaluate(0.5f - h)) / h, 4.0f, 0.05f);
    EXPECT_NEAR((c.evaluate(0.5f + h) - c.evaluate(0.5f)) / h, -1.0f, 0.05f);
    EXPECT_NEAR((c.evaluate(2.0f) - c.evaluate(2.0f - h)) / h, 0.5f, 0.05f);
}

TEST(CurveTest, HoldsTheEndValuesOutsideTheKeys) {
    // The end keys' tangents point away; outside the keys they must not extrapolate.
    const AnimationCurve c = bumpy();
    for (float t : {-100.0f, -0.01f}) EXPECT_EQ(c.evaluate(t), 1.0f) << t;
    // Infinity must take the hold path. Putting it through the spline formula would give infinity
    // or NaN.
    for (float t : {2.01f, 1e6f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(c.evaluate(t), -1.0f) << t;
    }
}

TEST(CurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().evaluate(0.3f), 0.0f);
    const AnimationCurve single({{1.0f, 4.0f, 3.0f, 3.0f}});
    for (float t : {-1.0f, 1.0f, 5.0f}) EXPECT_EQ(single.evaluate(t), 4.0f) << t;
}

TEST(CurveTest, KeysGivenOutOfOrderAreSorted) {
    const AnimationCurve ordered = bumpy();
    const auto& k = ordered.keys();
    // The keys are moved from the order 0, 1, 2 to 2, 0, 1. Once sorted, both curves hold the same
    // numbers, so exact equality can be expected.
    const AnimationCurve shuffled({k[2], k[0], k[1]});
    for (float t : {0.0f, 0.3f, 0.5f, 1.2f, 2.0f}) {
        EXPECT_EQ(shuffled.evaluate(t), ordered.evaluate(t)) << t;
    }
}

TEST(CurveTest, AddKeyInsertsInTimeOrder) {
    AnimationCurve c = AnimationCurve::linear(0, 0, 2, 2);
    // addKey returns the index at which the key landed. Between the keys at 0 and 2 that is 1,
    // then 3 at the end, then 0 in front of the rest.
    EXPECT_EQ(c.addKey({1.0f, 5.0f, 0, 0}), 1);
    EXPECT_EQ(c.addKey({3.0f, 0.0f, 0, 0}), 3);
    EXPECT_EQ(c.addKey({-1.0f, 0.0f, 0, 0}), 0);
    EXPECT_FLOAT_EQ(c.evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.keys().size(), 5u);
}

TEST(CurveTest, KeysOfEqualTimeMakeAStep) {
    // Two keys at time 1 leave a span of zero length, which must not be divided by. At exactly 1
    // the later key wins, so the value jumps from 0 to 5.
    const AnimationCurve c({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_EQ(c.evaluate(0.999f), 0.0f);
    EXPECT_EQ(c.evaluate(1.0f), 5.0f);
    EXPECT_EQ(c.evaluate(1.5f), 5.0f);
}

TEST(CurveTest, KeysWithoutATimeAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so such a key has no place in the time order and would
    // upset sorting and searching.
    AnimationCurve c({{0, 0, 1, 1}, {nan, 9, 0, 0}, {1, 1, 1, 1}});
    EXPECT_EQ(c.keys().size(), 2u);
    // An index of -1 reports that the key was not added.
    EXPECT_EQ(c.addKey({nan, 9, 0, 0}), -1);
    EXPECT_EQ(c.keys().size(), 2u);
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
}

TEST(CurveTest, BuildersMakeTheCommonShapes) {
    const AnimationCurve ramp = AnimationCurve::linear(0, 0, 1, 1);
    const AnimationCurve wide = AnimationCurve::linear(2, 10, 6, 2);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    const AnimationCurve flat = AnimationCurve::constant(0, 1, 0.7f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(ramp.evaluate(t), t, 1e-6f) << t;
        // Maps t from 0 through 1 onto the times 2 through 6, while the value falls from 10 to 2.
        EXPECT_NEAR(wide.evaluate(2 + 4 * t), 10 - 8 * t, 1e-5f) << t;
        // This is the Hermite spline from 0 to 1 with both tangents 0, reduced to one polynomial.
        EXPECT_NEAR(ease.evaluate(t), t * t * (3 - 2 * t), 1e-6f) << t;
        EXPECT_EQ(flat.evaluate(t), 0.7f) << t;
    }
    // The ease starts and ends flat.
    EXPECT_LT(ease.evaluate(0.01f), 0.001f);
    EXPECT_GT(ease.evaluate(0.99f), 0.999f);
}

TEST(CurveJsonTest, ReadsKeysWithAndWithoutTangents) {
    // The keys are listed out of order, so reading must sort them. The key with two numbers gets 0
    // for both tangents.
    const auto curve = nlohmann::json::parse("[[1, 2, 3, 4], [0, 5]]").get<AnimationCurve>();
    ASSERT_EQ(curve.keys().size(), 2u);
    const Keyframe& first = curve.keys()[0];
    const Keyframe& second = curve.keys()[1];
    EXPECT_EQ(first.time, 0.0f);
    EXPECT_EQ(first.value, 5.0f);
    EXPECT_EQ(first.inTangent, 0.0f);
    EXPECT_EQ(first.outTangent, 0.0f);
    EXPECT_EQ(second.time, 1.0f);
    EXPECT_EQ(second.value, 2.0f);
    EXPECT_EQ(second.inTangent, 3.0f);
    EXPECT_EQ(second.outTangent, 4.0f);
}

TEST(CurveJsonTest, WritesWhatItReads) {
    const AnimationCurve c = bumpy();
    const auto back = nlohmann::json(c).get<AnimationCurve>();
    for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 1.1f, 2.0f, 3.0f}) {
        // Exact equality holds because every float fits a JSON double without loss.
        EXPECT_EQ(back.evaluate(t), c.evaluate(t)) << t;
    }
}

TEST(CurveJsonTest, RejectsMalformedCurves) {
    // A key must be an array of two or four numbers, so one or three are refused, as are a string
    // and a bare number. 1e39 and 1e40 fit a double but not a float. The texts are valid JSON, so
    // the exception comes from the conversion and not from the parser.
    const char* bad[] = {
        "{}", "[[0]]", "[[0, 1, 2]]", R"([[0, "1"]])", "[[0, 1e39]]", "[[0, 1, 0, 1e40]]", "[5]"};
    for (const char* text : bad) {
        EXPECT_THROW(nlohmann::json::parse(text).get<AnimationCurve>(), nlohmann::json::exception)
            << text;
    }
}

}  // namespace
}  // namespace rf
