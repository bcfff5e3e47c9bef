#pragma once
// The game's font: DejaVu Sans Bold rendered once into a signed-distance glyph atlas, so text
// stays sharp at every size and can carry an outline. Metrics are in em units (multiply by the
// pixel size of the em box).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/ui_draw_list.h"

namespace rf {

struct Glyph {
    float advance = 0;
    Vec2 offset{0.0f};  // top-left of the quad from the pen on the baseline, y down
    Vec2 size{0.0f};
    UiRect uv;  // in the atlas, 0..1, v down
};

// One positioned glyph quad of a laid-out line, in pixels with y down.
struct GlyphQuad {
    UiRect rect;
    UiRect uv;
};

class Font {
public:
    static constexpr const char* kDefaultPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The shared default font, built on first use.
    static Font& defaultFont();

    bool load(const std::string& path);
    bool loaded() const { return atlas_ != nullptr; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    const Glyph* glyph(char32_t codepoint) const;

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    // The width of the distance ramp in em, for the shader's edge.
    float spread() const { return spread_; }

    float width(std::string_view utf8, float pixelSize) const;
    // Lays one line out with its pen starting at x and the line's vertical centre at y.
    void layout(std::string_view utf8, float pixelSize, Vec2 start,
                std::vector<GlyphQuad>& out) const;

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    float ascent_ = 0.8f;
    float descent_ = -0.2f;
    float spread_ = 0.1f;
};

// Measures with the default font; falls back to an estimate when the font is missing.
class FontTextMeasurer final : public TextMeasurer {
public:
    float width(std::string_view text, float pixelSize) const override;
};

// Decodes one code point and advances `i`; invalid bytes read as U+FFFD.
char32_t nextCodepoint(std::string_view s, std::size_t& i);

}  // namespace rf
