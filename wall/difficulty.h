#pragma once
// Rock hardness. Each value is the block's full hit points; the wall grades its blocks from
// level_1 at the bottom to level_7 at the top.
#include <array>
#include <cstdint>
#include <optional>

namespace rf {

enum class Difficulty : std::int32_t {
    level_1 = 5,
    level_2 = 50,
    level_3 = 125,
    level_4 = 275,
    level_5 = 500,
    level_6 = 900,
    level_7 = 1600,
};

inline constexpr int kDifficultyCount = 7;

// Index_Difficulty: position k of a level's hardness percentages grades with entry k.
inline constexpr std::array<Difficulty, kDifficultyCount> kIndexDifficulty = {
    Difficulty::level_1, Difficulty::level_2, Difficulty::level_3, Difficulty::level_4,
    Difficulty::level_5, Difficulty::level_6, Difficulty::level_7,
};

inline constexpr std::int32_t hitPoints(Difficulty d) {
    return static_cast<std::int32_t>(d);
}

// The difficulty whose hit points are `hp`; empty for any other number, which a save record
// can hold only when it is damaged.
std::optional<Difficulty> difficultyFromHitPoints(std::int32_t hp);

// 0 for level_1 up to 6 for level_7: the slot of the difficulty's material and look.
int difficultyIndex(Difficulty d);

// Diff_subtract: hit points per destruction level, a fifth of the full hit points, so that a
// living block goes through destruction levels 0 to 4.
std::int32_t destructionStep(Difficulty d);

}  // namespace rf
