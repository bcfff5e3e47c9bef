/*
 * Checks the driver that turns a wanted stick deflection into finger presses, drags and lifts. Its
 * decision for a single frame is tested first, on given axes and finger states. Then a closed loop
 * sends its steps through touch input and the stick rule, and the resulting axes feed the next
 * decision. The loop keeps axes, finger and leftover time between frames, so a new target starts
 * from where the last one ended.
 */
#include "bot/stick_driver.h"

#include <gtest/gtest.h>

#include "platform/input/synthetic_finger.h"
#include "platform/input/touch_input.h"
#include "player/stick_axes.h"

namespace rf::bot {
namespace {

using Kind = FingerStep::Kind;

TEST(StickDriver, FullDeflectionIsAWholeQuarterOfTheScreen) {
    EXPECT_EQ(StickDriver(Vec2(540, 960)).fullDeflectionPixels(), Vec2(135, 240));
    // The quarter is cut to whole pixels, 543 / 4 = 135.75 to 135, and below it a tiny screen
    // still gets one pixel per axis.
    EXPECT_EQ(StickDriver(Vec2(543, 963)).fullDeflectionPixels(), Vec2(135, 240));
    EXPECT_EQ(StickDriver(Vec2(3, 2)).fullDeflectionPixels(), Vec2(1, 1));
}

TEST(StickDriver, StepsForOneFrame) {
    struct Case {
        const char* name;
        Vec2 wanted, current;
        FingerState finger;
        Kind kind;
        Vec2 at;
    };
    const Vec2 mid(270, 480);
    // A drag adds the missing deflection, in units of 135 by 240 pixels, to the finger's position.
    // From axis -1 to 1 that is 270 pixels, and 400 + 270 = 670 is past the 540 edge, hence the
    // lift.
    const Case cases[] = {
        {"a lifted finger comes down at the anchor", {1, 0}, {0, 0}, {false, {}}, Kind::Press, mid},
        {"drags by the missing deflection",
         {0.5f, -1},
         {0, 0},
         {true, mid},
         Kind::MoveTo,
         mid + Vec2(67.5f, -240)},
        {"corrects from the axes the game holds",
         {0.5f, 0},
         {0.2f, 0.1f},
         {true, mid},
         Kind::MoveTo,
         mid + Vec2(0.3f * 135, -0.1f * 240)},
        {"holds still when the stick is where wanted",
         {0.3f, 0.4f},
         {0.3f, 0.4f},
         {true, mid},
         Kind::Hold,
         mid},
        {"asks no more than full deflection",
         {3, 0},
         {0, 0},
         {true, mid},
         Kind::MoveTo,
         mid + Vec2(135, 0)},
        {"lifts rather than leave the screen",
         {1, 0},
         {-1, 0},
         {true, {400, 480}},
         Kind::Release,
         {400, 480}},
        {"lifts at the bottom edge too",
         {0, -1},
         {0, 0},
         {true, {270, 200}},
         Kind::Release,
         {270, 200}},
    };
    for (const Case& c : cases) {
        StickDriver driver(Vec2(540, 960));
        driver.setAnchor(mid);
        const FingerStep step = driver.steer(c.wanted, c.current, c.finger);
        EXPECT_EQ(step.kind, c.kind) << c.name;
        EXPECT_NEAR(step.at.x, c.at.x, 1e-3f) << c.name;
        EXPECT_NEAR(step.at.y, c.at.y, 1e-3f) << c.name;
    }
}

// The whole path a real game takes: the finger's events through TouchInput, the stick rule of
// the player's physics step, and frames of 1/60 s against steps of 1/50 s, so that some frames
// carry no step and their drag is never seen.
struct StickLoop {
    // Members are built in this order, and the finger needs the input to exist.
    TouchInput input;
    SyntheticFinger finger{input};
    StickDriver driver{Vec2(540, 960)};
    float h = 0, v = 0;
    double accumulator = 0;

    explicit StickLoop() { input.setScreenSize(540, 960); }

    void frame(Vec2 wanted) {
        const FingerStep step = driver.steer(wanted, {h, v}, {finger.isDown(), finger.position()});
        if (step.kind == Kind::Press) finger.press(step.at);
        if (step.kind == Kind::MoveTo) finger.moveTo(step.at);
        if (step.kind == Kind::Release) finger.release();
        input.beginFrame();
        // From an empty accumulator the first frame has only 0.0167 s and takes no step; the next
        // five take one each. The 1e-9 keeps rounding from denying the sixth frame its step at
        // exactly 0.02.
        for (accumulator += 1.0 / 60.0; accumulator >= 0.02 - 1e-9; accumulator -= 0.02)
            updateStickAxes(h, v, input.firstTouch(), 540, 960);
    }
};

TEST(StickDriver, TheGameSettlesOnTheWantedDeflection) {
    const Vec2 wanted[] = {{1, 0}, {-0.4f, 0.7f}, {0, -1}, {0.25f, 0.25f}, {-1, -1}};
    StickLoop loop;
    for (const Vec2& w : wanted) {
        for (int f = 0; f < 12; ++f) loop.frame(w);
        EXPECT_NEAR(loop.h, w.x, 1e-4f) << w.x << "," << w.y;
        EXPECT_NEAR(loop.v, w.y, 1e-4f) << w.x << "," << w.y;
        EXPECT_TRUE(loop.finger.isDown());
    }
}

TEST(StickDriver, ALongRunStaysOnTheScreenAndKeepsReachingEveryDeflection) {
    // Drags lost in frames without a physics step move the finger without moving the stick, so
    // the finger drifts from the anchor; the driver lifts and starts over before the edge.
    StickLoop loop;
    bool lifted = false;
    for (int round = 0; round < 40; ++round) {
        const Vec2 w = round % 2 ? Vec2(1, -1) : Vec2(-1, 1);
        // Nine frames are one and a half rounds of the six-frame step pattern, so every other
        // target change falls on a frame without a step and its first drag is lost.
        for (int f = 0; f < 9; ++f) {
            loop.frame(w);
            lifted = lifted || !loop.finger.isDown();
            const Vec2 p = loop.finger.position();
            ASSERT_GE(p.x, StickDriver::kEdgeMargin);
            ASSERT_LE(p.x, 540 - StickDriver::kEdgeMargin);
            ASSERT_GE(p.y, StickDriver::kEdgeMargin);
            ASSERT_LE(p.y, 960 - StickDriver::kEdgeMargin);
        }
        EXPECT_NEAR(loop.h, w.x, 1e-4f) << round;
        EXPECT_NEAR(loop.v, w.y, 1e-4f) << round;
    }
    // Without a lift along the way, the edge checks above would not have tested the restart.
    EXPECT_TRUE(lifted);
}

}  // namespace
}  // namespace rf::bot
