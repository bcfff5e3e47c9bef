/*
 * Times single evaluations of a keyframed curve and of a colour gradient. The sample time moves on
 * with each iteration and wraps, so the calls sweep the range instead of repeating one lookup.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/curve.h"
#include "platform/anim/gradient.h"

namespace rf {
namespace {

void BM_CurveEvaluate(benchmark::State& state) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < state.range(0); ++i) {
        keys.push_back({static_cast<float>(i), static_cast<float>(i % 3), 1.0f, -1.0f});
    }
    const AnimationCurve curve(keys);
    // The last key sits at range(0) - 1. With Arg(3) the keys end at 2, so samples between 2 and 3
    // fall past the last one.
    const float end = static_cast<float>(state.range(0));
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.evaluate(t));
        t += 0.37f;
        if (t > end) t -= end;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(3)->Arg(16);

void BM_GradientEvaluate(benchmark::State& state) {
    const Gradient g({{Color(1, 1, 1), 0.0f}, {Color(1, 0.6f, 0), 0.5f}, {Color(1, 0, 0), 1.0f}},
                     {{1.0f, 0.0f}, {1.0f, 1.0f}});
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.evaluate(t));
        t += 0.037f;
        if (t > 1) t -= 1;
    }
}
BENCHMARK(BM_GradientEvaluate);

}  // namespace
}  // namespace rf
