// The scene scale follows a simulated renderer whose frame time depends on the scale it is
// given, window after window: no clock is involved.
#include "platform/render/adaptive_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace rf {
namespace {

using CostModel = std::function<double(float scale, int frame)>;

// Runs `windows` windows of frames through the scale and returns the scale after each window.
std::vector<float> simulate(AdaptiveSceneScale& adaptive, const CostModel& cost, int windows,
                            int& frame) {
    std::vector<float> trace;
    for (int w = 0; w < windows; ++w) {
        for (int i = 0; i < adaptive.settings().windowFrames; ++i, ++frame)
            adaptive.addFrame(cost(adaptive.scale(), frame));
        trace.push_back(adaptive.scale());
    }
    return trace;
}

std::vector<float> simulate(AdaptiveSceneScale& adaptive, const CostModel& cost, int windows) {
    int frame = 0;
    return simulate(adaptive, cost, windows, frame);
}

// A software renderer: a fixed part plus a part that follows the pixel count.
CostModel pixelBound(double fixedMs, double fullScaleMs) {
    return [=](float s, int) { return fixedMs + fullScaleMs * double(s) * double(s); };
}

int changesIn(const std::vector<float>& trace) {
    int n = 0;
    for (std::size_t i = 1; i < trace.size(); ++i) n += trace[i] != trace[i - 1];
    return n;
}

TEST(AdaptiveSceneScale, SettlesOnTheLargestScaleThatFits) {
    struct Case {
        const char* name;
        double fixedMs, fullScaleMs;
        float settled;
    };
    const Case cases[] = {
        {"fast renderer keeps full scale", 2.0, 6.0, 1.0f},
        {"a little over steps once", 2.0, 12.0, 0.9f},     // 1.0: 14, 0.9: 11.7
        {"further over steps twice", 2.0, 16.0, 0.8f},     // 0.9: 14.96, 0.8: 12.24
        {"hopeless stops at the floor", 6.0, 30.0, 0.7f},  // 0.7: 20.7, still over
    };
    for (const Case& c : cases) {
        AdaptiveSceneScale adaptive;
        const std::vector<float> trace =
            simulate(adaptive, pixelBound(c.fixedMs, c.fullScaleMs), 400);
        EXPECT_FLOAT_EQ(trace.back(), c.settled) << c.name;
        EXPECT_GE(adaptive.scale(), adaptive.settings().floor) << c.name;
        // Settled means it stays there: over the last half at most a handful of trials.
        const std::vector<float> tail(trace.begin() + 200, trace.end());
        EXPECT_LE(changesIn(tail), 4) << c.name;
        int away = 0;
        for (float s : tail) away += s != c.settled;
        EXPECT_LE(away, 6) << c.name;
    }
}

TEST(AdaptiveSceneScale, AnUpscaleThatCostsMoreThanItSavesKeepsFullScale) {
    // A software renderer: every scale below 1 pays 7 ms for the upscale, so full scale (14 ms)
    // is over the target but cheaper than 0.9 (18.7), 0.8 (16.7) and 0.7 (14.9).
    const CostModel upscaled = [](float s, int) {
        return 2.0 + 12.0 * double(s) * double(s) + (s < 1.0f ? 7.0 : 0.0);
    };
    AdaptiveSceneScale adaptive;
    const std::vector<float> trace = simulate(adaptive, upscaled, 600);
    int atFull = 0;
    for (std::size_t i = 300; i < trace.size(); ++i) atFull += trace[i] == 1.0f;
    EXPECT_GE(atFull, 270) << "of the last 300 windows";
    EXPECT_LE(changesIn(trace), 40);
}

TEST(AdaptiveSceneScale, ABusyMachineKeepsFullScaleWhereScalingDownSavesLittle) {
    // A software renderer on a shared machine: the upscale makes 0.9 and 0.8 dearer than full
    // scale and 0.7 about as dear, and every seventh window the other jobs slow it by a tenth,
    // which takes full scale over the target.
    const auto busy = [](double fullMs, double at07Ms) -> CostModel {
        return [=](float s, int frame) {
            const double base = s > 0.95f ? fullMs : s > 0.85f ? 15.5 : s > 0.75f ? 14.0 : at07Ms;
            const bool slow = (frame / 30) % 7 == 3;
            return base * (slow ? 1.1 : 1.0) + 0.3 * double(frame % 3);
        };
    };
    struct Case {
        const char* name;
        double fullMs, at07Ms;
        float settled;
    };
    const Case cases[] = {
        {"0.7 costs the same", 12.4, 12.3, 1.0f},
        {"0.7 costs a little less", 12.4, 11.4, 1.0f},
        {"0.7 saves a good share", 13.6, 9.0, 0.7f},
    };
    for (const Case& c : cases) {
        AdaptiveSceneScale adaptive;
        const std::vector<float> trace = simulate(adaptive, busy(c.fullMs, c.at07Ms), 600);
        int settled = 0;
        for (std::size_t i = 300; i < trace.size(); ++i) settled += trace[i] == c.settled;
        EXPECT_GE(settled, 280) << c.name << ": of the last 300 windows";
        EXPECT_LE(changesIn(trace), 40) << c.name;
    }
}

TEST(AdaptiveSceneScale, AHeavyStretchWhereEveryScaleCostsTheSameEndsAtFullScale) {
    // The same costs as a software renderer's (the upscale eats what 0.7 saves), and a stretch
    // of the game that is heavier at every scale, then one that is lighter: what full scale
    // cost in the heavy stretch is no reason to stay lower in the light one.
    const CostModel stretches = [](float s, int frame) {
        const int window = frame / 30;
        const double load = window < 10 ? 1.0 : window < 20 ? 1.15 : 0.85;
        const double base = s > 0.95f ? 12.0 : s > 0.85f ? 13.0 : s > 0.75f ? 12.4 : 12.0;
        return base * load + 0.3 * double(frame % 3);
    };
    AdaptiveSceneScale adaptive;
    const std::vector<float> trace = simulate(adaptive, stretches, 80);
    int atFull = 0;
    for (std::size_t i = 16; i < trace.size(); ++i) atFull += trace[i] == 1.0f;
    EXPECT_GE(atFull, 60) << "of the last 64 windows";
}

TEST(AdaptiveSceneScale, ATrialStepUpThatFailsIsTriedLessAndLessOften) {
    // Between two levels with no room shown by the times, every trial above fails.
    AdaptiveSceneScale adaptive;
    const std::vector<float> trace = simulate(adaptive, pixelBound(2.0, 16.0), 1000);
    std::vector<int> trialsAt;
    for (std::size_t i = 1; i < trace.size(); ++i)
        if (trace[i] > trace[i - 1]) trialsAt.push_back(int(i));
    ASSERT_GE(trialsAt.size(), 3u);
    for (std::size_t i = 2; i < trialsAt.size(); ++i) {
        const int gap = trialsAt[i] - trialsAt[i - 1], before = trialsAt[i - 1] - trialsAt[i - 2];
        EXPECT_GE(gap, std::min(before * 2 - 2, adaptive.settings().maxBackoffWindows))
            << "trial " << i;
    }
    EXPECT_LE(changesIn(trace), 20);
}

TEST(AdaptiveSceneScale, HitchesDoNotMoveTheScale) {
    AdaptiveSceneScale adaptive;
    // A 200 ms frame every 40 frames (a level load, a save) in an otherwise quick game.
    const CostModel hitchy = [](float, int frame) { return frame % 40 == 0 ? 200.0 : 8.0; };
    const std::vector<float> trace = simulate(adaptive, hitchy, 100);
    EXPECT_EQ(adaptive.changes(), 0);
    EXPECT_FLOAT_EQ(trace.back(), 1.0f);
}

TEST(AdaptiveSceneScale, ClimbsBackWhenTheMachineGetsFaster) {
    AdaptiveSceneScale adaptive;
    int frame = 0;
    simulate(adaptive, pixelBound(6.0, 30.0), 20, frame);
    ASSERT_FLOAT_EQ(adaptive.scale(), adaptive.settings().floor);
    // The other load goes away: measured room steps up without waiting for trials.
    const std::vector<float> trace = simulate(adaptive, pixelBound(1.0, 5.0), 12, frame);
    EXPECT_FLOAT_EQ(trace.back(), 1.0f);
}

TEST(AdaptiveSceneScale, VsyncPacedFramesStepDownOnlyForMissedRefreshes) {
    // A frame that takes longer than a refresh waits for the next one.
    const auto paced = [](double fixedMs, double fullMs) -> CostModel {
        return [=](float s, int) {
            const double work = fixedMs + fullMs * double(s) * double(s);
            return std::ceil(work / 16.667) * 16.667;
        };
    };
    {
        AdaptiveSceneScale adaptive(vsyncPacedSettings());
        simulate(adaptive, paced(2.0, 12.0), 200);  // 14 ms of work: every refresh made
        EXPECT_EQ(adaptive.changes(), 0);
    }
    {
        AdaptiveSceneScale adaptive(vsyncPacedSettings());
        // 19.3 ms at full scale misses every refresh, 0.9 (15.6 ms) makes them.
        const std::vector<float> trace = simulate(adaptive, paced(3.0, 16.3), 600);
        EXPECT_FLOAT_EQ(trace.back(), 0.9f);
        EXPECT_LE(changesIn(trace), 16);
    }
}

TEST(AdaptiveSceneScale, FloorAndStepShapeTheLevels) {
    AdaptiveScaleSettings s;
    s.floor = 0.5f;
    s.step = 0.25f;
    AdaptiveSceneScale adaptive(s);
    const std::vector<float> trace = simulate(adaptive, pixelBound(10.0, 40.0), 10);
    EXPECT_FLOAT_EQ(trace[0], 0.75f);
    EXPECT_FLOAT_EQ(trace[1], 0.5f);
    EXPECT_FLOAT_EQ(trace.back(), 0.5f);
}

}  // namespace
}  // namespace rf
