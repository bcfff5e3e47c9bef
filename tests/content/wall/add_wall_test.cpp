/*
 * Builds walls from the shipped level data and checks the result from several sides: the filled
 * grid, the save file, the charge layouts, the block templates and the hide button. Most tests go
 * through a full scene load with a save manager, because the wall both writes its records and
 * rebuilds itself from them. Whether a load makes a new wall or restores one depends on the save
 * file left in the test's folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "content/wall/add_wall.h"
#include "content/wall/charge_layouts.h"
#include "content/wall/wall_templates.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "wall/detonator.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::content {
namespace {

class AddWallTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }
    EnviormentManager& level(int scene) {
        const WallLevelData data = loadWallLevelData(levelDataPath(RF_SOURCE_DIR, scene));
        // The data is captured by value because the engine keeps this builder after the function
        // has returned.
        Engine::get().registerScene(scene, "level", [data](Scene& s) {
            // The save manager is created before the wall, which needs it to look for saved
            // records and to write its own.
            s.createObject("save").addComponent<SaveManager>();
            addWall(s, data);
        });
        Engine::get().loadScene(scene);
        return *EnviormentManager::instance;
    }
    std::string savePath() const { return data_.savePath(); }
    std::string saveText() const { return data_.saveText(); }
    test::TempDataFolder data_{"rf_addwall"};
};

TEST_F(AddWallTest, EveryLevelFillsItsGridAndSavesOneRecordPerBlockAndCharge) {
    for (int scene = 1; scene <= 4; ++scene) {
        // Without this the second level would find the records of the first and not be built
        // afresh.
        std::filesystem::remove(savePath());
        Random::seedGlobal(std::uint64_t(scene));
        EnviormentManager& wall = level(scene);
        const WallLevelData data = loadWallLevelData(levelDataPath(RF_SOURCE_DIR, scene));
        EXPECT_EQ(wall.Cell_Status.size(), std::size_t(data.rows * data.cols)) << scene;
        EXPECT_EQ(wall.Cell_Status.freeCount(), 0u) << scene;
        std::set<std::string> blocks;
        int cells = 0;
        // The list may name a block more than once, so its area is added only the first time its
        // id is seen; a 2 by 2 block adds 4 cells in total.
        for (const Ref<Rock>& r : wall.InstantiatedRocks)
            if (blocks.insert(r->_id).second) cells += r->cols * r->rows;
        EXPECT_EQ(cells, data.rows * data.cols) << scene;
        std::istringstream lines(saveText());
        std::size_t count = 0;
        std::string last;
        for (std::string line; std::getline(lines, line); ++count) last = line;
        // One line per block and per charge plus the manager's closing line: 30 blocks and 2
        // charges would make 33.
        EXPECT_EQ(count, blocks.size() + wall.InstantiatedDynamites.size() + 1) << scene;
        EXPECT_EQ(last, "enviorment_manager;");
    }
}

TEST_F(AddWallTest, RebuildingLeavesTheSaveFileAsItWas) {
    Random::seedGlobal(42);
    level(2);
    const std::string fresh = saveText();
    // The save file stays in place and the random generator is not seeded again, so an equal file
    // shows that the wall came from the records and not from a second roll.
    EnviormentManager& again = level(2);
    EXPECT_TRUE(again.isLoading);
    EXPECT_EQ(saveText(), fresh);
}

TEST_F(AddWallTest, MeasuredChargeLayoutsMatchTheirBlocks) {
    WallLevelData data = loadWallLevelData(levelDataPath(RF_SOURCE_DIR, 4));
    // One charge of each layout and no further dynamite, so that charges and layouts can be paired
    // by index below.
    data.charges = {0, 1, 2, 3};
    data.dynamiteCount = 0;
    Engine::get().registerScene(1, "level", [data](Scene& s) {
        s.createObject("save").addComponent<SaveManager>();
        addWall(s, data);
    });
    Engine::get().loadScene(1);
    const EnviormentManager& wall = *EnviormentManager::instance;
    ASSERT_EQ(wall.InitDynamites.size(), chargeLayouts().size());
    for (std::size_t i = 0; i < chargeLayouts().size(); ++i) {
        const ChargeLayout& layout = chargeLayouts()[i];
        // Spreads each block into its cells: one at x 1, y 0 with 2 cols and 1 row gives (1, 0)
        // and (2, 0).
        std::vector<CellKey> expected;
        for (const ChargeBlock& b : layout.blocks)
            for (int y = b.y; y < b.y + b.rows; ++y)
                for (int x = b.x; x < b.x + b.cols; ++x) expected.push_back({x, y});
        std::vector<CellKey> got = coveredCells(wall.InitDynamites[i]->DCell_status);
        // Orders by y and then x, so (3, 0) comes before (0, 1). Both lists are sorted because
        // only the set of cells matters, not the order in which each side lists them.
        auto less = [](CellKey a, CellKey b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(expected.begin(), expected.end(), less);
        std::sort(got.begin(), got.end(), less);
        EXPECT_EQ(got, expected) << layout.name;
        const Dynamite& d = *wall.InitDynamites[i];
        // Must stop the test on failure, since the next line follows this reference.
        ASSERT_TRUE(d.DynamiteRock) << layout.name;
        EXPECT_TRUE(d.DynamiteRock->gameObject().compareTag(kDynamiteTag));
        const Detonator* det = d.gameObject().getComponentInChildren<Detonator>();
        ASSERT_NE(det, nullptr) << layout.name;
        EXPECT_GE(det->dynamite_objs.size(), 1u);
        EXPECT_TRUE(det->dynamite_blow);
    }
}

TEST_F(AddWallTest, BlocksHaveFiveVersionsWithGrowingCracksAndOptionalPebbles) {
    const WallLevelData data = loadWallLevelData(levelDataPath(RF_SOURCE_DIR, 1));
    // Templates are built into the active scene, so an empty one is loaded first.
    Engine::get().registerScene(1, "t", [](Scene&) {});
    Engine::get().loadScene(1);
    const WallTemplates t = buildWallTemplates(*Engine::get().activeScene(), data);
    // An inactive root keeps the templates themselves from showing in the level.
    EXPECT_FALSE(t.root->activeSelf());
    std::set<std::pair<int, int>> sizes;
    for (const Rock* rock : t.rocks) sizes.insert({rock->cols, rock->rows});
    // Pairs are cols then rows, so {2, 1} is two wide and one high. Other sizes may exist as well.
    for (auto s : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) EXPECT_TRUE(sizes.count(s));
    for (const Rock* rock : t.rocks) {
        std::vector<std::size_t> vertices;
        int shown = 0;
        for (Transform* child : rock->transform().children()) {
            const GameObject& version = child->gameObject();
            const MeshRenderer* r = version.getComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            vertices.push_back(r->mesh->vertices.size());
            // Counts the version's own flag, because under the inactive root nothing is active in
            // the hierarchy.
            shown += version.activeSelf();
            ASSERT_EQ(version.transform().childCount(), 1u);
            EXPECT_NE(version.transform().child(0).gameObject().getComponent<MeshRenderer>(),
                      nullptr);
        }
        ASSERT_EQ(vertices.size(), 5u);
        EXPECT_EQ(shown, 1);
        // More cracks need more vertices, so each version must have strictly more than the one
        // before it.
        for (std::size_t v = 1; v < vertices.size(); ++v) EXPECT_GT(vertices[v], vertices[v - 1]);
    }
    // Comparing addresses counts a shared material once, so seven separate material objects are
    // required.
    std::set<const Material*> distinct;
    for (const auto& m : t.materials) distinct.insert(m.get());
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_GT(t.materials[6]->emission.b, 0.0f);  // the crystal glows
}

TEST_F(AddWallTest, HolderButtonHidesAndShowsTheWholeWall) {
    Random::seedGlobal(1);
    EnviormentManager& wall = level(1);
    wall.SetRockHolderStatus();
    // Asks for the state in the hierarchy, which also turns false when only a parent is switched
    // off.
    for (const Ref<Rock>& r : wall.InstantiatedRocks)
        EXPECT_FALSE(r->gameObject().activeInHierarchy());
    // The same call switches back, so a second press must restore every block.
    wall.SetRockHolderStatus();
    for (const Ref<Rock>& r : wall.InstantiatedRocks)
        EXPECT_TRUE(r->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace rf::content
