// Text measuring and layout with the game's font, and the UTF-8 reading under it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/font.h"

namespace rf {
namespace {

TEST(Utf8, DecodesOneToFourBytesAndFlagsBrokenSequences) {
    const std::string s = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\x8E\xC3";
    std::size_t i = 0;
    EXPECT_EQ(nextCodepoint(s, i), U'A');
    EXPECT_EQ(nextCodepoint(s, i), U'\u00E9');
    EXPECT_EQ(nextCodepoint(s, i), U'\u20AC');
    EXPECT_EQ(nextCodepoint(s, i), U'\U0001F48E');
    EXPECT_EQ(nextCodepoint(s, i), char32_t(0xFFFD));  // truncated at the end
    EXPECT_EQ(i, s.size());
    std::size_t j = 0;
    EXPECT_EQ(nextCodepoint("\x80", j), char32_t(0xFFFD));
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Font::kDefaultPath))
            GTEST_SKIP() << "fonts-dejavu-core missing";
    }
};

TEST_F(FontTest, WidthGrowsWithTextAndScalesWithSize) {
    const Font& f = Font::defaultFont();
    ASSERT_TRUE(f.loaded());
    EXPECT_EQ(f.width("", 40.0f), 0.0f);
    const float one = f.width("1250", 40.0f);
    EXPECT_GT(one, 40.0f);
    EXPECT_LT(one, 160.0f);
    EXPECT_NEAR(f.width("1250", 80.0f), one * 2.0f, 1e-3f);
    EXPECT_GT(f.width("Level 10", 40.0f), f.width("Level 1", 40.0f));
    // Bold digits share one advance, so counters do not jitter as they change.
    EXPECT_FLOAT_EQ(f.width("1111", 40.0f), f.width("8888", 40.0f));
}

TEST_F(FontTest, LayoutCentresTheLineOnItsY) {
    const Font& f = Font::defaultFont();
    std::vector<GlyphQuad> quads;
    f.layout("H H", 100.0f, Vec2(10.0f, 500.0f), quads);
    ASSERT_EQ(quads.size(), 2u);  // the space has no quad
    const UiRect& h = quads[0].rect;
    EXPECT_NEAR(h.y + h.h * 0.5f, 500.0f, 10.0f);
    EXPECT_GT(h.x, 10.0f - 10.0f);
    EXPECT_GT(quads[1].rect.x, h.right());
    EXPECT_GT(quads[0].uv.w, 0.0f);
}

TEST_F(FontTest, UnknownCharactersStillTakeRoom) {
    const Font& f = Font::defaultFont();
    EXPECT_GT(f.width("\xE4\xB8\x80", 40.0f), 0.0f);  // a CJK character outside the atlas
}

TEST(FontLoading, AMissingFileLeavesTheFontEmpty) {
    Font missing;
    EXPECT_FALSE(missing.load("/nonexistent/font.ttf"));
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.width("abc", 10.0f), 0.0f);
}

}  // namespace
}  // namespace rf
