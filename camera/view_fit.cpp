#include "camera/view_fit.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

constexpr float kDegrees = 57.29578f;
// A landscape window shows the wall no flatter than this.
constexpr float kSmallestFieldOfView = 40.0f;

}  // namespace

ViewFit fitViewToAspect(float aspect, float referenceFieldOfView) {
    if (!(aspect > 0.0f) || !(referenceFieldOfView > 0.0f)) return {referenceFieldOfView, 0.0f};
    const float halfHeight = std::tan(referenceFieldOfView * 0.5f / kDegrees);
    const float halfWidth = halfHeight * kReferenceAspect;
    // The vertical field that shows exactly the reference's width on this screen.
    const float keepWidth = 2.0f * std::atan(halfWidth / aspect) * kDegrees;
    if (aspect <= kReferenceAspect) {
        // The bottom edge stays where the reference has it: all the extra height goes on top.
        return {keepWidth, (keepWidth - referenceFieldOfView) * 0.5f};
    }
    return {std::clamp(keepWidth, std::min(kSmallestFieldOfView, referenceFieldOfView),
                       referenceFieldOfView),
            0.0f};
}

}  // namespace rf
