// The cost of one frame of the tween engine with many live tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace rf {
namespace {

// Each object gets one endless Yoyo tween so that every tween stays live for the whole run.
enum class Mix { LocalPositions, EveryKind };

void startTween(Transform& t, int i, Mix mix, std::vector<float>& values) {
    const float d = 1.0f + float(i % 7) * 0.1f;
    Tween tw;
    switch (mix == Mix::LocalPositions ? 0 : i % 5) {
        case 0:
            tw = tween::moveLocal(t, Vec3(float(i), 1, 2), d);
            break;
        case 1:
            tw = tween::moveY(t, 3.0f, d);
            break;
        case 2:
            tw = tween::rotateLocal(t, Vec3(0, 170, 30), d);
            break;
        case 3:
            tw = tween::punchScale(t, Vec3(0.2f), d);
            break;
        default: {
            float* v = &values[std::size_t(i)];
            tw = tween::value<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, d);
            break;
        }
    }
    tw.setLoops(-1, LoopType::Yoyo).setEase(Ease::OutBack);
}

void advanceLiveTweens(benchmark::State& state, Mix mix) {
    const int count = int(state.range(0));
    TweenEngine& engine = TweenEngine::get();
    engine.killAll();
    engine.update(0);
    Scene scene("bench", 1, true);
    std::vector<float> values(std::size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) startTween(scene.createObject("o").transform(), i, mix, values);
    engine.update(1.0f / 60);  // past the start: start values are read
    for (auto _ : state) engine.update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    engine.killAll();
    engine.update(0);
}

void BM_LiveLocalPositionTweens(benchmark::State& state) {
    advanceLiveTweens(state, Mix::LocalPositions);
}
void BM_LiveTweensOfEveryKind(benchmark::State& state) {
    advanceLiveTweens(state, Mix::EveryKind);
}

BENCHMARK(BM_LiveLocalPositionTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveTweensOfEveryKind)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
