#include "hud/hud_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace rf {

namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis, for smooth edges

// A shape answers the colour at a point of the unit square (y down); alpha 0 outside it.
using Shape = std::function<Color(Vec2)>;

std::shared_ptr<Texture> paint(const Shape& shape, int size) {
    auto tex = std::make_shared<Texture>(size, size);
    tex->repeat = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum(0, 0, 0, 0);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p((x + (sx + 0.5f) / kSamples) / size,
                                 (y + (sy + 0.5f) / kSamples) / size);
                    const Color c = shape(p);
                    sum = sum + Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            }
            const float a = sum.a / (kSamples * kSamples);
            const Color out = sum.a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a)
                                        : Color(0, 0, 0, 0);
            tex->setPixel(x, y, out);
        }
    }
    tex->markChanged();
    return tex;
}

// Distance from p to the segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Whether p lies inside the convex polygon (corners in either winding).
template <std::size_t N>
bool insideConvex(Vec2 p, const std::array<Vec2, N>& corners) {
    int sign = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % N];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

Color coinAt(Vec2 p) {
    const float d = glm::length(p - Vec2(0.5f));
    if (d > 0.47f) return Color::clear();
    if (d > 0.42f) return Color::hex(0xc98a12);  // rim
    if (d > 0.39f) return Color::hex(0xffe27a);  // bevel
    // A soft light from the top left over the face.
    const float light = std::clamp(0.5f - (p.x + p.y - 1.0f) * 0.8f, 0.0f, 1.0f);
    Color face = lerp(Color::hex(0xf2b320), Color::hex(0xffd54a), light);
    // A raised star in the middle.
    const Vec2 q = p - Vec2(0.5f);
    const float angle = std::atan2(q.y, q.x);
    const float r = glm::length(q);
    const float star = 0.2f * (0.62f + 0.38f * std::cos(5.0f * (angle + kPi / 2)));
    if (r < star) face = lerp(face, Color::hex(0xfff1b0), 0.55f);
    return face;
}

// A cut gem seen from the side: the table and crown above the girdle, the pavilion below.
Shape gemShape(Color base) {
    return [base](Vec2 p) {
        const std::array<Vec2, 4> crown = {Vec2(0.32f, 0.2f), Vec2(0.68f, 0.2f), Vec2(0.92f, 0.4f),
                                           Vec2(0.08f, 0.4f)};
        const std::array<Vec2, 3> pavilion = {Vec2(0.08f, 0.4f), Vec2(0.92f, 0.4f),
                                              Vec2(0.5f, 0.9f)};
        float h, s, v;
        rgbToHsv(base, h, s, v);
        auto shade = [&](float dv, float ds) {
            return hsvToRgb(h, std::clamp(s + ds, 0.0f, 1.0f), std::clamp(v + dv, 0.0f, 1.0f),
                            false);
        };
        if (insideConvex(p, crown)) {
            // The table in the middle catches the most light.
            const std::array<Vec2, 4> table = {Vec2(0.4f, 0.2f), Vec2(0.6f, 0.2f),
                                               Vec2(0.66f, 0.4f), Vec2(0.34f, 0.4f)};
            if (insideConvex(p, table)) return shade(0.25f, -0.35f);
            return p.x < 0.5f ? shade(0.12f, -0.15f) : shade(0.0f, 0.0f);
        }
        if (insideConvex(p, pavilion)) {
            const std::array<Vec2, 3> middle = {Vec2(0.34f, 0.4f), Vec2(0.66f, 0.4f),
                                                Vec2(0.5f, 0.9f)};
            if (insideConvex(p, middle)) return shade(-0.05f, 0.05f);
            return p.x < 0.5f ? shade(-0.18f, 0.1f) : shade(-0.3f, 0.1f);
        }
        return Color::clear();
    };
}

Color pickaxeAt(Vec2 p) {
    const Vec2 top(0.66f, 0.24f);
    if (segmentDistance(p, Vec2(0.28f, 0.88f), top) < 0.055f) {
        const float stripe = std::fmod((p.x + p.y) * 14.0f, 1.0f);
        return stripe < 0.5f ? Color::hex(0x9a5b2b) : Color::hex(0x8a4f24);
    }
    // The head curves across the top of the handle, thicker in the middle.
    const Vec2 across = glm::normalize(Vec2(0.845f, 0.535f));
    const float along = glm::dot(p - top, across);
    if (std::abs(along) < 0.34f) {
        const float bend = 0.09f * (1.0f - (along / 0.34f) * (along / 0.34f));
        const Vec2 centre = top + along * across + Vec2(-across.y, across.x) * -bend;
        const float thickness = 0.025f + 0.05f * (1.0f - std::abs(along) / 0.34f);
        if (glm::length(p - centre) < thickness)
            return along < 0 ? Color::hex(0xc9d3dc) : Color::hex(0x9aa7b3);
    }
    return Color::clear();
}

Color trayAt(Vec2 p) {
    // Three gems heaped on a wooden tray.
    const std::array<std::pair<Vec2, unsigned>, 3> heap = {{{Vec2(0.36f, 0.42f), 0xe8423f},
                                                            {Vec2(0.64f, 0.42f), 0x3d8ef0},
                                                            {Vec2(0.5f, 0.3f), 0x3fcf62}}};
    for (const auto& [centre, rgb] : heap) {
        const float d = glm::length(p - centre);
        if (d < 0.13f) {
            const float light =
                std::clamp(1.0f - glm::length(p - centre + Vec2(0.05f)) / 0.13f, 0.0f, 1.0f);
            return lerp(Color::hex(rgb), Color::white(), light * 0.5f);
        }
    }
    const std::array<Vec2, 4> body = {Vec2(0.1f, 0.52f), Vec2(0.9f, 0.52f), Vec2(0.78f, 0.82f),
                                      Vec2(0.22f, 0.82f)};
    if (insideConvex(p, body)) {
        const float band = std::fmod((p.y - 0.52f) * 10.0f, 1.0f);
        return band < 0.15f ? Color::hex(0x7a4420) : Color::hex(0xb4702f);
    }
    return Color::clear();
}

Color bricksAt(Vec2 p) {
    const float rows = 3.0f;
    const float top = 0.18f;
    const float height = 0.64f;
    if (p.y < top || p.y > top + height || p.x < 0.1f || p.x > 0.9f) return Color::clear();
    const float rowF = (p.y - top) / height * rows;
    const int row = int(rowF);
    const float inRow = rowF - float(row);
    const float shift = (row % 2) ? 0.5f : 0.0f;
    const float colF = (p.x - 0.1f) / 0.8f * 2.0f + shift;
    const float inCol = colF - std::floor(colF);
    const bool mortar = inRow < 0.1f || inRow > 0.9f || inCol < 0.05f || inCol > 0.95f;
    if (mortar) return Color(0, 0, 0, 0);
    static const unsigned tones[3] = {0xd9a066, 0xb77b4a, 0x8f5c3a};
    return Color::hex(tones[(row + int(std::floor(colF))) % 3]);
}

Color arrowAt(Vec2 p) {
    const std::array<Vec2, 3> head = {Vec2(0.52f, 0.18f), Vec2(0.9f, 0.5f), Vec2(0.52f, 0.82f)};
    if (insideConvex(p, head)) return Color::white();
    if (p.x > 0.12f && p.x < 0.56f && std::abs(p.y - 0.5f) < 0.12f) return Color::white();
    return Color::clear();
}

const unsigned kGemColours[7] = {0xe8423f, 0x3fcf62, 0xf7d038, 0xa45ee5,
                                 0xeef4ff, 0x3d8ef0, 0xff7ac8};

Shape shapeNamed(std::string_view name) {
    if (name == "hud_coin") return coinAt;
    if (name == "hud_pickaxe") return pickaxeAt;
    if (name == "hud_tray") return trayAt;
    if (name == "hud_bricks") return bricksAt;
    if (name == "hud_arrow") return arrowAt;
    for (int i = 0; i < 7; ++i)
        if (name == "hud_gem_" + std::to_string(i)) return gemShape(Color::hex(kGemColours[i]));
    return nullptr;
}

std::shared_ptr<Texture> registered(const std::string& name) {
    std::shared_ptr<Texture> texture = paintHudSprite(name, kSize);
    textures::registerNamed(name, texture);
    return texture;
}

HudSprites makeSprites() {
    HudSprites s;
    s.coin = registered("hud_coin");
    s.pickaxe = registered("hud_pickaxe");
    s.tray = registered("hud_tray");
    s.bricks = registered("hud_bricks");
    s.arrow = registered("hud_arrow");
    for (int i = 0; i < 7; ++i) s.gems.push_back(registered("hud_gem_" + std::to_string(i)));
    return s;
}

}  // namespace

std::shared_ptr<Texture> paintHudSprite(std::string_view name, int size) {
    const Shape shape = shapeNamed(name);
    return shape && size > 0 ? paint(shape, size) : nullptr;
}

const HudSprites& hudSprites() {
    static const HudSprites sprites = makeSprites();
    return sprites;
}

std::shared_ptr<Texture> paintSprite(const SpriteShape& shape) {
    return paint(shape, kSize);
}

}  // namespace rf
