#pragma once
// The cell layout of a charge and its placement in a fresh wall.
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "wall/wall_cells.h"

namespace rf {

// DCell_status: every cell of the measured grid with whether a block of the charge covers it,
// in the order measured (rows from the bottom, columns from the left).
using DynamiteCells = std::vector<std::pair<CellKey, bool>>;

struct LayoutSpan {
    int cols = 0;  // layout width in cells minus one
    int rows = 0;  // layout height in cells minus one
};

// The span from the centre of cell (0, 0) to the centre of the far corner cell, each axis
// truncated to whole cells.
LayoutSpan layoutSpan(const Vec3& startMin, const Vec3& endMax, const Vec3& cellSize);

// Measures the layout over columns 0 to span.cols and rows 0 to span.rows + 1: the rows run one
// further than the span. `covered` answers whether a block of the charge overlaps the box with
// the given centre and half size; the box is half a cell wide, high and deep around each cell's
// centre. `cellSize` is the size of the reference block's drawn bounds.
DynamiteCells measureLayout(
    const LayoutSpan& span, const Vec3& startPos, const Vec3& cellSize,
    const std::function<bool(const Vec3& center, const Vec3& halfSize)>& covered);

// The covered cells of a layout, in layout order.
std::vector<CellKey> coveredCells(const DynamiteCells& layout);

// The candidate cells of one placement attempt: the free cells in the grid's order, each with a
// random key in [0, number of cells) drawn in that order, sorted by key with ties kept in grid
// order. One draw per free cell.
std::vector<CellKey> shuffledFreeCells(const WallCells& cells, RandomSource& random);

// Whether every covered cell, moved to `at`, is a free cell of the grid.
bool layoutFits(const WallCells& cells, CellKey at, std::span<const CellKey> covered);

}  // namespace rf
