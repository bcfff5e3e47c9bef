#include "bot/wall_watch.h"

#include <gtest/gtest.h>

namespace rf::bot {
namespace {

BotView pose(std::uint64_t level, bool onGround, bool controllable, float z = -1.5f,
             bool movingDown = false) {
    BotView v;
    v.inLevel = true;
    v.levelId = level;
    v.onGround = onGround;
    v.controllable = controllable;
    v.movingDown = movingDown;
    v.position = Vec3(0.0f, 3.0f, z);
    return v;
}

TEST(WallWatch, CountsOnlyJumpsThatStartWhileClimbing) {
    WallWatch watch;
    const double dt = 0.5;
    watch.update(pose(1, true, true, -5.0f), dt);    // walking
    watch.update(pose(1, false, false, -5.0f), dt);  // the jump from the ground
    watch.update(pose(1, false, true), dt);          // climbing
    watch.update(pose(1, false, false), dt);         // the jump again, from the wall
    watch.update(pose(1, false, true), dt);
    watch.update(pose(1, false, false, -1.5f, true), dt);  // climbing down
    watch.update(pose(1, true, true, -4.5f), dt);
    EXPECT_EQ(watch.current().rejumps, 1);
    EXPECT_EQ(watch.current().offFaceSeconds, 0.0);
}

TEST(WallWatch, TimesHangingOffTheFaceAndStartsAfreshEachLevel) {
    WallWatch watch;
    watch.update(pose(1, false, true, -4.0f), 0.5);  // the press closing in after the jump
    watch.update(pose(1, false, true, -1.7f), 0.5);
    EXPECT_EQ(watch.current().offFaceSeconds, 0.0);
    for (int i = 0; i < 6; ++i) watch.update(pose(1, false, true, -4.0f), 0.5);  // hanging
    watch.update(pose(1, true, true, -6.0f), 1.0);  // on the ground is no hanging
    EXPECT_EQ(watch.current().offFaceSeconds, 3.0);
    watch.update(pose(2, false, true, -1.7f), 1.0);
    EXPECT_EQ(watch.current().offFaceSeconds, 0.0);
    EXPECT_EQ(watch.current().rejumps, 0);
}

// Pressing NEXT in the jump zone, just before the jump onto the wall, sends him up out of the
// level with the jump's control handed back: seconds far from the face that are no fault.
TEST(WallWatch, TheLeapOutOfTheLevelIsNotHanging) {
    WallWatch watch;
    watch.update(pose(1, true, true, -4.0f), 0.5);
    BotView leap = pose(1, false, true, -4.0f);
    leap.levelChangeStarted = true;
    for (int i = 0; i < 6; ++i) watch.update(leap, 0.5);
    EXPECT_EQ(watch.current().offFaceSeconds, 0.0);
    EXPECT_EQ(watch.current().rejumps, 0);
}

}  // namespace
}  // namespace rf::bot
