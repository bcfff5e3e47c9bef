// The sky pass draws only the grid rows that can show more than the flat ground colour the
// frame is cleared to.
#include "platform/render/sky_grid.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace rf {
namespace {

class SkyRows : public ::testing::Test {
protected:
    Scene scene{"test", 0, true};
    // The first row for a camera pitched down by `pitch` degrees (negative: up).
    int firstRow(float pitch, const Vec3& toSun = glm::normalize(Vec3(0.3f, 0.8f, -0.5f))) {
        GameObject& o = scene.createObject("cam");
        o.transform().setPosition(Vec3(0, 5, -12));
        o.transform().setEulerAngles(Vec3(pitch, 0, 0));
        Camera& c = o.addComponent<Camera>();
        c.setPixelSize(720, 1280);
        return sky::firstVisibleRow(glm::inverse(c.viewProjection()), Vec3(0, 5, -12), toSun);
    }
};

TEST_F(SkyRows, TheRowsStartBelowTheHorizonAsFarAsItsBlendReaches) {
    struct Case {
        float pitch;
        int atLeast, atMost;
    };
    // Half the field of view (30 degrees) spans 12 rows; the ground blend reaches 9.6 degrees
    // below the horizon.
    const Case cases[] = {
        {-35.0f, 0, 0},   // looking up: all of it
        {0.0f, 7, 9},     // the horizon through the middle
        {25.0f, 17, 20},  // down at the ground: a band at the top
        {70.0f, 24, 24},  // straight down: none
    };
    for (const Case& c : cases) {
        const int row = firstRow(c.pitch);
        EXPECT_GE(row, c.atLeast) << "pitch " << c.pitch;
        EXPECT_LE(row, c.atMost) << "pitch " << c.pitch;
    }
}

TEST_F(SkyRows, ALowSunInViewKeepsItsGlowRows) {
    const Vec3 lowSunAhead = glm::normalize(Vec3(0.0f, -0.3f, 1.0f));
    EXPECT_LT(firstRow(25.0f, lowSunAhead), firstRow(25.0f));
}

TEST_F(SkyRows, TheGridCoversTheScreenRowByRowFromTheBottom) {
    const std::vector<Vec2> grid = sky::gridVertices();
    ASSERT_EQ(grid.size(), std::size_t(sky::kRows * sky::kVerticesPerRow));
    for (int row = 0; row < sky::kRows; ++row)
        for (int v = 0; v < sky::kVerticesPerRow; ++v) {
            const float y = grid[std::size_t(row * sky::kVerticesPerRow + v)].y;
            EXPECT_GE(y, -1.0f + 2.0f * float(row) / sky::kRows - 1e-6f);
            EXPECT_LE(y, -1.0f + 2.0f * float(row + 1) / sky::kRows + 1e-6f);
        }
}

}  // namespace
}  // namespace rf
