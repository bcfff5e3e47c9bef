#pragma once
// The repairs a level scene makes to the records it has read, before anything restores from
// them, so that no damaged file leaves a level that cannot be passed and no file, however long,
// holds up the start. Each repair is a log line.
//
// - Each ID is taken once, from the first line that carries it. Every look-up and every write
//   of the store takes the first line of an ID (the loading scene opens the scene it names, the
//   owners restore from it, a change replaces it), so a later line is one the game neither reads
//   nor keeps up to date: playing from it would restore one record and save another. A later
//   line of an ID is dropped.
// - An ID holding a byte that is not printable ASCII (or no byte at all) is not the ID it looks
//   like, nor any other the game writes: its line is dropped.
// - The level's own records (its blocks, charges and gems, and the wall's, the gems' and the
//   shop's records) must fit the scene that opened. A block or gem that stands outside the
//   scene's grid, or a block on no cell of it, was saved in another scene (a stale or damaged
//   "player_stats" opened the wrong one) and could never be mined or picked up: then every
//   record of the level goes, and the level starts afresh in this scene.
// - A level holds no more blocks than its grid has cells (a block on a cell an earlier block
//   covers goes), no more charges than it places, and no more gems than its budget buys at the
//   cheapest price; the records beyond those, in file order, are dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace rf {

// What the scene that opened can hold, from its level data.
struct LevelShape {
    int columns = 0;        // cells across (the wall's Rows)
    int rows = 0;           // cells up (the wall's Cols)
    Vec3 startPoint{0.0f};  // the centre of the bottom left cell
    Vec3 cellSize{1.0f};
    int charges = 0;            // the most charges the wall places
    std::int32_t gemMoney = 0;  // the level's gem budget
};

struct SavedLevelRepair {
    std::vector<bool> dropped;       // by position in the records checked
    std::vector<std::string> notes;  // one line per repair made
};

SavedLevelRepair checkSavedLevel(const std::vector<SaveData>& records, const LevelShape& shape);

// Makes the repairs on the scene's store when it is created, right after the store has read
// the file and before any owner looks for its record.
class SavedLevelCheck : public ComponentImpl<SavedLevelCheck, Behaviour> {
public:
    LevelShape shape;

    void awake() override;
};

}  // namespace rf
