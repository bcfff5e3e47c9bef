#pragma once
// The tool's damage per upgrade level and the prices of the tool and tray upgrades. The price at
// level L buys the step from L to L + 1; levels 0 to 25 carry prices, and the damage table goes
// one level further.
#include <cstdint>
#include <map>

namespace rf {

inline constexpr int kLastToolLevel = 26;

std::map<int, int> makeToolPowerTable();
std::map<int, int> makeToolPriceTable();
std::map<int, int> makeTrayPriceTable();

// The price of the step from `level`; past the last priced level, the last price (what the
// upgrade buttons keep showing beside "MAX").
std::int32_t priceAt(const std::map<int, int>& table, int level);

// The first tool level of each of the three tool models.
inline constexpr int kToolModelLevels[3] = {0, 6, 13};

}  // namespace rf
