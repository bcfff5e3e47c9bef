#include "content/app_icon.h"

#include <algorithm>
#include <cmath>

#include "hud/hud_sprites.h"
#include "hud/hud_style.h"

namespace rf::content {

namespace {

// Unit-square coverage of a rounded square (corner radius r) at pixel (x, y), 4 x 4 samples.
float roundedCoverage(int x, int y, int size, float r) {
    // `dx` and `dy` measure how far a sample lies beyond the inner square whose corners are the
    // arcs' centres; along the straight edges one of them is 0. With r = 0.2, a sample at (0.98,
    // 0.98) gives 0.18 for both, and 0.0648 > 0.04 puts it outside.
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float u = (x + (sx + 0.5f) / 4) / size;
            const float v = (y + (sy + 0.5f) / 4) / size;
            const float dx = std::max(std::abs(u - 0.5f) - (0.5f - r), 0.0f);
            const float dy = std::max(std::abs(v - 0.5f) - (0.5f - r), 0.0f);
            if (dx * dx + dy * dy <= r * r) ++inside;
        }
    return inside / 16.0f;
}

// Clamps before scaling, so rounding errors from blending cannot wrap around in the 8-bit result.
std::uint8_t byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The loading screen's blue, lighter at the top.
void drawGround(AppIcon& icon, bool maskable) {
    const Color top = lerp(hudStyle::kLoadingBack, Color::white(), 0.22f);
    const Color bottom = lerp(hudStyle::kLoadingBack, Color::black(), 0.25f);
    for (int y = 0; y < icon.size; ++y) {
        const Color c = lerp(top, bottom, (y + 0.5f) / icon.size);
        for (int x = 0; x < icon.size; ++x) {
            const float a = maskable ? 1.0f : roundedCoverage(x, y, icon.size, 0.2f);
            std::uint8_t* p = &icon.rgba[(std::size_t(y) * icon.size + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(a);
        }
    }
}

// A HUD picture `fraction` of the icon wide, its centre at (cx, cy) in unit coordinates, laid
// over what is there.
void stamp(AppIcon& icon, std::string_view sprite, float fraction, float cx, float cy) {
    const int side = std::max(1, int(std::lround(fraction * icon.size)));
    const auto texture = paintHudSprite(sprite, side);
    const int left = int(std::lround(cx * icon.size - side / 2.0f));
    const int top = int(std::lround(cy * icon.size - side / 2.0f));
    const std::vector<std::uint8_t>& src = texture->pixels();
    for (int y = 0; y < side; ++y) {
        const int ty = top + y;
        // Parts of the picture beyond the icon's edge are cut off; without these checks the write
        // would land outside the buffer.
        if (ty < 0 || ty >= icon.size) continue;
        for (int x = 0; x < side; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= icon.size) continue;
            const std::uint8_t* s = &src[(std::size_t(y) * side + x) * 4];
            std::uint8_t* d = &icon.rgba[(std::size_t(ty) * icon.size + tx) * 4];
            const float a = s[3] / 255.0f;
            for (int i = 0; i < 3; ++i) d[i] = byte((s[i] * a + d[i] * (1 - a)) / 255.0f);
            // Alpha builds up: half over half gives 0.5 + 0.5 * 0.5 = 0.75, and an opaque ground
            // stays opaque.
            d[3] = byte(a + d[3] / 255.0f * (1 - a));
        }
    }
}

}  // namespace

AppIcon drawAppIcon(int size, bool maskable) {
    AppIcon icon{size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    drawGround(icon, maskable);
    // The maskable icon's art shrinks into the circle a launcher's mask keeps.
    const float k = maskable ? 0.72f : 1.0f;
    // Moves a coordinate towards the centre by the same factor that shrinks the pictures, which
    // keeps the composition: 0.64 becomes about 0.6 at k = 0.72.
    auto at = [k](float v) { return 0.5f + (v - 0.5f) * k; };
    stamp(icon, "hud_gem_0", 0.78f * k, at(0.44f), at(0.5f));
    stamp(icon, "hud_pickaxe", 0.56f * k, at(0.64f), at(0.62f));
    return icon;
}

const std::vector<AppIconFile>& appIconFiles() {
    static const std::vector<AppIconFile> files = {
        {"icon-192.png", 192, false},         {"icon-512.png", 512, false},
        {"icon-maskable-192.png", 192, true}, {"icon-maskable-512.png", 512, true},
        {"apple-touch-icon.png", 180, true},
    };
    return files;
}

}  // namespace rf::content
