/*
 * Checks the source of fresh object numbers, which counts upwards from 1 and passes over numbers
 * reserved directly or through an ID.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/object_numbers.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

TEST(ObjectNumbersTest, CountsUpAndSkipsReservedNumbers) {
    ObjectNumbers numbers;
    numbers.reserve(2);
    numbers.reserve(3);
    numbers.reserve(5);
    std::vector<std::int32_t> got;
    for (int i = 0; i < 4; ++i) got.push_back(numbers.next());
    // Numbers 2, 3 and 5 are taken, so counting gives 1, then 4, then 6 and 7.
    EXPECT_THAT(got, ElementsAre(1, 4, 6, 7));
}

TEST(ObjectNumbersTest, ReservesTheNumbersOfBlockGemAndChargeIds) {
    ObjectNumbers numbers;
    // Only a complete number, with or without the d_ prefix, reserves anything: "4x" leaves 4
    // free. With 1 and 2 taken, the next number is 3.
    for (const char* id : {"1", "d_2", "-3", "d_-4", "player_stats", "d_", "d_x", "4x", "tray"})
        numbers.reserveId(id);
    EXPECT_TRUE(numbers.isReserved(1));
    EXPECT_TRUE(numbers.isReserved(2));
    EXPECT_TRUE(numbers.isReserved(-3));
    EXPECT_TRUE(numbers.isReserved(-4));
    EXPECT_FALSE(numbers.isReserved(4));
    EXPECT_FALSE(numbers.isReserved(0));
    EXPECT_EQ(numbers.next(), 3);
}

TEST(ObjectNumbersTest, NeverRepeatsANumber) {
    ObjectNumbers numbers;
    std::int32_t last = numbers.next();
    numbers.reserve(last);  // reserving a number already handed out changes nothing
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t n = numbers.next();
        EXPECT_GT(n, last);
        last = n;
    }
}

}  // namespace
}  // namespace rf::test
