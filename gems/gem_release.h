#pragma once
// The arithmetic that turns a level's gem budget into gems: which rocks receive money, how much
// each receives, and which kinds make up one rock's share. Kept apart from the scene objects so
// that every number can be checked on its own. All divisions truncate towards zero.
#include <cstdint>
#include <map>
#include <vector>

#include "gems/gem_type.h"

namespace rf {

struct ReleasedGems {
    std::vector<GemType> kinds;  // in the order they are released
    std::int32_t released = 0;   // the summed prices of `kinds`
};

// The release rule for one rock of `rows` by `cols` cells and a share of `moneyCount`, choosing
// among the first `kindsInPlay` entries of `prices` (kind order) and, whenever the per-gem share
// reaches the last entry's price, the last entry. The comparisons with the prices are strict: a
// per-gem share equal to a price picks the first kind. What is not released is lost to the
// level.
ReleasedGems releaseGems(std::int32_t rows, std::int32_t cols, std::int32_t moneyCount,
                         int kindsInPlay, const std::map<GemType, std::int32_t>& prices);

// The rocks that receive gems: a percentage drawn from [minChance, maxChance), the rocks put in
// a random order (a key from [0, rockCount) each, stable among equal keys), and the first
// rockCount * percentage / 100 of them. Returns their indices into the wall's list, in order.
std::vector<std::size_t> chooseGemRocks(std::size_t rockCount, std::int32_t minChance,
                                        std::int32_t maxChance);

// Equal shares budget / count, then 2 * count random moves of money from the share at the
// higher of two drawn positions to the one at the lower, each kept only while the receiver stays
// below a tenth of the budget. Positions are drawn from [0, count - 1), so the last share never
// takes part.
std::vector<std::int32_t> splitGemBudget(std::int32_t budget, std::size_t count);

// Whether a level can ask for the most valuable kind without having it in play: true when
// `kindsInPlay` leaves out the last kind and a share can reach its price. After the reshuffle no
// share grows past a tenth of the budget unless it started above it, so the bound on a share is
// the larger of budget / minRocks and budget / 10.
bool budgetCanOutgrowKinds(std::int32_t budget, std::size_t minRocks, int kindsInPlay);

// The part of the level's gem money that has been collected, 0..1 and beyond. A level without
// gem money has nothing left to collect and counts as complete.
float gemProgress(std::int64_t collected, std::int64_t total);

}  // namespace rf
