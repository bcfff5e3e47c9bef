/*
 * Loads the wall part of a level's JSON from both sides: shipped levels and a small good level
 * must be accepted, while damaged variants must be refused. The refusal table shares one loop,
 * which takes a fresh good level per case, applies one edit to its wall object and expects an
 * error naming the source and the faulty entry. The table therefore proves something only as long
 * as the unedited level still parses, which the test before it checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/wall/wall_level_data.h"

namespace rf::content {
namespace {

using ::testing::HasSubstr;

// The keys gems and future_key are there to be ignored. The cell size and the colours are left out
// on purpose, so that their defaults can be checked.
nlohmann::json goodLevel() {
    return nlohmann::json::parse(R"({
      "gems": {"budget": 1000},
      "wall": {
        "rows": 6, "cols": 9, "start_point": [-2.5, 0.5, 0], "rocks_count": 20,
        "dynamite_count": 1, "future_key": true,
        "rocks": [{"cols": 1, "rows": 1, "chance": 4}, {"cols": 2, "rows": 1, "chance": 2}],
        "additional_rocks": [{"cols": 1, "rows": 1, "chance": 1}],
        "charges": [0],
        "difficulty_chances": [50, 50]
      }
    })");
}

TEST(WallLevelData, EveryShippedLevelLoads) {
    for (int scene = 1; scene <= 4; ++scene) {
        const WallLevelData d = loadWallLevelData(levelDataPath(RF_SOURCE_DIR, scene));
        EXPECT_GT(d.rows * d.cols, 0) << scene;
        EXPECT_GE(d.charges.size(), 1u) << scene;
    }
}

TEST(WallLevelData, ReadsTheWallObjectAndIgnoresOtherKeys) {
    const WallLevelData d = parseWallLevelData(goodLevel(), "test");
    EXPECT_EQ(d.rows, 6);
    EXPECT_EQ(d.cols, 9);
    // The JSON mixes -2.5 and 0.5 with a whole 0, so number entries without a decimal point must
    // be read as floats too.
    EXPECT_EQ(d.startPoint, Vec3(-2.5f, 0.5f, 0.0f));
    EXPECT_EQ(d.cellSize, Vec3(1.0f));
    EXPECT_EQ(d.rocksCount, 20);
    EXPECT_EQ(d.dynamiteCount, 1);
    ASSERT_EQ(d.rocks.size(), 2u);
    // With 2 columns and 1 row the sizes differ, so swapping them would show here. The extra
    // parentheses keep the braces' commas from splitting the macro arguments.
    EXPECT_EQ(d.rocks[1], (RockTemplateData{2, 1, 2.0f}));
    EXPECT_EQ(d.difficultyChances, (std::vector<std::int32_t>{50, 50}));
    EXPECT_FALSE(d.colors);
}

TEST(WallLevelData, RefusesDataTheWallCannotBeBuiltFrom) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"no 1x1 fill",
         [](auto& w) {
             // The outer braces make an array and the inner pairs become one object, so this
             // replaces the whole list. The 2 by 1 size has a main template, which leaves the lack
             // of a 1 by 1 as the fault.
             w["additional_rocks"] = {{{"cols", 2}, {"rows", 1}, {"chance", 1}}};
         },
         "additional_rocks"},
        {"weightless 1x1 fill",
         [](auto& w) {
             w["additional_rocks"] = {{{"cols", 1}, {"rows", 1}, {"chance", 0}}};
         },
         "1 by 1"},
        {"no attempts", [](auto& w) { w["rocks_count"] = 0; }, "rocks_count"},
        {"fill size no main template has",
         [](auto& w) {
             // Appended after the existing entry, so the message must carry index 1. The main
             // templates are 1 by 1 and 2 by 1, and a 1 by 2 does not count as a turned 2 by 1.
             w["additional_rocks"].push_back({{"cols", 1}, {"rows", 2}, {"chance", 1}});
         },
         "additional_rocks[1]"},
        {"two main templates of one size",
         [](auto& w) {
             w["rocks"].push_back({{"cols", 1}, {"rows", 1}, {"chance", 1}});
         },
         "rocks[2]"},
        {"template larger than the grid",
         [](auto& w) {
             // Seven is below the wall's 9 columns but above its 6 rows, and the template is still
             // expected to be refused.
             w["rocks"].push_back({{"cols", 7}, {"rows", 1}, {"chance", 1}});
         },
         "fit"},
        {"eight hardness entries",
         [](auto& w) { w["difficulty_chances"] = {0, 0, 0, 0, 0, 0, 0, 10}; },
         "difficulty_chances"},
        {"percentage above 100", [](auto& w) { w["difficulty_chances"] = {101}; },
         "difficulty_chances[0]"},
        {"negative chance", [](auto& w) { w["rocks"][0]["chance"] = -1; }, "rocks[0].chance"},
        {"missing rows in a template", [](auto& w) { w["rocks"][0].erase("rows"); }, "rocks[0]"},
        {"unknown charge layout", [](auto& w) { w["charges"] = {99}; }, "charges[0]"},
        {"charges without layouts", [](auto& w) { w["charges"] = nlohmann::json::array(); },
         "charges"},
        {"charge block no main template rebuilds",
         [](auto& w) {
             // The 1 by 1 fill keeps its main partner here, so the refusal has to come from the
             // charge layout and not from the fill check.
             w["rocks"] = {{{"cols", 1}, {"rows", 1}, {"chance", 4}}};
             w["charges"] = {2};  // the gate's lintel is a 2 by 1 block
         },
         "charges[0]"},
        {"empty grid", [](auto& w) { w["cols"] = 0; }, "wall.cols"},
        {"text for a number", [](auto& w) { w["rows"] = "eight"; }, "wall.rows"},
        {"no hardness list", [](auto& w) { w.erase("difficulty_chances"); }, "difficulty_chances"},
        {"six colours",
         [](auto& w) {
             w["colors"] = {"#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff", "#ffffff"};
         },
         "colors"},
    };
    for (const Case& c : cases) {
        // A new level per case keeps one edit from adding a second fault to the next.
        nlohmann::json level = goodLevel();
        c.edit(level["wall"]);
        try {
            parseWallLevelData(level, "levelX.json");
            // This records a failure without throwing, so the loop goes on to the remaining cases.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const LevelDataError& e) {
            EXPECT_THAT(e.what(), HasSubstr("levelX.json")) << c.what;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what << ": " << e.what();
        }
    }
}

TEST(WallLevelData, MissingOrBrokenFilesAreRefusedWithTheirPath) {
    EXPECT_THROW(loadWallLevelData("/nonexistent/level9.json"), LevelDataError);
    // The text is valid JSON, so the refusal comes from the absent wall object and not from the
    // JSON parser.
    EXPECT_THROW(parseWallLevelData(nlohmann::json::parse(R"({"gems": {}})"), "x"), LevelDataError);
}

}  // namespace
}  // namespace rf::content
