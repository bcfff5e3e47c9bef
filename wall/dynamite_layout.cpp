/*
 * Finds where a charge can go in the wall. layoutSpan and measureLayout turn its geometry into
 * cells relative to cell (0, 0), shuffledFreeCells puts the candidate anchors in random order, and
 * layoutFits tests one anchor against the wall's grid.
 */
#include "wall/dynamite_layout.h"

namespace rf {

LayoutSpan layoutSpan(const Vec3& startMin, const Vec3& endMax, const Vec3& cellSize) {
    LayoutSpan span;
    // A size of zero or less leaves the span at 0 and avoids the division. A distance of 2.9 cells
    // gives 2.
    if (cellSize.x > 0.0f) span.cols = int((endMax.x - startMin.x) / cellSize.x);
    if (cellSize.y > 0.0f) span.rows = int((endMax.y - startMin.y) / cellSize.y);
    return span;
}

DynamiteCells measureLayout(
    const LayoutSpan& span, const Vec3& startPos, const Vec3& cellSize,
    const std::function<bool(const Vec3& center, const Vec3& halfSize)>& covered) {
    const Vec3 quarter = cellSize * 0.25f;
    DynamiteCells cells;
    for (int i = 0; i <= span.rows + 1; ++i) {
        for (int j = 0; j <= span.cols; ++j) {
            const Vec3 center(startPos.x + cellSize.x * float(j),
                              startPos.y + cellSize.y * float(i), startPos.z);
            cells.push_back({CellKey{j, i}, covered(center, quarter)});
        }
    }
    return cells;
}

std::vector<CellKey> coveredCells(const DynamiteCells& layout) {
    std::vector<CellKey> out;
    for (const auto& [cell, isCovered] : layout)
        if (isCovered) out.push_back(cell);
    return out;
}

std::vector<CellKey> shuffledFreeCells(const WallCells& cells, RandomSource& random) {
    const std::vector<CellKey> free = cells.freeCells();
    const int keyCount = int(cells.size());
    std::vector<int> keys(free.size());
    for (std::size_t i = 0; i < free.size(); ++i) keys[i] = random.range(0, keyCount);
    // A counting sort: keys are below the number of cells, and it keeps ties in grid order.
    std::vector<std::size_t> start(std::size_t(keyCount) + 1, 0);
    // Counts go one slot up, so after the running sum start[k] is the first output position for
    // key k. Keys 2, 0, 2 with keyCount 3 give start 0, 1, 1, 3, and the cells land in slots 1, 0
    // and 2.
    for (int k : keys) ++start[std::size_t(k) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<CellKey> out(free.size());
    for (std::size_t i = 0; i < free.size(); ++i) out[start[std::size_t(keys[i])]++] = free[i];
    return out;
}

bool layoutFits(const WallCells& cells, CellKey at, std::span<const CellKey> covered) {
    for (const CellKey& c : covered)
        if (!cells.isFreeAt(at.x + c.x, at.y + c.y)) return false;
    return true;
}

}  // namespace rf
