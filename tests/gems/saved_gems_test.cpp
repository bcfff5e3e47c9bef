// What a resumed level's gem account calls for, from the file's figures alone.
#include "gems/saved_gems.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace rf {
namespace {

using Kind = SavedGemsMend::Kind;

struct MendCase {
    const char* name;
    std::optional<std::int32_t> total;
    std::int32_t budget;
    std::size_t gemRecords;
    std::int64_t restored;
    std::int64_t sold;
    Kind kind;
    std::int32_t newTotal;  // for Retotal
};

TEST(SavedGems, EveryRestorableGemIsKeptAndOnlyATotalThatCannotBePassedComesDown) {
    const MendCase cases[] = {
        {"a whole level", 1740, 2000, 60, 480, 1260, Kind::None, 0},
        {"a new level's gems all in the wall", 1740, 2000, 90, 1740, 0, Kind::None, 0},
        // 38 gems of 400 and 1260 sold: 1660 of 1740 is past the 1392 of the pass mark.
        {"gems lost, still passable", 1740, 2000, 38, 400, 1260, Kind::None, 0},
        // 1392 is exactly 80 %; the level needs more than that.
        {"gems lost, at the pass mark", 1740, 2000, 10, 132, 1260, Kind::Retotal, 1392},
        {"gems lost, short of the pass mark", 1740, 2000, 5, 50, 300, Kind::Retotal, 350},
        {"everything sold but a few lost", 1740, 2000, 0, 0, 1000, Kind::Retotal, 1000},
        {"a total of 0 under saved gems", 0, 2000, 45, 620, 0, Kind::Retotal, 620},
        {"a total that does not parse", std::nullopt, 2000, 12, 300, 100, Kind::Retotal, 400},
        {"gems never written", 0, 2000, 0, 0, 0, Kind::Draw, 0},
        {"no gem record can be read", 1740, 2000, 129, 0, 0, Kind::Draw, 0},
        {"no gem record and a total that does not parse", std::nullopt, 2000, 0, 0, 0, Kind::Draw,
         0},
        {"a level without a budget", 0, 0, 0, 0, 0, Kind::None, 0},
        {"more in the file than the total", 500, 2000, 50, 800, 0, Kind::None, 0},
    };
    for (const MendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SavedGemsMend mend =
            mendOfSavedGems(c.total, c.budget, c.gemRecords, c.restored, c.sold);
        EXPECT_EQ(mend.kind, c.kind);
        if (c.kind == Kind::Retotal) {
            EXPECT_EQ(mend.total, c.newTotal);
            // What is left, all collected on top of the sales, passes the new total.
            EXPECT_LT(float(mend.total) * 0.8f, float(c.restored + c.sold));
        }
        EXPECT_EQ(mend.why.empty(), c.kind == Kind::None);
    }
}

TEST(SavedGems, AnAccountPastTheRangeOfATotalIsCappedThere) {
    const SavedGemsMend mend = mendOfSavedGems(std::nullopt, 10, 3, 3'000'000'000LL, 5);
    EXPECT_EQ(mend.kind, Kind::Retotal);
    EXPECT_EQ(mend.total, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace rf
