#pragma once
// The hardness bands of a wall (SetDifficulties): blocks sorted from the lowest up take the
// difficulties in turn, each non-zero percentage p taking (N * p) / 100 + 1 blocks, one more
// than its share; the last band stops at the top block, and blocks above the last band keep
// their template's hardness.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "wall/difficulty.h"

namespace rf {

struct DifficultyBand {
    int index = 0;          // position of the percentage, 0 for level_1
    std::size_t first = 0;  // first block of the band, in the sorted list
    std::size_t end = 0;    // one past its last block; equal to `first` past the top block
};

// The bands for `count` blocks, one per non-zero percentage. Only positions 0 to 6 name a
// difficulty; the level data is checked for this when it is loaded, so entries from position 7 on
// are left out here. Negative entries are treated like zero.
std::vector<DifficultyBand> difficultyBands(std::size_t count,
                                            std::span<const std::int32_t> percentages);

}  // namespace rf
