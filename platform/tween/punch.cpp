/*
 * Computes a punch's offset from its arguments alone, as a sine wave under a fading amplitude.
 */
#include "platform/tween/punch.h"

#include <algorithm>
#include <cmath>

namespace rf {

Vec3 punchOffset(const Vec3& punch, float u, float vibrato, float elasticity) {
    if (u <= 0.0f || u >= 1.0f) return Vec3(0.0f);
    const float cycles = std::max(vibrato, 0.5f);
    const float firstCrest = 1.0f / (4.0f * cycles);
    // firstCrest is at most 0.5, so the divisor cannot reach zero.
    const float amplitude = std::min(1.0f, (1.0f - u) / (1.0f - firstCrest));
    float wave = std::sin(2.0f * kPi * cycles * u);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (amplitude * wave);
}

}  // namespace rf
