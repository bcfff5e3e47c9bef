// The first-fit search of the wall generation against the walk over every free cell that it
// replaces, on a whole fill of a grid with a fixed mix of block sizes.
#include <benchmark/benchmark.h>

#include <optional>

#include "wall/anchor_search.h"
#include "wall/wall_cells.h"

namespace rf {
namespace {

constexpr std::pair<int, int> kSizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 1}, {2, 1}};

std::optional<CellKey> fullWalk(const WallCells& cells, int w, int h) {
    for (const CellKey& c : cells.freeCells())
        if (AnchorSearch::fits(cells, c, w, h)) return c;
    return std::nullopt;
}

template <bool kFast>
void fill(benchmark::State& state) {
    const int rows = int(state.range(0));
    const int cols = int(state.range(1));
    for (auto _ : state) {
        WallCells cells;
        cells.reset(rows, cols);
        AnchorSearch search;
        std::size_t i = 0;
        while (cells.freeCount() > 0) {
            auto [w, h] = kSizes[i++ % std::size(kSizes)];
            if (cells.freeCount() < 8) w = h = 1;
            const auto at = kFast ? search.find(cells, w, h) : fullWalk(cells, w, h);
            if (!at) continue;
            for (int dy = 0; dy < h; ++dy)
                for (int dx = 0; dx < w; ++dx) cells.setStatus(at->x + dx, at->y + dy, false);
        }
        benchmark::DoNotOptimize(cells.freeCount());
    }
    state.counters["cells"] = double(rows * cols);
}

void BM_FirstFitSearch(benchmark::State& state) {
    fill<true>(state);
}
void BM_FirstFitFullWalk(benchmark::State& state) {
    fill<false>(state);
}

BENCHMARK(BM_FirstFitSearch)->Args({8, 14})->Args({16, 28})->Args({32, 56})->Args({64, 128});
BENCHMARK(BM_FirstFitFullWalk)->Args({8, 14})->Args({16, 28})->Args({32, 56})->Args({64, 128});

}  // namespace
}  // namespace rf
