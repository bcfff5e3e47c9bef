/*
 * Finds the first anchor, in the cells' own order, from which a width by height block is wholly
 * free. Each size resumes where its last search stopped. That holds because taking cells can only
 * rule out more anchors.
 */
#include "wall/anchor_search.h"

namespace rf {

bool AnchorSearch::fits(const WallCells& cells, CellKey anchor, int width, int height) {
    // The anchor itself must be free: the search only ever looks at free cells.
    if (!cells.isFreeAt(anchor.x, anchor.y)) return false;
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx)
            if (!cells.isFreeAt(anchor.x + dx, anchor.y + dy)) return false;
    return true;
}

std::optional<CellKey> AnchorSearch::find(const WallCells& cells, int width, int height) {
    // A release can make room at an anchor already passed over, so every size starts again.
    if (cellsSeen_ != &cells || releasesSeen_ != cells.releases()) {
        firstPossible_.clear();
        cellsSeen_ = &cells;
        releasesSeen_ = cells.releases();
    }
    // Held by reference, so the loop advances the stored position itself; a match leaves it on the
    // returned anchor, which the next call tests again.
    std::size_t& order = firstPossible_[{width, height}];
    if (cells.freeCount() == 0) return std::nullopt;
    for (; order < cells.size(); ++order) {
        if (!cells.isFreeAtOrder(order)) continue;
        const CellKey anchor = cells.keyAt(order);
        if (fits(cells, anchor, width, height)) return anchor;
    }
    return std::nullopt;
}

}  // namespace rf
