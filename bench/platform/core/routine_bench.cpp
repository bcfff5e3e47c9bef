// Advancing many waiting routines for one frame.
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace rf {
namespace {

struct Owner : ComponentImpl<Owner, Behaviour> {};

Routine waitForever(int& resumed) {
    for (;;) {
        co_await wait::nextFrame();
        ++resumed;
    }
}

Routine waitLong() {
    co_await wait::seconds(1e9);
}

void setUp(benchmark::State& state, bool resumeEachFrame) {
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
    Engine::get().registerScene(1, "bench",
                                [](Scene& s) { s.createObject("o").addComponent<Owner>(); });
    Engine::get().loadScene(1);
    Owner* owner = Engine::get().activeScene()->findComponent<Owner>();
    static int resumed = 0;
    for (int i = 0; i < state.range(0); ++i)
        owner->startRoutine(resumeEachFrame ? waitForever(resumed) : waitLong());
}

// Every routine resumes each frame: the cost of the coroutine switch itself.
void BM_RoutinesResumingEachFrame(benchmark::State& state) {
    setUp(state, true);
    double now = 0;
    for (auto _ : state) RoutineScheduler::get().resumeFrame(now += 1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
}
BENCHMARK(BM_RoutinesResumingEachFrame)->Arg(10000);

// Every routine waits for seconds that have not passed: the cost of checking them.
void BM_RoutinesWaitingForSeconds(benchmark::State& state) {
    setUp(state, false);
    double now = 0;
    for (auto _ : state) RoutineScheduler::get().resumeFrame(now += 1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
}
BENCHMARK(BM_RoutinesWaitingForSeconds)->Arg(10000);

}  // namespace
}  // namespace rf
