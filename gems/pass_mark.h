#pragma once
// The level's pass mark: the level is passed once the gem money collected exceeds this share
// of the level's whole gem money. The player's progress and the gem repair of a damaged save
// both measure against it.
#include <cstdint>

namespace rf {

inline constexpr float kPassMarkShare = 0.8f;

constexpr bool passesLevel(std::int32_t collectedMoney, std::int32_t allGemMoney) {
    return float(allGemMoney) * kPassMarkShare < float(collectedMoney);
}

}  // namespace rf
