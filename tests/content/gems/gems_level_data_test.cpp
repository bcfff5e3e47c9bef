/*
 * Checks the gem and economy sections of the level data from both sides: the four shipped levels
 * must parse and grow richer from one to the next, and broken documents must be refused with an
 * error that tells where the fault lies.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/gems/gems_level_data.h"
#include "content/wall/wall_level_data.h"

namespace rf::content {
namespace {

nlohmann::json shippedLevel(int scene) {
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, scene));
    return nlohmann::json::parse(in);
}

TEST(GemsLevelData, ShippedLevelsLoadAndGetRicherInTheLoop) {
    // Starting from zero makes the first level prove that its own budget is above zero.
    int previousBudget = 0;
    int previousKinds = 0;
    for (int scene = 1; scene <= 4; ++scene) {
        const GemsLevelData gems = parseGemsLevelData(shippedLevel(scene), "level");
        const EconomyLevelData economy = parseEconomyLevelData(shippedLevel(scene), "level");
        // The budget must rise strictly, while the number of kinds may stay the same from one
        // level to the next.
        EXPECT_GT(gems.gemMoney, previousBudget) << scene;
        EXPECT_GE(gems.targetedCount, previousKinds) << scene;
        EXPECT_EQ(gems.minChance, 80);
        EXPECT_EQ(gems.maxChance, 90);
        EXPECT_GE(economy.startingMoney, 0);
        previousBudget = gems.gemMoney;
        previousKinds = gems.targetedCount;
    }
}

TEST(GemsLevelData, RefusesDataThatCannotWork) {
    const char* bad[] = {
        R"({"gems": {"gem_money": -5, "targeted_count": 3}})",
        R"({"gems": {"gem_money": 100, "targeted_count": 0}})",
        R"({"gems": {"gem_money": 100, "targeted_count": 22}})",
        R"({"gems": {"gem_money": "lots", "targeted_count": 3}})",
        R"({"gems": {"gem_money": 100, "targeted_count": 3, "min_chance": 90, "max_chance": 80}})",
        R"({"gems": {"gem_money": 10000, "targeted_count": 20}})",  // could ask for a missing kind
        R"({"gems": 7})",
        R"({"economy": {"starting_money": -1}})",
    };
    for (const char* text : bad) {
        const auto level = nlohmann::json::parse(text);
        // Both parsers run on each row, so a row may break either section and one table serves
        // both.
        EXPECT_THROW(
            {
                parseGemsLevelData(level, "bad.json");
                parseEconomyLevelData(level, "bad.json");
            },
            LevelDataError)
            << text;
    }
    // The highest count that is accepted, 21, against the 22 refused above, here with a budget
    // large enough for it.
    const auto fine =
        nlohmann::json::parse(R"({"gems": {"gem_money": 500000, "targeted_count": 21}})");
    EXPECT_EQ(parseGemsLevelData(fine, "fine.json").gemMoney, 500000);
    // The exception is caught by hand because its text matters: it must name both the file and the
    // dotted path of the key. FAIL is reached only if nothing was thrown.
    try {
        parseGemsLevelData(nlohmann::json::parse(R"({"gems": {"gem_money": 1.5}})"), "x.json");
        FAIL();
    } catch (const LevelDataError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("x.json"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("gems.gem_money"));
    }
}

}  // namespace
}  // namespace rf::content
