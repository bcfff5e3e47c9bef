#pragma once
// The geometry of one unrotated box moving along a straight line against one axis-aligned box.
#include <optional>

#include "platform/physics/axis_box.h"

namespace rf {

struct SweepContact {
    bool startOverlap = false;  // the boxes overlapped before any movement
    float distance = 0.0f;      // along the direction; 0 for a start overlap
    Vec3 point{0.0f};           // centre of the touching patch on the target's face
    Vec3 normal{0.0f};          // the target's face normal, against the movement
};

// Moves a box of `halfExtents` from `center` along the unit vector `direction` for at most
// `maxDistance` (which may be infinite). Boxes that merely slide along each other's faces
// never touch. A start overlap is reported with distance 0, a zero point and the reversed
// direction as its normal.
std::optional<SweepContact> sweepBox(const AxisBox& target, const Vec3& center,
                                     const Vec3& halfExtents, const Vec3& direction,
                                     float maxDistance);

// A ray with its reciprocal direction worked out once, for testing many boxes.
class SweepRay {
public:
    SweepRay(const Vec3& origin, const Vec3& direction);
    // Where the ray enters `box` within [0, maxT]; touching counts. Used to prune the index,
    // so it never misses a box sweepBox could hit.
    bool enters(const AxisBox& box, float maxT, float& tEnter) const;

private:
    Vec3 origin_;
    Vec3 inverse_;
    bool moves_[3];
};

}  // namespace rf
