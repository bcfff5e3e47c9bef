#include "platform/render/font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/core/log.h"

namespace rf {

namespace {
// Distance fields scale up well, so a small em keeps start-up short (stb builds them glyph by
// glyph) and the atlas small.
constexpr float kEmPixels = 34.0f;
// Texels of distance ramp kept around each glyph; it also sets spread_, 4 / 34 or about 0.118 em.
constexpr int kPadding = 4;
constexpr unsigned char kOnEdge = 160;
constexpr int kAtlasSize = 512;
}  // namespace

// The caller must make sure that i < s.size(). At least one byte is consumed per call, so loops
// over bad input still end. For example C3 A9 keeps 3 from the lead byte, and (3 << 6) | 0x29
// gives U+00E9.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    // A continuation byte with no lead before it.
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so C3 41 reads as U+FFFD followed by a normal 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Loading is tried once only: after a failure the same empty font is returned on later calls.
Font& Font::defaultFont() {
    static Font font = [] {
        Font f;
        f.load(kDefaultPath);
        return f;
    }();
    return font;
}

bool Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log::error("font: cannot read {}", path);
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kEmPixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = float(asc) * scale / kEmPixels;
    descent_ = float(desc) * scale / kEmPixels;
    spread_ = float(kPadding) / kEmPixels;

    auto atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
    atlas->repeat = false;
    auto& px = atlas->pixels();
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;

    std::vector<char32_t> wanted;
    for (char32_t c = 32; c < 127; ++c) wanted.push_back(c);
    // x, e acute, bullet, the arrow from what is to what comes
    for (char32_t c : {0xD7, 0xE9, 0x2022, 0x2192, 0xFFFD}) wanted.push_back(c);
    int penX = 1, penY = 1, rowH = 0;
    const float distScale = float(kOnEdge) / float(kPadding);
    for (char32_t cp : wanted) {
        const int index = stbtt_FindGlyphIndex(&info, int(cp));
        if (index == 0 && cp != 0xFFFD && cp != ' ') continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
        Glyph g;
        g.advance = float(adv) * scale / kEmPixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, distScale,
                                               &w, &h, &xoff, &yoff);
        if (sdf) {
            if (penX + w + 1 > kAtlasSize) {
                penX = 1;
                penY += rowH + 1;
                rowH = 0;
            }
            if (penY + h + 1 > kAtlasSize) {
                stbtt_FreeSDF(sdf, nullptr);
                log::warn("font: atlas full at U+{:04X}", unsigned(cp));
                break;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[(std::size_t(penY + y) * kAtlasSize + penX + x) * 4 + 3] = sdf[y * w + x];
            stbtt_FreeSDF(sdf, nullptr);
            g.offset = Vec2(float(xoff), float(yoff)) / kEmPixels;
            g.size = Vec2(float(w), float(h)) / kEmPixels;
            g.uv = {float(penX) / kAtlasSize, float(penY) / kAtlasSize, float(w) / kAtlasSize,
                    float(h) / kAtlasSize};
            penX += w + 1;
            rowH = std::max(rowH, h);
        }
        glyphs_[cp] = g;
    }
    atlas->markChanged();
    atlas_ = std::move(atlas);
    return true;
}

// Null only when U+FFFD is absent too, as in a font that was never loaded.
const Glyph* Font::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find(0xFFFD);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::width(std::string_view s, float pixelSize) const {
    float w = 0;
    for (std::size_t i = 0; i < s.size();)
        if (const Glyph* g = glyph(nextCodepoint(s, i))) w += g->advance;
    return w * pixelSize;
}

void Font::layout(std::string_view s, float pixelSize, Vec2 start,
                  std::vector<GlyphQuad>& out) const {
    // The line's vertical centre sits halfway between ascent and descent.
    const float baseline = start.y + (ascent_ + descent_) * 0.5f * pixelSize;
    float pen = start.x;
    for (std::size_t i = 0; i < s.size();) {
        const Glyph* g = glyph(nextCodepoint(s, i));
        if (!g) continue;
        if (g->size.x > 0)
            out.push_back({{pen + g->offset.x * pixelSize, baseline + g->offset.y * pixelSize,
                            g->size.x * pixelSize, g->size.y * pixelSize},
                           g->uv});
        pen += g->advance * pixelSize;
    }
}

float FontTextMeasurer::width(std::string_view text, float pixelSize) const {
    const Font& f = Font::defaultFont();
    if (f.loaded()) return f.width(text, pixelSize);
    return ApproxTextMeasurer().width(text, pixelSize);
}

}  // namespace rf
