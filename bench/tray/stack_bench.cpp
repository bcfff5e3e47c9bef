#include <benchmark/benchmark.h>

#include "tray/tray_stack.h"

namespace rf {
namespace {

// The place of one gem on the tray, over a full load of 91 gems.
void BM_TrayPlaceFullLoad(benchmark::State& state) {
    for (auto _ : state) {
        TrayStack s;
        s.currentRadius = s.radius;
        for (int gem = 0; gem < 91; ++gem) benchmark::DoNotOptimize(s.place(0.3f, Vec3(0.0f)));
    }
    state.SetItemsProcessed(state.iterations() * 91);
}
BENCHMARK(BM_TrayPlaceFullLoad);

}  // namespace
}  // namespace rf
