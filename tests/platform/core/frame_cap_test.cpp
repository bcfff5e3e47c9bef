/*
 * Feeds FrameCap made-up callback times in milliseconds and counts the frames it lets through, so
 * no test waits on a real clock.
 */
#include "platform/core/frame_cap.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

// Frames run over one second of callbacks `periodMs` apart, starting at `startMs`.
int framesInASecond(double periodMs, double startMs = 1000.0) {
    FrameCap cap;
    int frames = 0;
    // The small slack keeps rounding in the summed times from letting in one callback too many at
    // the end of the second.
    for (double t = startMs; t < startMs + 1000.0 - 1e-9; t += periodMs)
        if (cap.due(t)) ++frames;
    return frames;
}

TEST(FrameCapTest, FastScreensAreHeldToSixtyAndSlowOnesRunEveryCallback) {
    struct Case {
        double hz;
        int low, high;
    };
    // 90 Hz is the uneven case: two callbacks of three must run, as taking every second one would
    // give only 45.
    const Case cases[] = {{240.0, 59, 61}, {144.0, 59, 61}, {120.0, 59, 61},
                          {90.0, 59, 61},  {60.0, 60, 60},  {50.0, 50, 50}};
    for (const Case& c : cases) {
        const int frames = framesInASecond(1000.0 / c.hz);
        EXPECT_GE(frames, c.low) << c.hz << " Hz";
        EXPECT_LE(frames, c.high) << c.hz << " Hz";
    }
}

TEST(FrameCapTest, ASixtyHertzScreenThatJittersEarlyKeepsEveryFrame) {
    FrameCap cap;
    int frames = 0;
    for (int i = 0; i < 60; ++i) {
        // Gaps alternate between 3 ms short and 3 ms long.
        const double jitter = i % 2 ? -1.5 : 1.5;
        if (cap.due(i * FrameCap::kFramePeriodMs + jitter)) ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST(FrameCapTest, AfterAPauseTheLoopStartsAfreshWithoutABurst) {
    FrameCap cap;
    EXPECT_TRUE(cap.due(0.0));
    EXPECT_TRUE(cap.due(5000.0));
    EXPECT_FALSE(cap.due(5008.0)) << "no catching up on the frames the pause missed";
    EXPECT_TRUE(cap.due(5017.0));
}

}  // namespace
}  // namespace rf
