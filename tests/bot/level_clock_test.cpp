/*
 * Feeds a level clock hand-written scenes, level numbers and times, and checks when it reports a
 * new level and how long each finished one lasted.
 */
#include "bot/level_clock.h"

#include <gtest/gtest.h>

namespace rf::bot {
namespace {

TEST(LevelClock, TimesEachLevelFromItsSceneToTheNext) {
    LevelClock clock;
    EXPECT_FALSE(clock.update(0, 0, 0.0));  // the loading scene
    EXPECT_EQ(clock.currentLevel(), 0);
    EXPECT_TRUE(clock.update(11, 1, 0.5));
    EXPECT_FALSE(clock.update(11, 2, 100.0));  // the level number rises before the scene goes
    EXPECT_FALSE(clock.update(0, 0, 101.0));   // between scenes
    EXPECT_TRUE(clock.update(27, 2, 104.5));
    EXPECT_EQ(clock.currentLevel(), 2);
    EXPECT_DOUBLE_EQ(clock.currentStart(), 104.5);
    EXPECT_TRUE(clock.update(31, 3, 300.0));
    ASSERT_EQ(clock.finished().size(), 2u);
    EXPECT_EQ(clock.finished()[0].level, 1);
    // A level runs until the next one's scene appears, so the gap between scenes counts: 104.5 -
    // 0.5 = 104, not 101 - 0.5.
    EXPECT_DOUBLE_EQ(clock.finished()[0].seconds, 104.0);
    EXPECT_EQ(clock.finished()[1].level, 2);
    EXPECT_DOUBLE_EQ(clock.finished()[1].seconds, 195.5);
}

}  // namespace
}  // namespace rf::bot
