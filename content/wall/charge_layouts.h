#pragma once
// The charge layouts the levels can put into their walls, as plain data: which blocks a charge
// is made of, which of them is the trigger, and the span from its first to its far cell.
#include <vector>

namespace rf::content {

struct ChargeBlock {
    int x = 0;  // lower left cell of the block within the layout
    int y = 0;
    int cols = 1;
    int rows = 1;
};

struct ChargeLayout {
    const char* name;
    std::vector<ChargeBlock> blocks;
    int main = 0;   // the block tagged "Dynamite"
    int spanX = 0;  // cells from start_min to end_max
    int spanY = 0;
};

// Layout i is the charge of index i.
const std::vector<ChargeLayout>& chargeLayouts();

}  // namespace rf::content
