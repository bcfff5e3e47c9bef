/*
 * Turns percentages into consecutive half-open ranges over the sorted blocks, with s carrying the
 * next band's start.
 */
#include "wall/difficulty_bands.h"

namespace rf {

std::vector<DifficultyBand> difficultyBands(std::size_t count,
                                            std::span<const std::int32_t> percentages) {
    std::vector<DifficultyBand> bands;
    std::size_t s = 0;
    for (std::size_t k = 0; k < percentages.size() && k < std::size_t(kDifficultyCount); ++k) {
        const std::int64_t p = percentages[k];
        if (p <= 0) continue;
        // With count 10 and percentages 50, 50: e = 5 gives [0, 6), then s = 6 and e = 11 give [6,
        // 10).
        const std::size_t e = s + std::size_t((std::int64_t(count) * p) / 100);
        const std::size_t first = s < count ? s : count;
        bands.push_back({int(k), first, e < count ? e + 1 : count});
        s = e + 1;
    }
    return bands;
}

}  // namespace rf
