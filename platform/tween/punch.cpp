#include "platform/tween/punch.h"

#include <algorithm>
#include <cmath>

namespace rf {

Vec3 punchOffset(const Vec3& punch, float u, float vibrato, float elasticity) {
    if (u <= 0.0f || u >= 1.0f) return Vec3(0.0f);
    const float cycles = std::max(vibrato, 0.5f);
    float wave = std::sin(2.0f * kPi * cycles * u);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * ((1.0f - u) * wave);
}

}  // namespace rf
