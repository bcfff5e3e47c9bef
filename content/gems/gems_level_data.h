#pragma once
// The gems' and the money's part of a level data file: the "gems" and "economy" objects of
// content/levels/levelN.json.
//
//   "gems": {
//     "gem_money": 2000,       the budget a fresh wall's gems share (Gem_Money)
//     "targeted_count": 6,     how many kinds, cheapest first, are in play (1..21)
//     "min_chance": 80,        optional: lowest percentage of rocks that receive gems
//     "max_chance": 90         optional: upper bound, excluded, of that percentage
//   },
//   "economy": {
//     "starting_money": 0      the money of a new game
//   }
//
// Loading refuses a level that could ask for the most valuable kind without having it in play
// (a budget of 10000 or more, which one rock may receive whole, with fewer than 21 kinds), so
// that no shipped level loses gems to a missing template.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rf::content {

struct GemsLevelData {
    std::int32_t gemMoney = 0;
    std::int32_t targetedCount = 1;
    std::int32_t minChance = 80;
    std::int32_t maxChance = 90;
};

struct EconomyLevelData {
    std::int32_t startingMoney = 0;
};

// Both throw LevelDataError naming `source` and the field.
GemsLevelData parseGemsLevelData(const nlohmann::json& level, const std::string& source);
EconomyLevelData parseEconomyLevelData(const nlohmann::json& level, const std::string& source);

}  // namespace rf::content
