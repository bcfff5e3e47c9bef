/*
 * Times single draws from a random source: raw words, integers, floats and rotations, each from
 * its own generator with a fixed seed. The last case draws the same integer range through the
 * shared global source, so its distance from BM_RandomIntRange is the cost of sharing.
 */
#include <benchmark/benchmark.h>

#include "platform/core/random.h"

namespace rf {
namespace {

void BM_RandomNextU32(benchmark::State& state) {
    Random r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.nextU32());
}
BENCHMARK(BM_RandomNextU32);

void BM_RandomIntRange(benchmark::State& state) {
    Random r(2);
    for (auto _ : state) benchmark::DoNotOptimize(r.range(0, 37));
}
BENCHMARK(BM_RandomIntRange);

void BM_RandomFloatRange(benchmark::State& state) {
    Random r(3);
    for (auto _ : state) benchmark::DoNotOptimize(r.range(-0.2f, 0.5f));
}
BENCHMARK(BM_RandomFloatRange);

void BM_RandomRotation(benchmark::State& state) {
    Random r(4);
    for (auto _ : state) benchmark::DoNotOptimize(r.rotation());
}
BENCHMARK(BM_RandomRotation);

// Through the shared source, as game code draws.
void BM_SharedIntRange(benchmark::State& state) {
    // Seeding changes the global source for everything that draws from it later in the process.
    Random::seedGlobal(5);
    for (auto _ : state) benchmark::DoNotOptimize(random::range(0, 37));
}
BENCHMARK(BM_SharedIntRange);

}  // namespace
}  // namespace rf
