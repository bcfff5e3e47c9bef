#pragma once
// Ease curves by Robert Penner's published formulas, normalised to t in 0..1 with 0 -> 0 and
// 1 -> 1. OutBack and OutElastic leave 0..1 on the way; the others stay inside it.
namespace rf {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    OutCirc,
    OutQuint,
    OutBack,
    OutElastic,
};

// How far OutBack swings past its end; Penner's s = 1.70158 gives a 10 % overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is OutBack's s; the other curves ignore it.
float evaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace rf
