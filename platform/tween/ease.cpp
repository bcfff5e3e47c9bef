/*
 * Turns linear progress into eased progress through one closed formula per curve, keeping no state
 * between calls.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace rf {

namespace {
// OutElastic's period as a share of the duration, Penner's default of 0.3 with amplitude 1.
constexpr float kElasticPeriod = 0.3f;
}  // namespace

float evaluateEase(Ease ease, float t, float overshoot) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Equals 1 - (1 - t)², so half the time already covers three quarters of the way: t =
            // 0.5 gives 0.75.
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // With overshoot 0 this is a plain cubic ease-out, u³ + 1.
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            // The formula misses the end slightly: at t = 1 it gives about 1.0005, so the exact
            // value is returned here.
            if (t >= 1.0f) return 1.0f;
            const float phase = kElasticPeriod / 4.0f;
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t - phase) * (2.0f * kPi) / kElasticPeriod) +
                   1.0f;
        }
    }
    return t;
}

}  // namespace rf
