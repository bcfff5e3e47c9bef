/*
 * Checks that parseRecordNumber accepts a signed whole number, keeps it within inclusive bounds
 * and flags the result when it had to be moved.
 */
#include <gtest/gtest.h>

#include "gems/record_number.h"

namespace rf {
namespace {

TEST(RecordNumber, NumbersOutOfRangeComeBackAsTheNearestBound) {
    struct Case {
        const char* text;
        int value;
        bool clamped;
    };
    const Case cases[] = {
        {"5", 5, false},
        {" 26 ", 26, false},
        {"-1", 0, true},
        {"27", 26, true},
        {"+3", 3, false},
        {"99999999999999999999999", 26, true},
        {"-99999999999999999999999", 0, true},
    };
    for (const Case& c : cases) {
        const auto n = parseRecordNumber(c.text, 0, 26);
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(n->value, c.value) << c.text;
        EXPECT_EQ(n->clamped, c.clamped) << c.text;
    }
    // A number followed by other text is refused as a whole, not read up to the first stray
    // character.
    for (const char* bad : {"", "-", "abc", "1.5", "3 4", "0x10"})
        EXPECT_FALSE(parseRecordNumber(bad, 0, 26)) << bad;
}

}  // namespace
}  // namespace rf
