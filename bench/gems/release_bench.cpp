#include <benchmark/benchmark.h>

#include "gems/gem_release.h"
#include "platform/core/random.h"

namespace rf {
namespace {

// One rock's share turned into gems, with every kind in play.
void BM_ReleaseGems(benchmark::State& state) {
    const auto prices = makePriceTable();
    const auto share = std::int32_t(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(releaseGems(2, 2, share, 21, prices));
}
BENCHMARK(BM_ReleaseGems)->Arg(100)->Arg(5000)->Arg(200000);

// A level's rock choice and budget split: linear in the number of rocks.
void BM_ChooseAndSplit(benchmark::State& state) {
    const auto rocks = std::size_t(state.range(0));
    Random::seedGlobal(7);
    for (auto _ : state) {
        const auto chosen = chooseGemRocks(rocks, 80, 90);
        benchmark::DoNotOptimize(splitGemBudget(100000, chosen.size()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ChooseAndSplit)->RangeMultiplier(8)->Range(64, 8192)->Complexity();

}  // namespace
}  // namespace rf
