#pragma once
// Where the next gem goes on the tray. Gems are laid around the centre in circles: a circle
// closes once the angle has gone past a full turn (plus rand_delt), circle_count circles make a
// level, each level sits deltaHeight higher on a base radius of its own, and after the last
// level the next layer starts again at the bottom on the widened circles, one circle per level.
// The state lives for one level scene; an emptied tray keeps the angle, level and radii.
#include <cstdint>
#include <map>

#include "platform/core/math.h"

namespace rf {

struct TrayPlacement {
    Vec3 target{0.0f};        // in the centre's local space
    bool raiseBones = false;  // a level of the first layer was completed by this gem
};

struct TrayStack {
    // Set in the scene.
    float radius = 1.0f;
    float delta = 30.0f;
    float rand_delt = 0.0f;
    float deltaHeight = 0.3f;
    // Slightly more than pi / 180; the tray has always used it.
    float rad = 0.017460277f;

    float a = 0.0f;
    std::int32_t current_circle_count = 0;
    std::int32_t circle_count = 3;
    std::int32_t level = 0;
    std::map<int, float> level_radius = {{0, 1.2f}, {1, 3.0f}, {2, 1.2f}, {3, 1.1f}};
    float currentRadius = 0.0f;
    float currentHeight = 0.0f;
    bool changeRopeHeight = true;

    // Advances the stack by one gem of height `gemHeight`; `c` is the centre's local position
    // within its own parent.
    TrayPlacement place(float gemHeight, const Vec3& c);
};

}  // namespace rf
