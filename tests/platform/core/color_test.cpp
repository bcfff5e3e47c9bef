/*
 * Checks colour arithmetic: reading hex values, blending, converting between RGB and HSV, and the
 * JSON forms. One table of known colours is run through the HSV conversion in both directions, and
 * a grid of colours is sent there and back. Channels above 1 are legal here, and several cases
 * make sure they survive.
 */
#include "platform/core/color.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/color_json.h"

namespace rf {
namespace {

// Far below one step of an 8-bit channel, 1/255 or about 0.004, so a value off by one step fails.
constexpr float kEps = 1e-5f;

void expectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, kEps) << what;
    EXPECT_NEAR(actual.g, expected.g, kEps) << what;
    EXPECT_NEAR(actual.b, expected.b, kEps) << what;
    EXPECT_NEAR(actual.a, expected.a, kEps) << what;
}

TEST(ColorTest, HexReadsRedGreenBlueFromHighToLowByte) {
    expectColor(Color::hex(0xFF8000), {1, 128 / 255.0f, 0, 1}, "orange");
    expectColor(Color::hex(0x0000FF, 0.5f), {0, 0, 1, 0.5f}, "blue, half alpha");
    expectColor(Color::hex(0x123456), {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}, "mixed");
}

TEST(ColorTest, LerpClampsItsFactorAndLerpUnclampedDoesNot) {
    // Each channel moves differently, so mixed-up channels show: at 0.25 green is 0.5 + 0.25 * 0.5
    // = 0.625 while blue falls to 0.75.
    const Color a(0, 0.5f, 1, 0);
    const Color b(1, 1, 0, 1);
    expectColor(lerp(a, b, 0.25f), {0.25f, 0.625f, 0.75f, 0.25f}, "inside");
    expectColor(lerp(a, b, -1), a, "below");
    expectColor(lerp(a, b, 2), b, "above");
    expectColor(lerpUnclamped(a, b, 2), {2, 1.5f, -1, 2}, "unclamped above");
    expectColor(lerpUnclamped(a, b, -1), {-1, 0, 2, -1}, "unclamped below");
}

// Hue is a fraction of a full turn, and v is the largest channel, so it may pass 1. Colours
// without a hue, greys and black, are expected to give h = 0 and s = 0.
struct HsvCase {
    const char* name;
    Color rgb;
    float h, s, v;
};

// Dark rose covers a negative hue: the channels span 0.4 - 0.1 = 0.3, so s = 0.3 / 0.4 = 0.75 and
// the hue is (0.1 - 0.2) / 0.3 / 6 = -1/18, wrapped to 17/18.
const HsvCase kKnown[] = {
    {"red", {1, 0, 0}, 0, 1, 1},
    {"yellow", {1, 1, 0}, 1 / 6.0f, 1, 1},
    {"green", {0, 1, 0}, 1 / 3.0f, 1, 1},
    {"cyan", {0, 1, 1}, 0.5f, 1, 1},
    {"blue", {0, 0, 1}, 2 / 3.0f, 1, 1},
    {"magenta", {1, 0, 1}, 5 / 6.0f, 1, 1},
    {"grey", {0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
    {"black", {0, 0, 0}, 0, 0, 0},
    {"white", {1, 1, 1}, 0, 0, 1},
    {"dark rose", {0.4f, 0.1f, 0.2f}, (1 - 1 / 18.0f), 0.75f, 0.4f},
    {"bright orange", {2, 1, 0}, 1 / 12.0f, 1, 2},
};

TEST(ColorTest, RgbToHsvGivesKnownValues) {
    for (const HsvCase& c : kKnown) {
        // No expected value is negative, so an output left unwritten fails.
        float h = -1, s = -1, v = -1;
        rgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, kEps) << c.name;
        EXPECT_NEAR(s, c.s, kEps) << c.name;
        EXPECT_NEAR(v, c.v, kEps) << c.name;
    }
}

TEST(ColorTest, HsvToRgbGivesKnownValues) {
    for (const HsvCase& c : kKnown) expectColor(hsvToRgb(c.h, c.s, c.v), c.rgb, c.name);
}

TEST(ColorTest, HsvRoundTripKeepsColours) {
    // 0.125 is exact in binary, so the loops reach 1.0 exactly and cover nine values a channel.
    for (float r = 0; r <= 1.0f; r += 0.125f) {
        for (float g = 0; g <= 1.0f; g += 0.125f) {
            for (float b = 0; b <= 1.0f; b += 0.125f) {
                float h, s, v;
                rgbToHsv({r, g, b}, h, s, v);
                ASSERT_GE(h, 0.0f);
                // The range is half open: red must come out as 0, not as 1.
                ASSERT_LT(h, 1.0f);
                const Color back = hsvToRgb(h, s, v);
                ASSERT_NEAR(back.r, r, kEps) << r << " " << g << " " << b;
                ASSERT_NEAR(back.g, g, kEps) << r << " " << g << " " << b;
                ASSERT_NEAR(back.b, b, kEps) << r << " " << g << " " << b;
            }
        }
    }
}

TEST(ColorTest, ChangingTheValueScalesTheColourPastOne) {
    // How blocks are darkened and flashed: read HSV, set a new value, write back.
    const Color block(0.2f, 0.4f, 0.8f);
    float h, s, v;
    rgbToHsv(block, h, s, v);
    expectColor(hsvToRgb(h, s, 1.2f), {0.3f, 0.6f, 1.2f, 1}, "brighter than 1 kept");
    expectColor(hsvToRgb(h, s, 0.4f), {0.1f, 0.2f, 0.4f, 1}, "darker");
    // The clamp acts on the finished channels: only blue is cut. Clamping the value to 1 first
    // would give 0.25, 0.5, 1 instead.
    expectColor(hsvToRgb(h, s, 1.2f, false), {0.3f, 0.6f, 1.0f, 1}, "clamped without hdr");
}

TEST(ColorTest, HueWrapsAroundAndSaturationIsHeldToItsRange) {
    expectColor(hsvToRgb(1.0f, 1, 1), {1, 0, 0, 1}, "hue 1 is red");
    // -1/3 wraps to 2/3, the hue of blue in the table above.
    expectColor(hsvToRgb(-1 / 3.0f, 1, 1), {0, 0, 1, 1}, "hue -1/3 is blue");
    expectColor(hsvToRgb(1 + 1 / 3.0f, 1, 1), {0, 1, 0, 1}, "hue 4/3 is green");
    expectColor(hsvToRgb(0, 2, 1), {1, 0, 0, 1}, "saturation above 1");
    expectColor(hsvToRgb(0, -1, 0.5f), {0.5f, 0.5f, 0.5f, 1}, "saturation below 0");
}

TEST(ColorJsonTest, ReadsHexStringsAndArrays) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},
        {R"("#ff800040")", {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"[0.2, 0.4, 0.6]", {0.2f, 0.4f, 0.6f, 1}},
        {"[1.5, 0, 0, 0.5]", {1.5f, 0, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        expectColor(nlohmann::json::parse(c.text).get<Color>(), c.expected, c.text);
    }
}

TEST(ColorJsonTest, WritesWhatItReads) {
    // A hex string could not carry this colour, as it ends at 1.0 for red, so the written form has
    // to keep the floats.
    const Color c(1.25f, 0.5f, 0.125f, 0.75f);
    expectColor(nlohmann::json(c).get<Color>(), c, "round trip");
}

TEST(ColorJsonTest, RejectsMalformedColours) {
    // All of these are valid JSON, so the exception has to come from the colour conversion. 1e39
    // fits a double but not a float.
    const char* bad[] = {
        R"("FF8000")",    R"("#FF80")",
        R"("#GG8000")",   R"("#FF8000FF00")",
        "[1, 0]",         "[1, 0, 0, 1, 1]",
        R"([1, "0", 0])", "1",
        "[1e39, 0, 0]",   "{}",
        "null",
    };
    for (const char* text : bad) {
        EXPECT_THROW(nlohmann::json::parse(text).get<Color>(), nlohmann::json::exception) << text;
    }
}

}  // namespace
}  // namespace rf
