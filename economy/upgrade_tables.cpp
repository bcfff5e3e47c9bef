/*
 * Builds the damage and price tables of the upgrades, keyed by level, and looks prices up in them.
 */
#include "economy/upgrade_tables.h"

#include <array>

namespace rf {

namespace {

// The index is the level. kLastToolLevel fixes the size, so raising it without adding a value here
// would leave a zero at the end.
constexpr std::array<int, kLastToolLevel + 1> kPower = {
    1,   2,   3,   5,   10,  15,  20,  30,  40,  50,  65,  80,  95,  110,
    125, 140, 160, 180, 220, 260, 300, 360, 420, 480, 540, 600, 800,
};

// From level 2 on both price tables read 500 times the level.
std::map<int, int> priceTable(int level0, int level1) {
    std::map<int, int> table{{0, level0}, {1, level1}};
    for (int level = 2; level < kLastToolLevel; ++level) table.emplace(level, 500 * level);
    return table;
}

}  // namespace

std::map<int, int> makeToolPowerTable() {
    std::map<int, int> table;
    for (std::size_t level = 0; level < kPower.size(); ++level)
        table.emplace_hint(table.end(), int(level), kPower[level]);
    return table;
}

std::map<int, int> makeToolPriceTable() {
    return priceTable(300, 500);
}

std::map<int, int> makeTrayPriceTable() {
    return priceTable(500, 800);
}

std::int32_t priceAt(const std::map<int, int>& table, int level) {
    if (table.empty()) return 0;
    // Steps back from the first key above `level`: 5 finds its own price, 30 that of level 25. A
    // level below the first key gets the first price.
    auto it = table.upper_bound(level);
    if (it == table.begin()) return it->second;
    return std::prev(it)->second;
}

}  // namespace rf
