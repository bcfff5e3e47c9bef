/*
 * Maps cells to serpentine positions and back, keeping the free count in step with each status
 * change.
 */
#include "wall/wall_cells.h"

namespace rf {

void WallCells::reset(int rows, int cols) {
    rows_ = rows > 0 && cols > 0 ? rows : 0;
    cols_ = rows > 0 && cols > 0 ? cols : 0;
    free_.assign(std::size_t(rows_) * std::size_t(cols_), 1);
    freeCount_ = free_.size();
    ++releases_;
}

// Odd rows run backwards. With 4 cells along x, cell (1, 1) has along = 4 - 1 - 1 = 2 and order 4
// + 2 = 6; keyAt(6) reverses this.
std::size_t WallCells::orderOf(int x, int y) const {
    const int along = (y % 2 == 0) ? x : rows_ - 1 - x;
    return std::size_t(y) * std::size_t(rows_) + std::size_t(along);
}

bool WallCells::isFreeAt(int x, int y) const {
    return inside(x, y) && free_[orderOf(x, y)] != 0;
}

void WallCells::setStatus(int x, int y, bool free) {
    if (!inside(x, y)) return;
    std::uint8_t& cell = free_[orderOf(x, y)];
    // Setting a status the cell already has must not count, or freeCount_ and releases_ would
    // drift.
    if ((cell != 0) == free) return;
    cell = free ? 1 : 0;
    if (free) {
        ++freeCount_;
        ++releases_;
    } else {
        --freeCount_;
    }
}

CellKey WallCells::keyAt(std::size_t order) const {
    const int y = int(order / std::size_t(rows_));
    const int along = int(order % std::size_t(rows_));
    return {(y % 2 == 0) ? along : rows_ - 1 - along, y};
}

std::vector<CellKey> WallCells::freeCells() const {
    std::vector<CellKey> out;
    out.reserve(freeCount_);
    for (std::size_t i = 0; i < free_.size(); ++i)
        if (free_[i]) out.push_back(keyAt(i));
    return out;
}

}  // namespace rf
