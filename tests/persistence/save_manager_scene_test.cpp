/*
 * Runs the store as a component of a scene and follows the static Instance pointer through its
 * life. Adding the component opens save_data.data in the data folder and points Instance at the
 * new store, even if another one exists. Destroyed objects go at flushDestroyed, or together with
 * the scene, and a store clears the pointer only if it still points to that store.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/save_manager.h"
#include "platform/core/scene.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {
namespace {

class SaveManagerSceneTest : public ::testing::Test {
protected:
    TempDataFolder folder{"rf_persist"};
};

TEST_F(SaveManagerSceneTest, AwakeOpensTheSaveFileOfTheDataFolderAndSetsInstance) {
    writeWhole(folder.file("save_data.data"), "player_stats;2;50\n");
    Scene scene("level", 1, true);
    auto& store = scene.createObject("save").addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance, &store);
    EXPECT_EQ(store.saveFilePath(), folder.path() + "/save_data.data");
    SaveData stats;
    EXPECT_TRUE(store.TryGetSavedDataByID("player_stats", stats));
}

TEST_F(SaveManagerSceneTest, DestroyingTheStoreClearsInstanceOnlyForItself) {
    Scene scene("level", 1, true);
    GameObject& first = scene.createObject("first");
    first.addComponent<SaveManager>();
    GameObject& second = scene.createObject("second");
    auto& current = second.addComponent<SaveManager>();
    ASSERT_EQ(SaveManager::Instance, &current);
    scene.destroy(first);
    // Instance moved to the second store when that was added, so removing the first must not clear
    // it.
    scene.flushDestroyed();
    EXPECT_EQ(SaveManager::Instance, &current);
    scene.destroy(second);
    scene.flushDestroyed();
    EXPECT_EQ(SaveManager::Instance, nullptr);
}

TEST_F(SaveManagerSceneTest, UnloadingTheSceneClearsInstance) {
    {
        Scene scene("level", 1, true);
        scene.createObject("save").addComponent<SaveManager>();
        ASSERT_NE(SaveManager::Instance, nullptr);
    }
    EXPECT_EQ(SaveManager::Instance, nullptr);
}

}  // namespace
}  // namespace rf::test
