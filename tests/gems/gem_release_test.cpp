#include <gtest/gtest.h>

#include <numeric>

#include "gems/gem_release.h"
#include "platform/core/scripted_random.h"

namespace rf {
namespace {

using G = GemType;

TEST(GemRelease, WorkedExamplesOfTheReleaseRule) {
    struct Case {
        const char* what;
        int rows, cols, share, kinds;
        std::vector<GemType> first;  // the first gems released, in order
        std::size_t gemCount;
        int released;
    };
    const Case cases[] = {
        // Per-gem shares 50, 40 and 30 lie strictly between no two of the three red prices.
        {"one cell, three kinds", 1, 1, 100, 3, std::vector<G>(6, G::Red_Small), 6, 60},
        // The third per-gem share is exactly 200, a price, so that gem falls back to red.
        {"two high, all kinds",
         2,
         1,
         1000,
         21,
         {G::Purple_Small, G::Purple_Small, G::Red_Small, G::Yellow_Small, G::Red_Large},
         5,
         990},
        // The first per-gem share is exactly 2500.
        {"two by two, all kinds", 2, 2, 5000, 21, {G::Red_Small, G::Red_Small}, 0, 0},
    };
    const auto prices = makePriceTable();
    for (const Case& c : cases) {
        const ReleasedGems r = releaseGems(c.rows, c.cols, c.share, c.kinds, prices);
        ASSERT_GE(r.kinds.size(), c.first.size()) << c.what;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(r.kinds[i], c.first[i]) << c.what << " gem " << i;
        if (c.gemCount) {
            EXPECT_EQ(r.kinds.size(), c.gemCount) << c.what;
            EXPECT_EQ(r.released, c.released) << c.what;
        }
        int sum = 0;
        for (GemType k : r.kinds) sum += gemPrice(k);
        EXPECT_EQ(sum, r.released) << c.what;
        EXPECT_LE(r.released, c.share) << c.what;
    }
}

TEST(GemRelease, ReleasedValueNeverExceedsTheShareAndStaysAboveTheFloor) {
    const auto prices = makePriceTable();
    for (int rows = 1; rows <= 3; ++rows)
        for (int cols = 1; cols <= 3; ++cols)
            for (int share : {0, 9, 10, 11, 199, 2500, 12345, 99999, 2000000000})
                for (int kinds : {1, 3, 12, 21}) {
                    const ReleasedGems r = releaseGems(rows, cols, share, kinds, prices);
                    EXPECT_LE(r.released, share);
                    EXPECT_GE(r.released, 0);
                    for (GemType k : r.kinds)
                        EXPECT_TRUE(gemNumber(k) <= kinds || k == G::Pink_Large);
                }
}

TEST(GemRelease, AShareOfTenThousandPerGemChoosesTheLastKindWhateverIsInPlay) {
    const ReleasedGems r = releaseGems(1, 1, 50000, 3, makePriceTable());
    ASSERT_FALSE(r.kinds.empty());
    EXPECT_EQ(r.kinds.front(), G::Pink_Large);
}

TEST(GemDistribution, ChoosesAPercentageOfRocksInKeyOrder) {
    ScriptedRandom script;
    script.pushInt(80);  // percentage
    for (int key : {3, 1, 4, 1, 0}) script.pushInt(key);
    ScopedGlobalRandom use(script);
    // 5 * 80 / 100 = 4 rocks; keys sorted stably: 0 (rock 4), 1 (rock 1), 1 (rock 3), 3 (rock 0).
    EXPECT_EQ(chooseGemRocks(5, 80, 90), (std::vector<std::size_t>{4, 1, 3, 0}));
    EXPECT_EQ(script.remaining(), 0u);
}

TEST(GemDistribution, NoRocksGiveNoChoiceAndNoShares) {
    ScriptedRandom script;
    script.pushInt(85);
    ScopedGlobalRandom use(script);
    EXPECT_TRUE(chooseGemRocks(0, 80, 90).empty());
    EXPECT_TRUE(splitGemBudget(5000, 0).empty());
}

TEST(GemDistribution, OneChosenRockNeverReshuffles) {
    // With one share both positions are 0 without a draw; each of the two moves draws only its
    // amount, between 10 % and 80 % of the share.
    ScriptedRandom script;
    script.pushInt(100).pushInt(799);
    ScopedGlobalRandom use(script);
    EXPECT_EQ(splitGemBudget(1000, 1), std::vector<std::int32_t>{1000});
    EXPECT_EQ(script.remaining(), 0u);
}

TEST(GemDistribution, MovesThatWouldLiftTheReceiverToATenthAreRefused) {
    // Budget 9000 over 3 rocks: 3000 each, cap 900. Positions come from [0, 2).
    ScriptedRandom script;
    script.pushInt(1).pushInt(0).pushInt(500);  // 0 would reach 3500, not below 900: refused
    script.pushInt(0).pushInt(0).pushInt(300);  // same share: nothing
    script.pushInt(0).pushInt(1).pushInt(2399);
    script.pushInt(1).pushInt(1).pushInt(300);
    script.pushInt(0).pushInt(1).pushInt(300);
    script.pushInt(1).pushInt(0).pushInt(300);
    ScopedGlobalRandom use(script);
    const auto shares = splitGemBudget(9000, 3);
    EXPECT_EQ(shares, (std::vector<std::int32_t>{3000, 3000, 3000}));
    EXPECT_EQ(script.remaining(), 0u);
}

TEST(GemDistribution, AMoveBelowTheCapChangesBothShares) {
    // Budget 100000 over 20 rocks: 5000 each, cap 10000; the receiver at 5000 + 3999 stays below.
    ScriptedRandom script;
    script.pushInt(7).pushInt(2).pushInt(3999);
    for (int k = 1; k < 40; ++k) script.pushInt(0).pushInt(0).pushInt(500);
    ScopedGlobalRandom use(script);
    const auto shares = splitGemBudget(100000, 20);
    EXPECT_EQ(shares[2], 8999);
    EXPECT_EQ(shares[7], 1001);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 100000);
}

TEST(GemDistribution, SharesLoseOnlyTheRemainderOfTheDivision) {
    for (int budget : {0, 7, 1000, 12345, 2147483647}) {
        const auto shares = splitGemBudget(budget, 7);
        const long long sum = std::accumulate(shares.begin(), shares.end(), 0LL);
        EXPECT_EQ(sum, budget - budget % 7) << budget;
    }
}

TEST(GemDistribution, BudgetCheckFlagsLevelsThatCouldAskForAMissingKind) {
    EXPECT_FALSE(budgetCanOutgrowKinds(2000000, 20, 21));  // every kind in play
    EXPECT_FALSE(budgetCanOutgrowKinds(60000, 20, 12));    // shares stay below 10000
    EXPECT_TRUE(budgetCanOutgrowKinds(100000, 20, 20));    // a tenth reaches 10000
    EXPECT_TRUE(budgetCanOutgrowKinds(30000, 2, 12));      // few rocks, big shares
}

TEST(GemProgress, ALevelWithoutGemMoneyCountsAsComplete) {
    EXPECT_FLOAT_EQ(gemProgress(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(gemProgress(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(gemProgress(0, 200), 0.0f);
}

}  // namespace
}  // namespace rf
