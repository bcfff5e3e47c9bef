/*
 * Checks the texts built for kinds and IDs in save records, and that the number reader understands
 * those IDs.
 */
#include <gtest/gtest.h>

#include "persistence/object_numbers.h"
#include "persistence/record_ids.h"

namespace rf::test {
namespace {

TEST(RecordIdsTest, BuildsKindsAndObjectIds) {
    EXPECT_EQ(records::rockKind(2, 1), "rock_2_1");
    EXPECT_EQ(records::gemKind("Pink_Large"), "gem_Pink_Large");
    EXPECT_EQ(records::objectId(-12), "-12");
    EXPECT_EQ(records::chargeId(40), "d_40");
}

TEST(RecordIdsTest, ObjectIdsReadBackAsTheirNumbers) {
    for (std::int32_t n : {0, 7, -7, 2147483647}) {
        // Separate counters, so that a reservation made through one form of ID cannot hide a
        // failure of the other.
        ObjectNumbers blocks, charges;
        blocks.reserveId(records::objectId(n));
        charges.reserveId(records::chargeId(n));
        EXPECT_TRUE(blocks.isReserved(n)) << n;
        EXPECT_TRUE(charges.isReserved(n)) << n;
    }
}

}  // namespace
}  // namespace rf::test
