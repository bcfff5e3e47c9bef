#pragma once
// Linear RGBA colours. Components may exceed 1 (glow, flashes); nothing here clamps unless
// asked to.
#include "platform/core/math.h"

namespace rf {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static Color hex(unsigned rgb, float a = 1.0f);

    Vec4 vec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

Color lerp(const Color& a, const Color& b, float t);  // t clamped to 0..1
Color lerpUnclamped(const Color& a, const Color& b, float t);

// Hue, saturation and value, each 0..1. rgbToHsv ignores alpha.
void rgbToHsv(const Color& c, float& h, float& s, float& v);
// With hdr true, a value above 1 scales the result past 1 instead of being clamped.
Color hsvToRgb(float h, float s, float v, bool hdr = true);

}  // namespace rf
