#pragma once
// The wall's grid of cells and which of them are still free (Cell_Status).
//
// Cells are kept in a serpentine order: the bottom row left to right, the next row right to
// left, and so on upwards. Every scan of free cells follows this order, so the wall fills from
// the bottom up. The order is fixed when the grid is laid; cells are never removed, only their
// status changes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rf {

// One cell: x counts along the horizontal axis from the start cell, y counts upwards.
struct CellKey {
    int x = 0;
    int y = 0;
    bool operator==(const CellKey&) const = default;
};

class WallCells {
public:
    // Lays `rows` cells along x and `cols` cells along y, all free. Non-positive sizes give an
    // empty grid.
    void reset(int rows, int cols);
    void clear() { reset(0, 0); }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    std::size_t size() const { return free_.size(); }
    std::size_t freeCount() const { return freeCount_; }
    bool empty() const { return free_.empty(); }

    // False for a cell outside the grid.
    bool isFreeAt(int x, int y) const;
    // Ignored for a cell outside the grid.
    void setStatus(int x, int y, bool free);

    // The cell at position `order` of the serpentine order, and whether it is free.
    CellKey keyAt(std::size_t order) const;
    bool isFreeAtOrder(std::size_t order) const { return free_[order] != 0; }
    // The free cells in serpentine order.
    std::vector<CellKey> freeCells() const;

    // Counts the times a taken cell was made free again; searches that rely on cells only ever
    // being taken use it to notice that their shortcuts no longer hold.
    std::uint64_t releases() const { return releases_; }

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < rows_ && y < cols_; }
    std::size_t orderOf(int x, int y) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::uint8_t> free_;  // by serpentine order
    std::size_t freeCount_ = 0;
    std::uint64_t releases_ = 0;
};

}  // namespace rf
