/*
 * Checks bandLookup, which picks a value from a table of thresholds in ascending order. The last
 * row whose threshold the ratio has reached wins.
 */
#include "player/hit_bands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rf {
namespace {

TEST(HitBands, SparklesAndFragmentsByTheHitsTheRockNeeds) {
    const std::vector<std::pair<int, std::string>> sparkles = {
        {3, "easy"}, {5, "medium"}, {6, "hard"}};
    const std::vector<std::pair<int, int>> fragments = {{3, 10}, {5, 5}, {6, 2}};
    struct Case {
        float ratio;
        const char* sparkle;
        int fragments;
    };
    // The edges belong to the upper band: 4.99 still gives easy and 5.0 gives medium. Ratios under
    // the first threshold, even negative ones, take the first row.
    const Case cases[] = {
        {0.2f, "easy", 10},  {2.99f, "easy", 10}, {3.0f, "easy", 10},
        {4.99f, "easy", 10}, {5.0f, "medium", 5}, {5.5f, "medium", 5},
        {6.0f, "hard", 2},   {320.0f, "hard", 2}, {-1.0f, "easy", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandLookup(sparkles, c.ratio), c.sparkle) << c.ratio;
        EXPECT_EQ(bandLookup(fragments, c.ratio), c.fragments) << c.ratio;
    }
}

// One row answers for every ratio; an empty table returns the caller's fallback.
TEST(HitBands, ShortTables) {
    const std::vector<std::pair<int, int>> one = {{3, 7}};
    EXPECT_EQ(bandLookup(one, 0.0f), 7);
    EXPECT_EQ(bandLookup(one, 99.0f), 7);
    const std::vector<std::pair<int, int>> none;
    EXPECT_EQ(bandLookup(none, 1.0f, -4), -4);
}

}  // namespace
}  // namespace rf
