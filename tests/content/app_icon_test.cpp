// The page's icons: the shipped files are what the game's art draws today, and each kind keeps
// the shape a launcher expects of it.
#include "content/app_icon.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace rf::content {
namespace {

int alphaAt(const AppIcon& icon, int x, int y) {
    return icon.rgba[(std::size_t(y) * icon.size + x) * 4 + 3];
}

TEST(AppIconTest, ShippedIconsAreTheGamesCurrentDrawing) {
    for (const AppIconFile& file : appIconFiles()) {
        SCOPED_TRACE(file.name);
        const std::string path = std::string(RF_SOURCE_DIR) + "/web/icons/" + file.name;
        int w = 0, h = 0, channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> shipped(
            stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
        ASSERT_TRUE(shipped) << path << " is missing: run build/rockface_icons web/icons";
        ASSERT_EQ(w, file.size);
        ASSERT_EQ(h, file.size);
        const AppIcon drawn = drawAppIcon(file.size, file.maskable);
        int worst = 0;
        for (std::size_t i = 0; i < drawn.rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(drawn.rgba[i]) - int(shipped.get()[i])));
        // A rounding step apart at most (another compiler's float results); anything more is
        // art that changed without the icons being drawn again.
        EXPECT_LE(worst, 2) << "run build/rockface_icons web/icons";
    }
}

TEST(AppIconTest, PlainIconHasClearCornersAndAnOpaqueMiddle) {
    const AppIcon icon = drawAppIcon(192, false);
    EXPECT_EQ(alphaAt(icon, 0, 0), 0);
    EXPECT_EQ(alphaAt(icon, 191, 191), 0);
    EXPECT_EQ(alphaAt(icon, 96, 96), 255);
    EXPECT_EQ(alphaAt(icon, 96, 2), 255);  // the straight edges reach the border
}

// A maskable icon is opaque to its corners, and everything that is not plain ground lies within
// the middle 80 % circle.
TEST(AppIconTest, MaskableIconKeepsItsArtInsideTheSafeCircle) {
    const AppIcon icon = drawAppIcon(192, true);
    int artPixels = 0, outside = 0;
    for (int y = 0; y < icon.size; ++y)
        for (int x = 0; x < icon.size; ++x) {
            ASSERT_EQ(alphaAt(icon, x, y), 255) << x << "," << y;
            // The ground is a vertical gradient: art is where a pixel differs from its row's
            // first pixel.
            const std::uint8_t* p = &icon.rgba[(std::size_t(y) * icon.size + x) * 4];
            const std::uint8_t* edge = &icon.rgba[std::size_t(y) * icon.size * 4];
            const bool art =
                std::abs(p[0] - edge[0]) + std::abs(p[1] - edge[1]) + std::abs(p[2] - edge[2]) > 6;
            if (!art) continue;
            ++artPixels;
            const float dx = (x + 0.5f) / icon.size - 0.5f;
            const float dy = (y + 0.5f) / icon.size - 0.5f;
            if (std::hypot(dx, dy) > 0.4f) ++outside;
        }
    EXPECT_GT(artPixels, icon.size * icon.size / 10);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace rf::content
