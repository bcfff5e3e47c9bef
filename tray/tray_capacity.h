#pragma once
// How many gems the tray holds at each of its 27 upgrade levels.
#include <array>
#include <cstdint>
#include <map>

namespace rf {

inline constexpr std::int32_t kLastTrayLevel = 26;

inline constexpr std::array<std::int32_t, kLastTrayLevel + 1> kTrayCapacity = {
    15, 20, 25, 30, 40, 43, 46, 49, 52, 55, 58, 61, 63, 65,
    67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91,
};

// The table as the tray holds it, level to capacity.
std::map<int, int> makeCapacityTable();

// The share of the tray's capacity that is loaded from which the full sign shows.
inline constexpr float kFullTrayLoad = 0.98f;
inline bool trayLooksFull(float count, float capacity) {
    return count / capacity >= kFullTrayLoad;
}

}  // namespace rf
