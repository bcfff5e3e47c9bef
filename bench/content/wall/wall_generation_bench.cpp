// A fresh wall generated in a level scene from the shipped templates, at growing grid sizes.
// The attempts per pass grow with the number of cells, as they do between the shipped levels;
// the number of charges stays fixed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "content/wall/add_wall.h"
#include "persistence/save_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wall/enviorment_manager.h"

namespace rf::content {
namespace {

WallLevelData gridOf(int rows, int cols) {
    WallLevelData d;
    d.rows = rows;
    d.cols = cols;
    d.startPoint = Vec3(0.0f, 0.5f, 0.0f);
    d.rocksCount = rows * cols / 2;
    d.dynamiteCount = 2;
    d.rocks = {{1, 1, 5.0f}, {2, 1, 3.0f}, {1, 2, 3.0f}, {2, 2, 2.0f}};
    d.additionalRocks = {{1, 1, 3.0f}, {2, 1, 1.0f}, {1, 2, 1.0f}};
    d.charges = {0, 1, 2};
    d.difficultyChances = {30, 25, 20, 15, 10, 0, 0};
    return d;
}

void BM_FreshWall(benchmark::State& state) {
    log::setEchoToStderr(false);
    std::string folder = "/tmp/rf_wall_bench_XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setDataFolder(folder);
    const WallLevelData data = gridOf(int(state.range(0)), int(state.range(1)));
    Engine::get().registerScene(1, "bench", [&data](Scene& s) {
        s.createObject("save").addComponent<SaveManager>();
        addWall(s, data);
    });
    std::size_t blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::get().shutdown();
        std::filesystem::remove(folder + "/save_data.data");
        Random::seedGlobal(7);
        state.ResumeTiming();
        Engine::get().loadScene(1);
        blocks = EnviormentManager::instance->InstantiatedRocks.size();
    }
    Engine::get().shutdown();
    std::filesystem::remove_all(folder);
    state.counters["cells"] = double(state.range(0) * state.range(1));
    state.counters["blocks"] = double(blocks);
}
BENCHMARK(BM_FreshWall)
    ->Args({8, 14})
    ->Args({16, 28})
    ->Args({32, 56})
    ->Args({64, 128})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::content
