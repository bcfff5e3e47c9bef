#include "player/stick_axes.h"

#include <gtest/gtest.h>

#include <vector>

namespace rf {
namespace {

// A 1000 by 2000 screen: a quarter is 250 pixels across and 500 up.
constexpr int kW = 1000;
constexpr int kH = 2000;

struct Step {
    TouchPhase phase;
    Vec2 delta;
};

struct AxesCase {
    const char* name;
    std::vector<Step> steps;
    float h, v;
};

TEST(StickAxes, DragDeflectsRestingKeepsAndTheEndsReset) {
    using P = TouchPhase;
    const std::vector<AxesCase> cases = {
        {"down", {{P::Began, {0, 0}}}, 0, 0},
        {"half right, a quarter up", {{P::Began, {}}, {P::Moved, {125, 125}}}, 0.5f, 0.25f},
        {"held still keeps it",
         {{P::Began, {}}, {P::Moved, {125, -250}}, {P::Stationary, {}}, {P::Stationary, {}}},
         0.5f,
         -0.5f},
        {"past a quarter is full",
         {{P::Began, {}}, {P::Moved, {400, 0}}, {P::Moved, {100, 0}}},
         1.0f,
         0.0f},
        {"back from the clamp at once",
         {{P::Began, {}}, {P::Moved, {600, 0}}, {P::Moved, {-125, 0}}},
         0.5f,
         0.0f},
        {"full down and left", {{P::Began, {}}, {P::Moved, {-9000, -9000}}}, -1.0f, -1.0f},
        {"lifting resets", {{P::Began, {}}, {P::Moved, {125, 125}}, {P::Ended, {10, 10}}}, 0, 0},
        {"canceling resets", {{P::Began, {}}, {P::Moved, {125, 125}}, {P::Canceled, {}}}, 0, 0},
        {"a new touch resets", {{P::Began, {}}, {P::Moved, {125, 125}}, {P::Began, {}}}, 0, 0},
    };
    for (const AxesCase& c : cases) {
        float h = 0.3f, v = -0.3f;
        for (const Step& s : c.steps) {
            Touch t;
            t.phase = s.phase;
            t.deltaPosition = s.delta;
            updateStickAxes(h, v, &t, kW, kH);
        }
        EXPECT_FLOAT_EQ(h, c.h) << c.name;
        EXPECT_FLOAT_EQ(v, c.v) << c.name;
    }
}

// Float sums seldom come back to exactly 0: on a 960 pixel tall screen, full up and then three
// drags of 80 pixels down sum to -9e-8. The stick reads that as rest, so the tray's sway returns
// and the miner counts as standing still.
TEST(StickAxes, ASumWithinRoundingOfZeroIsZero) {
    float h = 0, v = 0;
    Touch t;
    t.phase = TouchPhase::Moved;
    t.deltaPosition = {0, 300};
    updateStickAxes(h, v, &t, 540, 960);
    ASSERT_EQ(v, 1.0f);
    t.deltaPosition = {0, -80};
    for (int i = 0; i < 3; ++i) updateStickAxes(h, v, &t, 540, 960);
    EXPECT_EQ(v, 0.0f);
    t.deltaPosition = {1, -1};
    updateStickAxes(h, v, &t, 540, 960);
    EXPECT_GT(h, 0.0f) << "a one pixel drag is no rounding";
    EXPECT_LT(v, 0.0f);
}

TEST(StickAxes, NoTouchKeepsTheAxes) {
    float h = 0.4f, v = -0.7f;
    updateStickAxes(h, v, nullptr, kW, kH);
    EXPECT_FLOAT_EQ(h, 0.4f);
    EXPECT_FLOAT_EQ(v, -0.7f);
}

TEST(StickAxes, QuarterIsAWholeNumberOfPixels) {
    // 1003 / 4 is 250 in whole pixels, so 125 pixels are exactly half.
    float h = 0, v = 0;
    Touch t;
    t.phase = TouchPhase::Moved;
    t.deltaPosition = {125, 0};
    updateStickAxes(h, v, &t, 1003, kH);
    EXPECT_FLOAT_EQ(h, 0.5f);
}

TEST(StickAxes, ATinyScreenDoesNotDivideByZero) {
    float h = 0, v = 0;
    Touch t;
    t.phase = TouchPhase::Moved;
    t.deltaPosition = {0.5f, -0.25f};
    updateStickAxes(h, v, &t, 3, 2);
    EXPECT_FLOAT_EQ(h, 0.5f);
    EXPECT_FLOAT_EQ(v, -0.25f);
}

}  // namespace
}  // namespace rf
