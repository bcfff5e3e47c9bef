#include <gtest/gtest.h>

#include <cmath>

#include "tray/tray_capacity.h"
#include "tray/tray_stack.h"

namespace rf {
namespace {

TrayStack stackOf(float delta, float randDelt = 0.0f) {
    TrayStack s;
    s.radius = 1.2f;
    s.delta = delta;
    s.rand_delt = randDelt;
    s.deltaHeight = 0.5f;
    s.currentRadius = s.radius;
    return s;
}

TEST(TrayStack, FirstCircleTakesThirteenGemsAndTheFourteenthOpensAWiderOne) {
    TrayStack s = stackOf(30.0f);
    float lastAngle = 0;
    for (int gem = 1; gem <= 13; ++gem) {
        const TrayPlacement p = s.place(0.0f, Vec3(0.0f));
        EXPECT_FLOAT_EQ(s.a, 30.0f * float(gem)) << gem;
        EXPECT_FLOAT_EQ(glm::length(Vec2(p.target.x, p.target.z)), 1.2f) << gem;
        EXPECT_EQ(s.current_circle_count, 0) << gem;
        lastAngle = s.a;
    }
    EXPECT_FLOAT_EQ(lastAngle, 390.0f);  // the 13th gem lies on the bearing of the first
    const TrayPlacement p14 = s.place(0.0f, Vec3(0.0f));
    EXPECT_FLOAT_EQ(s.a, 30.0f);
    EXPECT_EQ(s.current_circle_count, 1);
    EXPECT_FLOAT_EQ(s.radius, 1.2f);                       // level 0's base radius
    EXPECT_FLOAT_EQ(s.currentRadius, 1.2f + 1.2f * 0.2f);  // widened by a fifth of it
    EXPECT_NEAR(glm::length(Vec2(p14.target.x, p14.target.z)), 1.44f, 1e-5f);
    EXPECT_FALSE(p14.raiseBones);
}

TEST(TrayStack, TargetSitsOnTheCentreAtHeightPlusGemHeight) {
    TrayStack s = stackOf(90.0f);
    s.rad = 0.017453292f;  // exact degrees, to read the bearing plainly
    const Vec3 c(1.0f, 2.0f, 3.0f);
    const TrayPlacement p = s.place(0.25f, c);
    EXPECT_NEAR(p.target.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.target.y, 2.25f, 1e-5f);
    EXPECT_NEAR(p.target.z, 3.0f - 1.2f, 1e-5f);
}

TEST(TrayStack, ThreeCirclesCompleteALevelAndFourLevelsALayer) {
    // delta 180: a circle is three gems (180, 360, 540); the fourth closes it.
    TrayStack s = stackOf(180.0f);
    int raises = 0;
    int gems = 0;
    auto stackUntil = [&](auto done) {
        while (!done()) {
            raises += s.place(0.0f, Vec3(0.0f)).raiseBones ? 1 : 0;
            ++gems;
            ASSERT_LT(gems, 1000);
        }
    };
    stackUntil([&] { return s.level == 1; });
    EXPECT_EQ(raises, 1);
    EXPECT_FLOAT_EQ(s.currentHeight, 0.5f);
    EXPECT_FLOAT_EQ(s.currentRadius, 3.0f + 0.1f);  // level 1's base radius plus 0.1
    // Level 0's base radius is what its last circle reached: 1.2 widened three times by 0.24.
    EXPECT_NEAR(s.level_radius[0], 1.2f + 3 * 0.24f, 1e-5f);
    stackUntil([&] { return !s.changeRopeHeight; });
    EXPECT_EQ(raises, 3);  // levels 1, 2 and 3 raised the bones; closing the layer does not
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.circle_count, 1);
    EXPECT_FLOAT_EQ(s.currentHeight, 0.0f);
    EXPECT_NEAR(s.currentRadius, s.level_radius[0] + 0.1f, 1e-5f);
}

TEST(TrayCapacity, TableEndsAndSignThresholds) {
    EXPECT_EQ(kTrayCapacity.front(), 15);
    EXPECT_EQ(kTrayCapacity[4], 40);
    EXPECT_EQ(kTrayCapacity[11], 61);
    EXPECT_EQ(kTrayCapacity.back(), 91);
    EXPECT_EQ(makeCapacityTable().size(), 27u);
    EXPECT_TRUE(trayLooksFull(15, 15));
    EXPECT_FALSE(trayLooksFull(14, 15));
    EXPECT_TRUE(trayLooksFull(90, 91));
    EXPECT_FALSE(trayLooksFull(89, 91));
}

}  // namespace
}  // namespace rf
