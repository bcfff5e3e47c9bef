/*
 * Converts a difficulty to and from its hit points, its slot in kIndexDifficulty and its
 * destruction step. Both lookups scan that table, so a value missing from it gives empty or 0.
 */
#include "wall/difficulty.h"

namespace rf {

std::optional<Difficulty> difficultyFromHitPoints(std::int32_t hp) {
    for (Difficulty d : kIndexDifficulty)
        if (hitPoints(d) == hp) return d;
    return std::nullopt;
}

int difficultyIndex(Difficulty d) {
    for (int k = 0; k < kDifficultyCount; ++k)
        if (kIndexDifficulty[k] == d) return k;
    return 0;
}

// Must follow the enum by hand: level_3 has 125 hit points, and 125 / 5 = 25.
std::int32_t destructionStep(Difficulty d) {
    switch (d) {
        case Difficulty::level_1:
            return 1;
        case Difficulty::level_2:
            return 10;
        case Difficulty::level_3:
            return 25;
        case Difficulty::level_4:
            return 55;
        case Difficulty::level_5:
            return 100;
        case Difficulty::level_6:
            return 180;
        case Difficulty::level_7:
            return 320;
    }
    return 1;
}

}  // namespace rf
