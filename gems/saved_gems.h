#pragma once
// The account of a resumed level's gems as the save file holds it. Every gem of a level is
// either still in the file (in the wall or carried) or sold, and a sale removes the gem's record
// in the same write that adds its price to the shop's record; so the gem records' prices plus
// the shop's money add up to the level's total, unless the gems were never written whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_data.h"

namespace rf {

// Whether a record is a gem's: its first value is a gem kind text ("gem_Red_Small").
bool isGemRecord(const SaveData& record);
// The summed prices of the gem records among `records`, by the kind text of each.
std::int64_t savedGemMoney(const std::vector<SaveData>& records);
// The shop's money sold in this level as its record holds it, 0 without one.
std::int64_t savedShopMoney(const std::vector<SaveData>& records);

// Why the saved gems of a level cannot be restored and the level must get its gems again, or
// nothing when they can: a total of 0 with a budget to spend (the level was left before its
// gems were written), or gems worth less than the total (some were never written). A negative
// total is one that did not parse.
std::optional<std::string> whyGemsAreRespawned(std::int32_t total, std::int32_t budget,
                                               std::int64_t inFile, std::int64_t sold);

}  // namespace rf
