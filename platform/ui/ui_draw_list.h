#pragma once
// What the UI canvas hands to the renderer each frame: flat screen-space commands in draw order
// (later commands cover earlier ones). Units are screen pixels, origin at the top-left corner,
// y pointing down. The renderer draws the list after the 3D scene, with no depth test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace rf {

// An axis-aligned rectangle: x, y is the top-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const UiRect&) const = default;
};

// A filled rectangle, optionally textured, rounded and outlined.
struct UiQuad {
    UiRect rect;
    Color color = Color::white();
    // Pixels; clamped by the renderer to half the shorter side.
    float cornerRadius = 0;
    // Name of a sprite the renderer knows (e.g. "disc", "glow"); empty draws plain colour.
    std::string sprite;
    // Part of the sprite to show, in 0..1 texture units, v pointing down.
    UiRect uv{0, 0, 1, 1};
    // Drawn inside the rect edge; zero width draws no outline.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
};

enum class TextAlign { Left, Center, Right };

// One line of text. The canvas splits multi-line labels into one run per line.
struct UiText {
    std::string text;  // UTF-8
    // x is the left edge, the centre or the right edge of the line, following align;
    // y is the vertical centre of the line.
    Vec2 position{0, 0};
    float pixelSize = 32;  // height of the em box in pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    // The same text drawn first, offset and in shadowColor, when shadow is set.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, 2};
};

using UiDrawCommand = std::variant<UiQuad, UiText>;

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    // Screen size the list was laid out for.
    int screenWidth = 0;
    int screenHeight = 0;

    void clear() { commands.clear(); }
    void add(UiQuad q) { commands.emplace_back(std::move(q)); }
    void add(UiText t) { commands.emplace_back(std::move(t)); }
};

// Text metrics the canvas needs for layout; the renderer implements it with its font.
struct TextMeasurer {
    virtual ~TextMeasurer() = default;
    // Advance width in pixels of one line of UTF-8 text drawn at pixelSize.
    virtual float width(std::string_view text, float pixelSize) const = 0;
};

// Headless stand-in: every code point is 0.55 em wide, close to an average sans-serif glyph.
struct ApproxTextMeasurer final : TextMeasurer {
    float width(std::string_view text, float pixelSize) const override {
        std::size_t codePoints = 0;
        for (unsigned char c : text) {
            if ((c & 0xC0) != 0x80) ++codePoints;  // count lead bytes only
        }
        return static_cast<float>(codePoints) * 0.55f * pixelSize;
    }
};

}  // namespace rf
