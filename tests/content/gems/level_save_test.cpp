// A level scene assembled from the shipped level data with the wall, the gems, the tray and the
// economy, run on a new data folder, then run again: what the save file holds.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "content/economy/add_economy.h"
#include "content/game_content.h"
#include "content/gems/add_gems.h"
#include "content/tray/add_tray.h"
#include "content/wall/add_wall.h"
#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "gems/gem_type.h"
#include "gems/gems_controller.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"
#include "wall/enviorment_manager.h"

namespace rf::content {
namespace {

// Empty fields in the middle are kept, but one after a final semicolon is dropped: "a;;b" gives
// three parts and "a;" gives one. An empty line gives none, so callers that read parts[0] need
// lines with text.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string p; std::getline(in, p, ';');) parts.push_back(p);
    return parts;
}

class LevelSaveTest : public ::testing::Test {
protected:
    // The tween engine and the execution order are set up after the reset and before any scene is
    // loaded.
    void SetUp() override {
        test::resetEngine();
        TweenEngine::install();
        content::fillExecutionOrder();
    }
    void TearDown() override { test::resetEngine(); }
    std::string saveText() const { return data_.saveText(); }

    // Loads the level on whatever save the data folder holds. It doesn't reset the engine or
    // delete the file, so the caller decides whether this is a new game or a restart.
    void run(int scene, int frames) {
        const std::string path = levelDataPath(RF_SOURCE_DIR, scene);
        std::ifstream in(path);
        const auto level = nlohmann::json::parse(in);
        const WallLevelData wall = parseWallLevelData(level, path);
        const GemsLevelData gems = parseGemsLevelData(level, path);
        const EconomyLevelData economy = parseEconomyLevelData(level, path);
        // Captured by value because the registered builder stays with the engine after this
        // function returns. The tray is made first, as the economy needs it, and the gems are
        // added last.
        Engine::get().registerScene(scene, "level", [=](Scene& s) {
            s.createObject("SaveManager").addComponent<SaveManager>();
            Tray& tray = addTray(s, Vec3(0.0f, 1.0f, -3.0f));
            const EconomyParts parts = addEconomy(s, economy, gems, wall.difficultyChances, tray);
            EnviormentManager& w = addWall(s, wall);
            w.DifficultyChances = [] { return GameManager::instance->DifficultyChances; };
            (void)parts;
            addGems(s, gems);
        });
        Engine::get().loadScene(scene);
        for (int i = 0; i < frames; ++i) Engine::get().tick(1.0f / 60.0f);
    }

    // A member, so the folder is there before SetUp and outlives TearDown, when the engine is
    // reset.
    test::TempDataFolder data_{"rf_levelsave"};
};

TEST_F(LevelSaveTest, ANewGameWritesItsRecordsInTheirFormsAndARestartChangesNothing) {
    for (int scene = 1; scene <= 4; ++scene) {
        // The level from the previous pass is gone before its file is deleted, so each level
        // starts as a new game.
        test::resetEngine();
        std::filesystem::remove(data_.savePath());
        run(scene, 30);
        const std::string text = saveText();
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines[0], "player_stats;1;0;1") << scene;
        EXPECT_EQ(lines[1], "game_manager;0;(1.00, 1.00, 1.00)") << scene;

        // Three numbers with exactly five decimals, such as (0.00000, 1.00000, -3.00000). The
        // two-decimal form in the game_manager record would not match.
        const std::regex vec5(R"(\(-?\d+\.\d{5}, -?\d+\.\d{5}, -?\d+\.\d{5}\))");
        long long gemSum = 0;
        int gemLines = 0;
        // Starts at -1 so that a missing gems_controller record can't pass for a sum of zero.
        long long controller = -1;
        int trayLines = 0;
        for (const std::string& line : lines) {
            const auto parts = split(line);
            if (parts[0] == "tray") {
                ++trayLines;
                ASSERT_EQ(parts.size(), 4u);
                EXPECT_EQ(parts[1], "0");
                EXPECT_TRUE(std::regex_match(parts[2], vec5)) << parts[2];
                EXPECT_TRUE(std::regex_match(parts[3], vec5)) << parts[3];
            } else if (parts[0] == "gems_controller") {
                // Gem records are told from the others by having four fields, the second beginning
                // with gem_. The controller's own record is taken here, by its first field.
                controller = std::stoll(parts[1]);
            } else if (parts.size() == 4 && parts[1].rfind("gem_", 0) == 0) {
                const auto kind = parseGemType(parts[3]);
                ASSERT_TRUE(kind) << line;
                // The kind is written twice in a gem record, as its text and as its name, and the
                // two must agree.
                EXPECT_EQ(parts[1], gemKindText(*kind)) << line;
                gemSum += gemPrice(*kind);
                ++gemLines;
            }
        }
        EXPECT_EQ(trayLines, 1);
        EXPECT_GT(gemLines, 10) << scene;
        // The controller's saved figure must equal the prices of all the saved gems added
        // together.
        EXPECT_EQ(controller, gemSum) << scene;

        // The engine starts over but the file stays, so this run loads what the first one saved.
        // The text must come out identical, which a freshly rolled set of gems or a drift in a
        // position would break.
        test::resetEngine();
        run(scene, 30);
        EXPECT_EQ(saveText(), text) << scene;
    }
}

TEST_F(LevelSaveTest, TheNextLevelKeepsTheMoneyTheToolAndTheTrayRecords) {
    run(1, 10);
    // Enough for one tool upgrade and four tray upgrades, 4100 in all, with 900 left over to
    // recognise in the next level.
    PlayerStats::instance->ChangeMoneyCountSave(5000);
    GameManager::instance->UpgradeTool();
    GameManager::instance->UpgradeTray();
    GameManager::instance->UpgradeTray();
    GameManager::instance->UpgradeTray();
    GameManager::instance->UpgradeTray();  // level 4 widens the model
    Engine::get().tick(1.0f / 60.0f);
    // The level changes first and the file is cut down afterwards. The stats record that remains
    // carries the new level, and the gem records of the old wall are gone, leaving three lines.
    PlayerStats::instance->ChangeLevel();
    SaveManager::Instance->ResetDataFile();
    const std::string kept = saveText();
    std::vector<std::string> lines;
    std::istringstream in(kept);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << kept;
    EXPECT_EQ(lines[0], "player_stats;2;900;2");
    // rfind with position 0 looks only at the start of the line, so this asks whether it begins
    // with that text. The rest of the record is left open.
    EXPECT_EQ(lines[1].rfind("game_manager;1;", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("tray;4;", 0), 0u) << lines[2];

    // Only the engine is reset. Level 2 must find its money, tool and tray in the file kept above.
    test::resetEngine();
    run(2, 30);
    EXPECT_EQ(PlayerStats::instance->Money, 900);  // 5000 less 300 and 500 + 800 + 1000 + 1500
    EXPECT_EQ(GameManager::instance->Tool_lvl, 1);
    const Tray& tray = *Engine::get().activeScene()->findComponent<Tray>();
    EXPECT_EQ(tray.upgrade_lvl, 4);
    EXPECT_FLOAT_EQ(tray.Capacity, 40.0f);
    // The model's width isn't just a number in the record: the bone has to be moved again when the
    // saved tray level is loaded.
    EXPECT_NEAR(tray.bone_1->localPosition().x, 1.85f + 0.3f, 1e-5f);
    EXPECT_FALSE(GemsController::instance->isLoading) << "the new level is seeded afresh";
    // The text before the tray record, that is the stats and the game manager, must still open the
    // file unchanged after the new level has saved its own gems.
    EXPECT_EQ(saveText().rfind(kept.substr(0, kept.find("\ntray")), 0), 0u);
}

}  // namespace
}  // namespace rf::content
