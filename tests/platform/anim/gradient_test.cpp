/*
 * Checks a gradient that keeps colour keys and alpha keys in two separate lists, each blended
 * linearly on its own and combined when evaluated. The tests compare evaluated colours at chosen
 * times, then go through JSON in both directions. In code a key is written value first and time
 * second, while JSON puts the time first, so the two forms are easily mixed up.
 */
#include "platform/anim/gradient.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace rf {
namespace {

void expectColor(const Color& actual, const Color& expected, float at) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << at;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << at;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << at;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << at;
}

// A load tint: white while light, amber halfway, red when full; fading in, opaque from 0.4.
Gradient loadTint() {
    return Gradient({{Color(1, 1, 1), 0.0f}, {Color(1, 0.6f, 0), 0.5f}, {Color(1, 0, 0), 1.0f}},
                    {{0.2f, 0.0f}, {1.0f, 0.4f}});
}

TEST(GradientTest, BlendsColourAndAlphaLinearlyBetweenTheirOwnKeys) {
    const Gradient g = loadTint();
    struct Case {
        float t;
        Color expected;
    };
    // At 0.2 the colour is 0.4 of the way to amber, so green is 1 - 0.4 * 0.4 = 0.84, while alpha
    // is halfway from 0.2 to 1, giving 0.6.
    const Case cases[] = {
        {0.0f, {1, 1, 1, 0.2f}}, {0.2f, {1, 0.84f, 0.6f, 0.6f}}, {0.25f, {1, 0.8f, 0.5f, 0.7f}},
        {0.5f, {1, 0.6f, 0, 1}}, {0.75f, {1, 0.3f, 0, 1}},       {1.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) expectColor(g.evaluate(c.t), c.expected, c.t);
}

TEST(GradientTest, HoldsTheEndKeysOutsideThem) {
    const Gradient g({{Color(0, 0, 1), 0.3f}, {Color(0, 1, 0), 0.6f}},
                     {{0.5f, 0.2f}, {0.1f, 0.9f}});
    // Each time lies before both first keys, at 0.3 for colour and 0.2 for alpha. Times outside 0
    // to 1 are accepted too.
    for (float t : {-1.0f, 0.0f, 0.1f}) expectColor(g.evaluate(t), {0, 0, 1, 0.5f}, t);
    for (float t : {0.95f, 1.0f, 3.0f}) expectColor(g.evaluate(t), {0, 1, 0, 0.1f}, t);
}

TEST(GradientTest, WithoutKeysItIsOpaqueWhite) {
    expectColor(Gradient().evaluate(0.5f), Color::white(), 0.5f);
    // The 0.3 alpha inside a colour key is ignored; with no alpha keys the result is opaque.
    const Gradient colourOnly({{Color(0, 0, 0, 0.3f), 0.0f}}, {});
    expectColor(colourOnly.evaluate(0.5f), {0, 0, 0, 1}, 0.5f);
}

TEST(GradientTest, KeyTimesAreHeldToTheUnitSpanAndSorted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1.5 becomes 1, -0.5 becomes 0 and the NaN key is dropped, leaving two keys in swapped order.
    const Gradient g({{Color(1, 0, 0), 1.5f}, {Color(0, 0, 1), -0.5f}, {Color(0, 1, 0), nan}}, {});
    ASSERT_EQ(g.colorKeys().size(), 2u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.0f);
    EXPECT_EQ(g.colorKeys()[1].time, 1.0f);
    expectColor(g.evaluate(0.5f), {0.5f, 0, 0.5f, 1}, 0.5f);
}

TEST(GradientTest, TwoColoursRunsFromOneToTheOther) {
    // Unlike plain colour keys, the alpha of both colours counts here: a quarter of the way from 0
    // to 1 is 0.25.
    const Gradient g = Gradient::twoColors(Color(0, 0, 0, 0), Color(1, 0.5f, 0.2f, 1));
    expectColor(g.evaluate(0.25f), {0.25f, 0.125f, 0.05f, 0.25f}, 0.25f);
}

TEST(GradientJsonTest, ReadsColourAndAlphaKeys) {
    const auto g = nlohmann::json::parse(R"({"colors": [[0, "#FFFFFF"], [1, [1, 0, 0]]],
                                              "alphas": [[0.5, 0.25]]})")
                       .get<Gradient>();
    expectColor(g.evaluate(0.5f), {1, 0.5f, 0.5f, 0.25f}, 0.5f);
    const auto colourOnly =
        nlohmann::json::parse(R"({"colors": [[0, "#000000"]]})").get<Gradient>();
    expectColor(colourOnly.evaluate(0.7f), {0, 0, 0, 1}, 0.7f);
}

TEST(GradientJsonTest, WritesWhatItReads) {
    const Gradient g = loadTint();
    const auto back = nlohmann::json(g).get<Gradient>();
    // Compares what both gradients evaluate to, so the written form may differ as long as the
    // colours agree.
    for (float t : {0.0f, 0.2f, 0.45f, 0.8f, 1.0f}) expectColor(back.evaluate(t), g.evaluate(t), t);
}

TEST(GradientJsonTest, RejectsMalformedGradients) {
    // Each text is valid JSON, so the conversion has to reject it. The fourth has time and colour
    // swapped, and 1e39 fits a double but exceeds the range of a float.
    const char* bad[] = {
        "[]",
        R"({"colors": {}})",
        R"({"colors": [[0]]})",
        R"({"colors": [["#FFFFFF", 0]]})",
        R"({"colors": [[0, "white"]]})",
        R"({"alphas": [[0, "1"]]})",
        R"({"alphas": [[1e39, 1]]})",
    };
    for (const char* text : bad) {
        EXPECT_THROW(nlohmann::json::parse(text).get<Gradient>(), nlohmann::json::exception)
            << text;
    }
}

}  // namespace
}  // namespace rf
