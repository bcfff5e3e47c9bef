/*
 * Pins the numbering of the gem kinds, from 1 to kGemTypeCount, and what hangs on it: text, price,
 * colour, size and parsing. A kind added or moved in the order shows up here as a mismatch.
 */
#include <gtest/gtest.h>

#include "gems/gem_type.h"

namespace rf {
namespace {

TEST(GemKinds, NameTextPriceColourAndSizeOfKinds) {
    struct Case {
        int number;
        const char* text;
        int price;
        int colour;
        int size;
    };
    // Kinds run in threes, small to large within a colour. For 11, (11 - 1) / 3 gives colour 3 and
    // (11 - 1) % 3 gives size 1.
    const Case cases[] = {
        {1, "gem_Red_Small", 10, 0, 0},      {2, "gem_Red_Medium", 20, 0, 1},
        {7, "gem_Yellow_Small", 150, 2, 0},  {11, "gem_Purple_Medium", 550, 3, 1},
        {13, "gem_White_Small", 1000, 4, 0}, {18, "gem_Blue_Large", 5000, 5, 2},
        {21, "gem_Pink_Large", 10000, 6, 2},
    };
    for (const Case& c : cases) {
        const GemType t = static_cast<GemType>(c.number);
        EXPECT_EQ(gemKindText(t), c.text);
        EXPECT_EQ(gemPrice(t), c.price) << c.text;
        EXPECT_EQ(gemColourIndex(t), c.colour) << c.text;
        EXPECT_EQ(gemSizeIndex(t), c.size) << c.text;
    }
}

TEST(GemKinds, LargeKindsAreTheMultiplesOfThree) {
    for (int n = 1; n <= kGemTypeCount; ++n)
        EXPECT_EQ(isLargeGem(static_cast<GemType>(n)), n % 3 == 0) << n;
}

TEST(GemKinds, PriceTableIsInKindOrderAndRisesStrictly) {
    const auto table = makePriceTable();
    ASSERT_EQ(table.size(), std::size_t(kGemTypeCount));
    int position = 0;
    // Starting at 0 also makes the first price prove itself positive.
    int previous = 0;
    for (const auto& [kind, price] : table) {
        EXPECT_EQ(gemNumber(kind), position + 1);
        EXPECT_GT(price, previous);
        previous = price;
        ++position;
    }
    EXPECT_EQ(table.begin()->second, 10);
    EXPECT_EQ(table.rbegin()->second, 10000);
}

TEST(GemKinds, KindParsesFromNumberOrNameOnly) {
    EXPECT_EQ(parseGemType("7"), GemType::Yellow_Small);
    EXPECT_EQ(parseGemType(" 21 "), GemType::Pink_Large);
    EXPECT_EQ(parseGemType("Green_Large"), GemType::Green_Large);
    for (int n = 1; n <= kGemTypeCount; ++n) {
        const GemType t = static_cast<GemType>(n);
        EXPECT_EQ(parseGemType(gemTypeName(t)), t);
    }
    // 0 and 22 are the numbers next to the valid range. The text with the "gem_" prefix is refused
    // although gemKindText() returns it; names must match in case, and a number may not have
    // letters after it.
    for (const char* bad : {"0", "22", "-3", "", "gem_Red_Small", "red_small", "Red", "7x"})
        EXPECT_EQ(parseGemType(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace rf
