/*
 * Checks the grid of free cells and the search for the first anchor where a block fits. WallCells
 * lists free cells in a fixed serpentine order, and AnchorSearch must return the first of them
 * whose whole footprint is free. The search keeps state between calls, so the tests reuse one
 * object while the grid fills and compare it with fullWalk, which remembers nothing.
 */
#include <gtest/gtest.h>

#include "wall/anchor_search.h"
#include "wall/wall_cells.h"

namespace rf {
namespace {

std::vector<CellKey> keys(std::initializer_list<std::pair<int, int>> list) {
    std::vector<CellKey> out;
    for (auto [x, y] : list) out.push_back({x, y});
    return out;
}

// reset takes the extent along x first, so this grid is 3 wide and 2 high. Row 0 runs left to
// right and row 1 right to left, and taking cells removes them without reordering the rest.
TEST(WallCells, FreeCellsRunInASerpentineFromTheBottomRow) {
    WallCells cells;
    cells.reset(3, 2);
    EXPECT_EQ(cells.freeCells(), keys({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    cells.setStatus(2, 1, false);
    cells.setStatus(0, 0, false);
    EXPECT_EQ(cells.freeCells(), keys({{1, 0}, {2, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(cells.freeCount(), 4u);
}

TEST(WallCells, CellsOutsideTheGridAreTakenAndCannotBeChanged) {
    WallCells cells;
    cells.reset(3, 2);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_FALSE(cells.isFreeAt(x, y)) << x << "," << y;
        // An attempt to free a cell outside must be ignored; the count of 6 afterwards is just the
        // 3 by 2 cells of the grid.
        cells.setStatus(x, y, true);
    }
    EXPECT_EQ(cells.freeCount(), 6u);
    WallCells none;
    // An extent of 0 in one direction leaves no cells, whatever the other is.
    none.reset(0, 4);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.isFreeAt(0, 0));
}

// The full walk over the free cells in order, testing every one as an anchor: the reference the
// faster search must agree with.
std::optional<CellKey> fullWalk(const WallCells& cells, int w, int h) {
    for (const CellKey& c : cells.freeCells()) {
        bool ok = true;
        for (int dy = 0; dy < h && ok; ++dy)
            for (int dx = 0; dx < w && ok; ++dx) ok = cells.isFreeAt(c.x + dx, c.y + dy);
        if (ok) return c;
    }
    return std::nullopt;
}

void take(WallCells& cells, CellKey at, int w, int h) {
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) cells.setStatus(at.x + dx, at.y + dy, false);
}

TEST(AnchorSearch, SecondWideBlockSkipsCandidatesThatRunOffTheGrid) {
    WallCells cells;
    cells.reset(3, 2);
    AnchorSearch search;
    auto first = search.find(cells, 2, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (CellKey{0, 0}));
    take(cells, *first, 2, 1);
    // (2, 0) and (2, 1) fail: (3, 0) and (3, 1) lie outside the grid.
    auto second = search.find(cells, 2, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (CellKey{1, 1}));
    take(cells, *second, 2, 1);
    // Free are now (2, 0) and (0, 1), which do not touch, so no wide block fits.
    EXPECT_FALSE(search.find(cells, 2, 1));
    // Failed searches for the wide size must not rule out (2, 0) for a smaller block.
    auto single = search.find(cells, 1, 1);
    ASSERT_TRUE(single);
    EXPECT_EQ(*single, (CellKey{2, 0}));
}

// Misses are compared as well as hits, since a search that gives up too early would otherwise go
// unnoticed. The grids include one a single cell wide and one a single cell high, where most sizes
// cannot fit.
TEST(AnchorSearch, AgreesWithTheFullWalkOverAWholeFill) {
    const std::pair<int, int> sizes[] = {{2, 2}, {1, 1}, {3, 1}, {1, 2}, {2, 1}, {4, 4}, {1, 3}};
    for (auto [rows, cols] : {std::pair{7, 5}, {8, 14}, {1, 9}, {13, 1}}) {
        WallCells cells;
        cells.reset(rows, cols);
        // One search object per grid, kept for the whole fill, so that what it remembers from
        // earlier sizes is put to the test.
        AnchorSearch search;
        std::uint32_t state = 12345;
        int placed = 0;
        // Three attempts per cell, 105 on the 7 by 5 grid, continue well into the stage where few
        // places are left.
        for (int attempt = 0; attempt < rows * cols * 3; ++attempt) {
            // A repeatable pseudo-random sequence; unsigned arithmetic wraps by definition. The
            // size is picked from the upper bits because the low bits of such a generator repeat
            // quickly.
            state = state * 1664525u + 1013904223u;
            auto [w, h] = sizes[(state >> 16) % std::size(sizes)];
            const auto expected = fullWalk(cells, w, h);
            const auto got = search.find(cells, w, h);
            ASSERT_EQ(got.has_value(), expected.has_value())
                << rows << "x" << cols << " #" << attempt;
            if (!got) continue;
            ASSERT_EQ(*got, *expected) << rows << "x" << cols << " #" << attempt;
            take(cells, *got, w, h);
            ++placed;
        }
        EXPECT_GT(placed, 0);
    }
}

// Skipping earlier cells is valid only while cells are being taken. With the bottom row full the
// first free cell is (1, 1); once (0, 0) is freed it comes first again, and a search that resumed
// from its old place would miss it.
TEST(AnchorSearch, StartsOverWhenACellIsMadeFreeAgain) {
    WallCells cells;
    cells.reset(2, 2);
    AnchorSearch search;
    take(cells, {0, 0}, 2, 1);
    ASSERT_EQ(search.find(cells, 1, 1), (CellKey{1, 1}));
    cells.setStatus(0, 0, true);
    EXPECT_EQ(search.find(cells, 1, 1), (CellKey{0, 0}));
}

}  // namespace
}  // namespace rf
