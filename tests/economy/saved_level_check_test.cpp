// The repairs a level scene makes to a damaged save before it restores from it: each ID taken
// once, IDs with bytes that are not printable dropped, a level that does not fit the scene
// dropped whole, and records beyond what the level can hold dropped.
#include "economy/saved_level_check.h"

#include <gtest/gtest.h>

#include "persistence/save_line.h"

namespace rf::test {
namespace {

// A wall of 4 cells across and 5 up from (-1.5, 0.5), as a level's data gives it: cells
// x -1.5 .. 1.5, y 0.5 .. 4.5; two charges; a budget for 3 of the cheapest gems.
const LevelShape kShape{4, 5, Vec3(-1.5f, 0.5f, 0.0f), Vec3(1.0f), 2, 30};

const std::vector<std::string> kKept = {
    "player_stats;3;970;3",
    "game_manager;4;(1.40, 1.40, 1.40)",
    "tray;1;(1.85000, 0.20000, 0.00000);(-1.85000, 0.20000, 0.00000)",
};
const std::vector<std::string> kLevel = {
    "10;rock_1_1;(-1.50, 0.50, 0.00);(1.00, 1.00, 1.10);5;False",
    "11;rock_2_1;(1.00, 0.50, 0.00);(1.00, 1.00, 1.10);5;True",
    "12;rock_1_2;(-0.50, 4.00, 0.00);(1.00, 1.00, 1.10);50;False",
    "d_13;dynamite;0;10;10",
    "enviorment_manager;",
    "20;gem_Red_Small;(-1.32, 0.66, -0.35);1",
    "gems_controller;30",
    "gem_shop;0",
};

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RepairCase {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> kept;     // the lines left, in order
    std::vector<std::string> noteHas;  // a text each repair's line holds, in order
};

TEST(SavedLevelCheck, RepairsWhatWouldStrandThePlayerAndLeavesASoundLevelAlone) {
    const std::string nul("play\0er_stats;1;0;1", 19);
    const std::vector<RepairCase> cases = {
        {"a sound level", join(kKept, kLevel), join(kKept, kLevel), {}},
        {"a stale player_stats above the real one: the first is taken",
         join({"player_stats;1;0;1"}, join(kKept, kLevel)),
         join({"player_stats;1;0;1"}, join({kKept[1], kKept[2]}, kLevel)),
         {"1 later line(s) of an ID read before dropped (player_stats)"}},
        {"a block's ID twice: the first line stays",
         join(kKept, join(kLevel, {"10;rock_1_1;(1.50, 4.50, 0.00);(1.00, 1.00, 1.10);5;False"})),
         join(kKept, kLevel),
         {"1 later line(s) of an ID read before dropped (10)"}},
        {"IDs with bytes that are not printable ASCII",
         join({nul, "player_stats\x01;1;0;1", "game\xC3\xA9manager;9", "\t;1"},
              join(kKept, kLevel)),
         join(kKept, kLevel),
         {"4 line(s) whose ID holds a byte that is not printable ASCII"}},
        {"a taller scene's wall: everything of the level goes",
         join(kKept,
              join(kLevel, {"14;rock_1_1;(-1.50, 7.50, 0.00);(1.00, 1.00, 1.10);900;False"})),
         kKept,
         {"block 14 at (-1.50, 7.50, 0.00) stands on no cell of the scene's wall); its 9 "
          "record(s) dropped"}},
        {"a wider scene's wall, off this grid's cells",
         join(kKept, {"15;rock_1_1;(-2.00, 0.50, 0.00);(1.00, 1.00, 1.10);5;False",
                      "enviorment_manager;"}),
         kKept,
         {"block 15 at (-2.00, 0.50, 0.00) stands on no cell"}},
        {"a gem outside the wall",
         join(kKept, join(kLevel, {"21;gem_Red_Small;(2.60, 0.66, -0.35);1"})),
         kKept,
         {"gem 21 at (2.60, 0.66, -0.35) lies outside the scene's wall"}},
        {"blocks on cells already covered, charges and gems beyond the level's count",
         join(kKept, join(kLevel, {"30;rock_1_1;(-1.50, 0.50, 0.00);(1.00, 1.00, 1.10);5;False",
                                   "31;rock_2_2;(0.00, 1.00, 0.00);(1.00, 1.00, 1.10);5;False",
                                   "32;rock_1_1;(-0.50, 0.50, 0.00);(1.00, 1.00, 1.10);5;False",
                                   "d_33;dynamite;0;32;32", "d_34;dynamite;0;32;32",
                                   "22;gem_Red_Small;(-0.40, 0.50, -0.35);1",
                                   "23;gem_Red_Small;(-0.40, 0.50, -0.35);1",
                                   "24;gem_Red_Small;(-0.40, 0.50, -0.35);1"})),
         join(kKept,
              join(kLevel, {"32;rock_1_1;(-0.50, 0.50, 0.00);(1.00, 1.00, 1.10);5;False",
                            "d_33;dynamite;0;32;32", "22;gem_Red_Small;(-0.40, 0.50, -0.35);1",
                            "23;gem_Red_Small;(-0.40, 0.50, -0.35);1"})),
         {"2 block record(s) beyond the wall's 20 cells", "1 charge record(s) beyond the level's 2",
          "1 gem record(s) beyond the 3 gems the level's budget can buy"}},
        {"positions that do not parse are their owners' to skip",
         join(kKept, {"16;rock_1_1;(nan, 1e30, -inf);(1.00, 1.00, 1.10);5;False",
                      "25;gem_Red_Small;(nan, 1e30, -inf);1", "26;gem_Red_Small;x;1"}),
         join(kKept, {"16;rock_1_1;(nan, 1e30, -inf);(1.00, 1.00, 1.10);5;False",
                      "25;gem_Red_Small;(nan, 1e30, -inf);1", "26;gem_Red_Small;x;1"}),
         {}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SaveData> records;
        for (const std::string& line : c.lines) records.push_back(parseLine(line));
        const SavedLevelRepair repair = checkSavedLevel(records, kShape);
        ASSERT_EQ(repair.dropped.size(), records.size());
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (!repair.dropped[i]) kept.push_back(c.lines[i]);
        EXPECT_EQ(kept, c.kept);
        ASSERT_EQ(repair.notes.size(), c.noteHas.size());
        for (std::size_t i = 0; i < c.noteHas.size(); ++i)
            EXPECT_NE(repair.notes[i].find(c.noteHas[i]), std::string::npos) << repair.notes[i];
    }
}

TEST(SavedLevelCheck, AHugeFileOfCopiedBlocksComesDownToTheWall) {
    std::vector<SaveData> records;
    for (const std::string& line : join(kKept, kLevel)) records.push_back(parseLine(line));
    for (int n = 0; n < 100000; ++n)
        records.push_back(SaveData(std::to_string(1000 + n), {"rock_1_1", "(1.50, 4.50, 0.00)",
                                                              "(1.00, 1.00, 1.10)", 5, false}));
    const SavedLevelRepair repair = checkSavedLevel(records, kShape);
    const auto kept = std::count(repair.dropped.begin(), repair.dropped.end(), false);
    // The level's own records and the first copy, on a free cell.
    EXPECT_EQ(kept, std::ptrdiff_t(kKept.size() + kLevel.size() + 1));
    ASSERT_EQ(repair.notes.size(), 1u);
    EXPECT_NE(repair.notes[0].find("99999 block record(s) beyond"), std::string::npos);
}

}  // namespace
}  // namespace rf::test
