#pragma once
// The account of a resumed level's gems as the save file holds it. Every gem of a level is
// either still in the file (in the wall or carried) or sold, and a sale removes the gem's record
// in the same write that adds its price to the shop's record; so the gem records' prices plus
// the shop's money add up to the level's total, unless the gems were never written whole.
#include <cstddef>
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

// What a resumed level's gems, as the file holds them, call for.
struct SavedGemsMend {
    enum class Kind {
        None,     // the gems are restored and the stored total stands
        Draw,     // the level gets its gems drawn, as a fresh one
        Retotal,  // the gems are restored and the stored total becomes `total`
    };
    Kind kind = Kind::None;
    std::int32_t total = 0;
    std::string why;  // for the log line
};

// The account of a resumed level: `total` the stored total (nothing when it did not parse),
// `budget` the level's gem budget, `gemRecords` the gem records in the file, `restored` the
// prices of the gems restored from them and `sold` the shop's money of the level.
// Every restorable gem is kept. The total comes down to the gems restored plus what was sold
// when those can no longer pass the level; the gems are drawn only when the level has a budget
// and nothing of its gems is left to restore or was sold (a level left before its gems were
// written, or whose every gem record is past reading), since no total passes such a level.
SavedGemsMend mendOfSavedGems(std::optional<std::int32_t> total, std::int32_t budget,
                              std::size_t gemRecords, std::int64_t restored, std::int64_t sold);

}  // namespace rf
