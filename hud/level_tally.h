#pragma once
// What a level has brought in, for its end: the gems taken from its wall, what they fetch and
// the most valuable of them. Every one of them is sold by the time the miner leaves (the next
// level's button sells what he carries). A level resumed from the save file counts from there.
#include <cstdint>
#include <optional>

#include "gems/gem_type.h"

namespace rf {

struct LevelTally {
    std::int32_t gems = 0;
    std::int64_t money = 0;
    std::optional<GemType> best;
    std::int32_t bestPrice = 0;

    void add(GemType type, std::int32_t price) {
        ++gems;
        money += price;
        if (!best || price > bestPrice) {
            best = type;
            bestPrice = price;
        }
    }
};

}  // namespace rf
