// One frame of input with a finger dragging: a few move events, then the frame's touch state.
#include <benchmark/benchmark.h>

#include "platform/input/touch_input.h"

namespace rf {
namespace {

void BM_DragFrame(benchmark::State& state) {
    TouchInput input;
    input.setScreenSize(720, 1280);
    input.feedPointer(1, PointerAction::Down, 100, 100);
    input.beginFrame();
    float x = 100;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) input.feedPointer(1, PointerAction::Move, x += 1, 100);
        input.beginFrame();
        benchmark::DoNotOptimize(input.firstTouch());
        if (x > 600) x = 100;
    }
}
BENCHMARK(BM_DragFrame);

}  // namespace
}  // namespace rf
