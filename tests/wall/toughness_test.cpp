/*
 * Checks how the player level scales hit points, first in the plain functions and then on whole
 * walls. Levels up to 4 use the base values and each further group of four is a tougher loop. On a
 * wall the loop changes only HP: placement, difficulty and the save records stay the same, so a
 * rebuild works the toughness out again from the level. Walls are compared as copied Block values,
 * since the objects do not carry over between loads.
 */
#include "wall/toughness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/random.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {
namespace {

TEST(Toughness, TheFirstLoopIsTheLevelDataAndEachLaterLoopIsTougher) {
    // Levels of zero and below count as the first loop. From 1 on, the loop is (level - 1) / 4
    // rounded down: 4 gives 0, 5 gives 1 and 9 gives 2.
    for (int level : {-3, 0, 1, 2, 3, 4}) EXPECT_EQ(loopOfLevel(level), 0) << level;
    EXPECT_EQ(loopOfLevel(5), 1);
    EXPECT_EQ(loopOfLevel(8), 1);
    EXPECT_EQ(loopOfLevel(9), 2);
    for (Difficulty d : kIndexDifficulty) {
        for (int level = 1; level <= 4; ++level) {
            EXPECT_EQ(toughHitPoints(d, level), hitPoints(d));
            EXPECT_EQ(toughDestructionStep(d, level), destructionStep(d));
        }
        int before = hitPoints(d);
        // Each of these is the first level of its loop, 401 being the start of loop 100, so level
        // + 3 is the last level of the same loop.
        for (int level : {5, 9, 13, 401}) {
            const int hp = toughHitPoints(d, level);
            EXPECT_GT(hp, before) << hitPoints(d) << " on level " << level;
            EXPECT_EQ(toughHitPoints(d, level + 3), hp) << "the same for the whole loop";
            // A fifth of the hit points, but never below 1, so small values cannot give a step of
            // zero.
            EXPECT_EQ(toughDestructionStep(d, level), std::max(hp / 5, 1));
            before = hp;
        }
        EXPECT_GT(toughHitPoints(d, 2000000000), 0) << "no wrap on the highest levels";
    }
}

// Carries no ID, so blocks of two separately generated walls can compare equal.
struct Block {
    std::string kind;
    Difficulty difficulty;
    std::int32_t hp;
    bool operator==(const Block&) const = default;
};

// In the order the wall laid them; object numbers differ from one wall to the next.
std::vector<Block> blocks(const EnviormentManager& wall) {
    std::vector<Block> out;
    for (const Ref<Rock>& r : wall.InstantiatedRocks)
        if (Rock* rock = r.get())
            out.push_back({rock->GetStrType(), rock->GetDifficulty(), rock->HP});
    return out;
}

// The save file's lines without their record IDs.
std::vector<std::string> recordsWithoutIds(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Every line needs a semicolon: without one, find returns npos and substr throws. Only the
    // leading ID is cut, so a charge record would still hold the ID of its block.
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find(';')));
    return out;
}

class ToughWallTest : public WallTest {
protected:
    WallSetup setup() {
        WallSetup s;
        s.rows = 6;
        s.cols = 6;
        s.rocksCount = 12;
        s.rocks = {&makeRock(1, 1, 3.0f), &makeRock(2, 1, 1.0f)};
        s.fill = {&makeRock(1, 1, 1.0f)};
        s.chances = {30, 20, 20, 10, 10, 5, 5};
        return s;
    }
    EnviormentManager& onLevel(int level) {
        return loadLevel(
            setup(), [level](EnviormentManager& m) { m.PlayerLevel = [level] { return level; }; });
    }
};

// The same seed lays the same wall on level 1 and level 5: only the hit points differ, and the
// save file, which keeps each block's hardness, reads the same.
TEST_F(ToughWallTest, ALaterLoopLaysTheSameWallWithMoreHitPointsAndTheSameRecords) {
    Random::seedGlobal(5);
    const std::vector<Block> first = blocks(onLevel(1));
    const std::vector<std::string> firstFile = recordsWithoutIds(saveText());
    // Both steps matter: with the save in place the second load would rebuild the first wall, and
    // without the same seed the layouts would differ.
    std::filesystem::remove(savePath());
    Random::seedGlobal(5);
    const std::vector<Block> second = blocks(onLevel(5));
    EXPECT_EQ(recordsWithoutIds(saveText()), firstFile);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), 10u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].kind, first[i].kind) << i;
        EXPECT_EQ(second[i].difficulty, first[i].difficulty) << i;
        EXPECT_EQ(first[i].hp, hitPoints(first[i].difficulty)) << i;
        EXPECT_EQ(second[i].hp, toughHitPoints(first[i].difficulty, 5)) << i;
    }
}

TEST_F(ToughWallTest, AWallRebuiltFromItsSaveIsAsToughAsTheOneThatWasLeft) {
    Random::seedGlobal(8);
    std::vector<Block> left = blocks(onLevel(7));
    // Nothing is deleted or reseeded here, so this load reads the save of the one before; the
    // isLoading check confirms it. Level 7 lies in loop 1, so lost scaling would show up as base
    // hit points.
    std::vector<Block> rebuilt = blocks(onLevel(7));
    EXPECT_TRUE(EnviormentManager::instance->isLoading);
    const auto order = [](const Block& a, const Block& b) {
        return std::tie(a.kind, a.difficulty, a.hp) < std::tie(b.kind, b.difficulty, b.hp);
    };
    // A rebuild need not list blocks in the order they were laid. Sorting by every field makes the
    // comparison depend on the contents alone.
    std::sort(left.begin(), left.end(), order);
    std::sort(rebuilt.begin(), rebuilt.end(), order);
    EXPECT_EQ(rebuilt, left);
    for (const Block& b : rebuilt) EXPECT_EQ(b.hp, toughHitPoints(b.difficulty, 7));
}

}  // namespace
}  // namespace rf::test
