#include "tray/tray_stack.h"

#include <cmath>

namespace rf {

TrayPlacement TrayStack::place(float gemHeight, const Vec3& c) {
    TrayPlacement out;
    // The test comes before the angle moves on and is strict, so the gem that closes a circle
    // lands on the bearing of its first gem.
    if (a > rand_delt + 360.0f) {
        a = 0.0f;
        ++current_circle_count;
        radius = level_radius[level];
        currentRadius += radius * 0.2f;
        if (current_circle_count >= circle_count) {
            current_circle_count = 0;
            currentHeight += deltaHeight;
            level_radius[level] = currentRadius;
            ++level;
            if (level >= int(level_radius.size())) {
                currentHeight = 0.0f;
                changeRopeHeight = false;
                level = 0;
                circle_count = 1;
            }
            currentRadius = level_radius[level] + 0.1f;
            out.raiseBones = changeRopeHeight;
        }
    }
    a += delta;
    const float theta = a * rad;
    out.target = Vec3(c.x + currentRadius * std::cos(theta), c.y + currentHeight + gemHeight,
                      c.z - currentRadius * std::sin(theta));
    return out;
}

}  // namespace rf
