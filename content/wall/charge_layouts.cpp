#include "content/wall/charge_layouts.h"

namespace rf::content {

const std::vector<ChargeLayout>& chargeLayouts() {
    // The measured rows run one past the span, so a layout may put blocks in the row above
    // end_max (the lintel of "gate").
    static const std::vector<ChargeLayout> layouts = {
        {"corner", {{0, 0}, {1, 0}, {0, 1}}, 0, 1, 1},
        {"pillar", {{0, 0}, {0, 1}, {0, 2}}, 1, 0, 2},
        {"gate", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2, 2, 1}}, 1, 1, 1},
        {"step", {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}}, 2, 2, 1},
    };
    return layouts;
}

}  // namespace rf::content
