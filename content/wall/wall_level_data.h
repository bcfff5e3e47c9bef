#pragma once
// The wall's part of a level data file: the "wall" object of content/levels/levelN.json.
//
//   "wall": {
//     "rows": 8, "cols": 14,              cells along x, cells along y
//     "cell_size": [1, 1, 1],             width, height and depth of one cell
//     "start_point": [-3.5, 0.5, 0],      centre of cell (0, 0)
//     "rocks_count": 60,                  placement attempts per pass
//     "dynamite_count": 2,                charge placement attempts
//     "rocks": [{"cols": 1, "rows": 1, "chance": 5}, ...],            main templates
//     "additional_rocks": [{"cols": 1, "rows": 1, "chance": 1}, ...], fill templates
//     "charges": [0, 1, 2],               charge layouts in play, by number
//     "difficulty_chances": [30, 25, 20, 15, 10, 0, 0],   percent per hardness, softest first
//     "colors": ["#e3c58f", ...]          optional: seven rock colours, softest first
//   }
//
// Other keys of the file, and unknown keys inside "wall", are ignored. Loading refuses data
// with which the wall could not be generated or rebuilt: the message names the file and the
// field.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace rf::content {

class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RockTemplateData {
    int cols = 1;  // width in cells
    int rows = 1;  // height in cells
    float chance = 1.0f;
    bool operator==(const RockTemplateData&) const = default;
};

struct WallLevelData {
    int rows = 8;
    int cols = 14;
    Vec3 cellSize{1.0f, 1.0f, 1.0f};
    Vec3 startPoint{0.0f};
    int rocksCount = 60;
    int dynamiteCount = 2;
    std::vector<RockTemplateData> rocks;
    std::vector<RockTemplateData> additionalRocks;
    std::vector<int> charges;
    std::vector<std::int32_t> difficultyChances;
    std::optional<std::array<Color, 7>> colors;
};

// The rock face behind the blocks stands this far in front of their centre plane (in front
// of the thinnest block's centre), so a miner over a mined cell still has a face to press to.
inline constexpr float kBackingInFront = 0.35f;

// The largest grid a level may ask for along either axis.
inline constexpr int kMaxWallCells = 4096;

// Reads the "wall" object of a level data document. `source` names the file in messages.
WallLevelData parseWallLevelData(const nlohmann::json& level, const std::string& source);
// Reads and parses a level data file.
WallLevelData loadWallLevelData(const std::string& path);
// The level data file of a level scene: content/levels/level<sceneIndex>.json under `root`.
std::string levelDataPath(const std::string& root, int sceneIndex);

}  // namespace rf::content
