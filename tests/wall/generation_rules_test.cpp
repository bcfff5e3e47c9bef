/*
 * Checks the rules behind wall generation without loading a scene: weighted choice, splitting
 * blocks into difficulty bands, hit point conversion, and measuring and placing dynamite layouts.
 * Most tests compare small inputs with results worked out by hand. Where the code needs a
 * collision probe or random numbers, a lambda or a scripted source stands in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scripted_random.h"
#include "wall/chance.h"
#include "wall/difficulty.h"
#include "wall/difficulty_bands.h"
#include "wall/dynamite_layout.h"

namespace rf {
namespace {

// The draw is multiplied by the sum of the weights, then each weight is subtracted until the rest
// fits. For {0, 2, 2} and 0.6, r = 2.4 passes the first two and leaves 0.4, so index 2 wins.
TEST(ChooseByChance, WalksTheWeightsWithTheScaledDraw) {
    struct Case {
        std::vector<float> weights;
        float u;
        std::size_t expected;
    };
    const Case cases[] = {
        {{3, 1}, 0.8f, 1},   // r = 3.2, then 0.2 <= 1
        {{3, 1}, 0.75f, 0},  // r = 3 <= 3: ties go to the earlier template
        {{3, 1}, 0.0f, 0},    {{3, 1}, 1.0f, 1},
        {{0, 0, 0}, 0.5f, 0},  // no weight at all: the first template
        {{0, 2, 2}, 0.0f, 0},  // r = 0 <= 0 picks a weightless first template
        {{0, 2, 2}, 0.6f, 2}, {{5}, 0.3f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseByChance(c.weights, c.u), c.expected) << "u=" << c.u;
}

struct BandCase {
    std::size_t count;
    std::vector<std::int32_t> percentages;
    std::vector<std::optional<Difficulty>> expected;
};

// Spreads the half-open bands over single blocks. Blocks that no band reaches stay empty, and a
// band ending past count would write outside the vector.
std::vector<std::optional<Difficulty>> grade(std::size_t count,
                                             const std::vector<std::int32_t>& p) {
    std::vector<std::optional<Difficulty>> out(count);
    for (const DifficultyBand& b : difficultyBands(count, p))
        for (std::size_t i = b.first; i < b.end; ++i) out[i] = kIndexDifficulty[b.index];
    return out;
}

TEST(DifficultyBands, EachBandTakesOneBlockMoreThanItsShare) {
    constexpr auto L1 = Difficulty::level_1;
    constexpr auto L2 = Difficulty::level_2;
    constexpr auto L3 = Difficulty::level_3;
    const std::optional<Difficulty> none;
    // With ten blocks, 20 percent is two plus one extra, so level_3 takes three, and 10 percent
    // gives level_4 two. In the first row both bands want six, but the second gets the four that
    // remain. A zero share gets no extra block.
    const BandCase cases[] = {
        {10, {50, 50}, {L1, L1, L1, L1, L1, L1, L2, L2, L2, L2}},
        {10, {0, 100}, {L2, L2, L2, L2, L2, L2, L2, L2, L2, L2}},
        {10, {30}, {L1, L1, L1, L1, none, none, none, none, none, none}},
        {10,
         {0, 0, 20, 10},
         {L3, L3, L3, Difficulty::level_4, Difficulty::level_4, none, none, none, none, none}},
        {3, {100, 100}, {L1, L1, L1}},  // the first band already reaches the top
        {0, {50, 50}, {}},
    };
    for (const BandCase& c : cases) EXPECT_EQ(grade(c.count, c.percentages), c.expected);
}

// The first band uses up all four blocks, yet the entry of 10 is still listed, as an empty band;
// index tells which percentage a band came from, since zeros are skipped.
TEST(DifficultyBands, ListsEveryNonZeroEntryEvenPastTheTop) {
    const std::vector<std::int32_t> p = {100, 0, 10};
    const auto bands = difficultyBands(4, p);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1].index, 2);
    EXPECT_EQ(bands[1].first, bands[1].end);
}

TEST(Difficulty, HitPointsMapBackOnlyForTheSevenValues) {
    for (Difficulty d : kIndexDifficulty) {
        EXPECT_EQ(difficultyFromHitPoints(hitPoints(d)), d);
        // Also fails if a level's hit points stop being divisible by five, because the step would
        // then lose the remainder.
        EXPECT_EQ(destructionStep(d) * 5, hitPoints(d));
    }
    for (int hp : {0, 4, 6, 51, 1599, -5}) EXPECT_FALSE(difficultyFromHitPoints(hp)) << hp;
}

TEST(DynamiteLayout, MeasuresOneRowMoreThanTheSpan) {
    const Vec3 cell(1.0f, 1.0f, 1.0f);
    const LayoutSpan span = layoutSpan({-100, -100, -100}, {-98, -99, -100}, cell);
    EXPECT_EQ(span.cols, 2);
    EXPECT_EQ(span.rows, 1);
    std::vector<Vec3> probes;
    // The lambda plays the collision test and reports blocks at x = -100 and -99 in the bottom
    // row, which become cells (0, 0) and (1, 0).
    const DynamiteCells layout =
        measureLayout(span, {-100, -100, -100}, cell, [&](const Vec3& c, const Vec3& half) {
            // The probe reaches a quarter of a cell each way from the centre, keeping it clear of
            // blocks in neighbouring cells.
            EXPECT_EQ(half, Vec3(0.25f));
            probes.push_back(c);
            return c.y == -100.0f && c.x <= -99.0f;
        });
    ASSERT_EQ(layout.size(), 9u);
    EXPECT_EQ(layout.front().first, (CellKey{0, 0}));
    // Three columns come before the first cell of row 1, so x runs fastest.
    EXPECT_EQ(layout[3].first, (CellKey{0, 1}));
    EXPECT_EQ(layout.back().first, (CellKey{2, 2}));
    EXPECT_EQ(probes.back(), Vec3(-98, -98, -100));
    EXPECT_EQ(coveredCells(layout), (std::vector<CellKey>{{0, 0}, {1, 0}}));
}

TEST(DynamiteLayout, FitsOnlyWhereEveryCoveredCellIsFreeInsideTheGrid) {
    WallCells cells;
    cells.reset(3, 3);
    const std::vector<CellKey> covered = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_TRUE(layoutFits(cells, {0, 0}, covered));
    EXPECT_TRUE(layoutFits(cells, {1, 1}, covered));
    EXPECT_FALSE(layoutFits(cells, {2, 0}, covered));  // (3, 0) is outside
    EXPECT_FALSE(layoutFits(cells, {0, 2}, covered));  // (0, 3) is outside
    // Taken cells add up from here on, so the order of the checks matters.
    cells.setStatus(1, 2, false);
    EXPECT_FALSE(layoutFits(cells, {0, 2}, covered));
    EXPECT_FALSE(layoutFits(cells, {1, 1}, covered));  // (1, 2) is taken
    cells.setStatus(2, 0, false);
    EXPECT_TRUE(layoutFits(cells, {0, 0}, covered));  // (1, 1) of the layout is not covered
    // Moved by (1, 0), the covered cell (1, 0) lands on (2, 0), which was just taken.
    EXPECT_FALSE(layoutFits(cells, {1, 0}, covered));
}

TEST(DynamiteLayout, ShuffleDrawsOneKeyPerFreeCellAndKeepsTiesInGridOrder) {
    WallCells cells;
    cells.reset(3, 2);
    cells.setStatus(1, 0, false);
    // Sorted by key, 0 gives (1, 1), the two 1s give (2, 0) and (0, 1), and the two 4s give (0, 0)
    // and (2, 1). An unstable sort could swap the equal pairs.
    ScriptedRandom script;
    // Free cells in order: (0,0) (2,0) (2,1) (1,1) (0,1); keys drawn from [0, 6).
    for (int k : {4, 1, 4, 0, 1}) script.pushInt(k);
    const auto order = shuffledFreeCells(cells, script);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(order, (std::vector<CellKey>{{1, 1}, {2, 0}, {0, 1}, {0, 0}, {2, 1}}));
}

}  // namespace
}  // namespace rf
