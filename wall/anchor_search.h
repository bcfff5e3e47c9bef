#pragma once
// First fit of a block in the wall: the first free cell, in the grid's serpentine order, from
// which a block of w by h cells covers only free cells inside the grid.
//
// Walking the whole list of free cells for every attempt makes a generation quadratic in the
// number of cells. During a generation cells are only ever taken, so once a cell fails as an
// anchor for some block size it can never succeed again for that size. The search therefore
// keeps, per block size, the position in the serpentine order before which no anchor fits, and
// starts there next time: each size walks the grid at most once over a whole generation, and
// the answers are exactly those of the full walk. When a cell is made free again the positions
// are forgotten and the next searches start from the beginning.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "wall/wall_cells.h"

namespace rf {

class AnchorSearch {
public:
    // The first fitting anchor in `cells`. A search follows one grid; given another, or the
    // same one after a cell was freed, it starts over.
    std::optional<CellKey> find(const WallCells& cells, int width, int height);
    // Whether a block of width x height anchored at `anchor` covers only free cells.
    static bool fits(const WallCells& cells, CellKey anchor, int width, int height);

private:
    std::map<std::pair<int, int>, std::size_t> firstPossible_;
    std::uint64_t releasesSeen_ = 0;
    const WallCells* cellsSeen_ = nullptr;
};

}  // namespace rf
