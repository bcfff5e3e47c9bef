/*
 * Keeps texture pixels on the CPU and paints the built-in images from small formulas. Each
 * built-in image is a function-local static, painted on the first call and shared by later
 * callers, so a change to its pixels or flags shows wherever it is used. The name registry starts
 * with four of them, which are painted at the latest when it is first touched; rockNoise is not
 * among them.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/gl_context.h"

namespace rf {

// Filling every byte with 255 makes a new texture opaque white, which white() relies on.
Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height * 4, 255) {}

Texture::~Texture() {
    // A name from an earlier context could belong to another texture in the current one, so it is
    // deleted only while the generations match.
    if (glName && glGeneration == gl::generation()) gl::deleteTexture(glName);
}

// x and y must lie inside the image. The version stays as it is, so an already uploaded texture
// also needs markChanged().
void Texture::setPixel(int x, int y, const Color& c) {
    // Clamps first, since a value outside 0 to 1 would not fit the byte, then rounds: 0.5 gives
    // 127.5 + 0.5, stored as 128.
    auto to8 = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

namespace textures {

namespace {

template <class F>
std::shared_ptr<Texture> make(int size, F alphaAt) {
    auto t = std::make_shared<Texture>(size, size);
    t->repeat = false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples texel centres on a -1 to 1 scale: with size 64, x = 0 gives -0.984 and x =
            // 63 gives 0.984, so the image is symmetric.
            const float u = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f;
            const float v = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
            t->setPixel(x, y, Color(1, 1, 1, std::clamp(alphaAt(u, v), 0.0f, 1.0f)));
        }
    return t;
}

float hash(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tileable value noise with `period` cells across.
float valueNoise(float x, float y, int period) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float fx = x - float(xi), fy = y - float(yi);
    auto at = [&](int a, int b) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 8, -1 becomes -1 + 8 = 7, and 8 wraps to 0.
        return hash(((a % period) + period) % period, ((b % period) + period) % period);
    };
    // Smoothstep weights have zero slope at both ends, so no creases show along the cell borders.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
    const float bottom = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

std::shared_ptr<Texture> white() {
    static auto t = [] {
        auto w = std::make_shared<Texture>(4, 4);
        return w;
    }();
    return t;
}

std::shared_ptr<Texture> glow() {
    static auto t = make(64, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        const float f = std::max(0.0f, 1.0f - d);
        return f * f * (0.6f + 0.4f * f);
    });
    return t;
}

std::shared_ptr<Texture> sparkle() {
    static auto t = make(64, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        const float core = std::max(0.0f, 1.0f - d * 2.5f);
        const float rays =
            std::max(0.0f, 1.0f - std::abs(u) * 12.0f) * std::max(0.0f, 1.0f - std::abs(v)) +
            std::max(0.0f, 1.0f - std::abs(v) * 12.0f) * std::max(0.0f, 1.0f - std::abs(u));
        return core * core + rays * 0.9f;
    });
    return t;
}

std::shared_ptr<Texture> disc() {
    static auto t = make(64, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        // Full alpha up to d = 0.969, falling to 0 at d = 1. That band of 1/32 is one texel wide
        // at size 64; make() clamps the rest.
        return (1.0f - d) * 32.0f;
    });
    return t;
}

std::shared_ptr<Texture> rockNoise() {
    static auto t = [] {
        constexpr int kSize = 128;
        auto n = std::make_shared<Texture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float fx = float(x) / kSize, fy = float(y) / kSize;
                // Each layer's period equals its cell count across the image, so all three tile.
                // The weights add up to 1, which keeps v within 0 to 1.
                const float v = 0.5f * valueNoise(fx * 8, fy * 8, 8) +
                                0.3f * valueNoise(fx * 16, fy * 16, 16) +
                                0.2f * valueNoise(fx * 32, fy * 32, 32);
                const float g = 0.78f + 0.3f * v;
                n->setPixel(x, y, Color(g, g, g, 1));
            }
        return n;
    }();
    return t;
}

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> r = {
        {"white", white()}, {"glow", glow()}, {"sparkle", sparkle()}, {"disc", disc()}};
    return r;
}
}  // namespace

std::shared_ptr<Texture> named(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void registerNamed(const std::string& name, std::shared_ptr<Texture> texture) {
    // An existing name is replaced, built-in ones included; holders of the earlier texture keep it
    // through their own pointers.
    registry()[name] = std::move(texture);
}

}  // namespace textures

}  // namespace rf
