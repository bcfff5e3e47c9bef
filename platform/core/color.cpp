/*
 * Builds, blends and converts colours whose channels are floats, with 1.0 for full strength. Hue
 * is a fraction of a full turn, and both HSV conversions split it into six sectors.
 */
#include "platform/core/color.h"

#include <algorithm>
#include <cmath>

namespace rf {

// Reads 0xRRGGBB: 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0. Bits above the lowest
// 24 are ignored.
Color Color::hex(unsigned rgb, float a) {
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), a};
}

Color lerp(const Color& a, const Color& b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Color lerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void rgbToHsv(const Color& c, float& h, float& s, float& v) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    v = maxC;
    // Black and greys have no hue, and the divisions below would be by zero.
    if (maxC <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxC;
    float sixths;
    if (maxC == c.r) {
        sixths = (c.g - c.b) / delta;
        // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5, which becomes
        // 5.5 and a hue of about 0.917.
        if (sixths < 0.0f) sixths += 6.0f;
    } else if (maxC == c.g) {
        sixths = 2.0f + (c.b - c.r) / delta;
    } else {
        sixths = 4.0f + (c.r - c.g) / delta;
    }
    h = sixths / 6.0f;
}

Color hsvToRgb(float h, float s, float v, bool hdr) {
    // Hue wraps around; a saturation outside 0..1 has no colour meaning and would make
    // components negative, so it is held to that range.
    const float hue = h - std::floor(h);
    const float sat = clamp01(s);
    const float sixths = hue * 6.0f;
    // A tiny negative hue can round up to exactly 1.0, making sixths 6; the cap keeps it in the
    // last sector, where f = 1 gives red.
    const int sector = std::min(static_cast<int>(sixths), 5);
    const float f = sixths - static_cast<float>(sector);
    const float p = v * (1.0f - sat);
    const float q = v * (1.0f - sat * f);
    const float t = v * (1.0f - sat * (1.0f - f));
    Color c;
    switch (sector) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    // With hdr set, a v above 1 keeps components above 1; otherwise they are cut to 0..1 and alpha
    // is set to 1.
    if (!hdr) c = {clamp01(c.r), clamp01(c.g), clamp01(c.b), 1.0f};
    return c;
}

}  // namespace rf
