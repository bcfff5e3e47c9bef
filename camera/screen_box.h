#pragma once
// A box on the screen, in the pixels of a camera: what the camera keeps clear or in frame, and
// what pop-ups keep off.
#include "platform/core/math.h"

namespace rf {

struct ScreenBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    bool overlaps(const ScreenBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

}  // namespace rf
