/*
 * Takes the game from the loading scene into a level on a minimal set of scenes and checks which
 * scene opens, how long that takes and what becomes of the shared holder. Scene 0 has the save
 * manager, a holder and the loader; scenes 1 to 4 have only a holder of their own. The tests tick
 * frames until the active scene is no longer 0, then read the scene index and
 * scene_var_holder::instance.
 */
#include <gtest/gtest.h>

#include "economy/scene_var_holder.h"
#include "economy/start_scene_loader.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf {
namespace {

class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        Engine::get().registerScene(0, "loading", [](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            s.createObject("holder").addComponent<scene_var_holder>();
            s.createObject("loader").addComponent<StartSceneLoader>();
        });
        // Each level brings its own holder, so entering one from the loading scene always meets a
        // holder that is already there.
        for (int i = 1; i <= 4; ++i)
            Engine::get().registerScene(i, "level", [](Scene& s) {
                s.createObject("holder").addComponent<scene_var_holder>();
            });
    }
    void TearDown() override { test::resetEngine(); }
    void writeSave(const std::string& text) { data_.writeSave(text); }
    // Runs frames until a level scene is active; returns the game time it took.
    static double runUntilLevel() {
        Engine::get().loadScene(0);
        // At most 600 frames of 1/60 s, ten seconds of game time. The -1 for a run that never
        // leaves scene 0 fails the lower time bound in the first test; the other tests ignore it
        // and look at the scene instead.
        for (int frame = 0; frame < 600; ++frame) {
            Engine::get().tick(1.0f / 60);
            if (Engine::get().activeScene()->buildIndex() != 0) return Time::time();
        }
        return -1;
    }
    test::TempDataFolder data_{"rf_level_flow"};
};

TEST_F(LevelFlowTest, NewInstallOpensSceneOneAfterTwoSeconds) {
    const double t = runUntilLevel();
    EXPECT_EQ(Engine::get().activeScene()->buildIndex(), 1);
    EXPECT_GE(t, 2.0);
    EXPECT_LT(t, 2.2);
    ASSERT_TRUE(scene_var_holder::instance.exists());
    EXPECT_FALSE(scene_var_holder::instance->new_scene_loaded);
}

TEST_F(LevelFlowTest, OpensTheSceneOfThePlayerStatsRecord) {
    struct Case {
        const char* save;
        int scene;
    };
    const Case cases[] = {
        {"player_stats;7;120;3\ngame_manager;2\n", 3},
        {"player_stats;7;120;4\n", 4},
        {"player_stats;7;120;9\n", 1},    // not a level scene
        {"player_stats;7;120;abc\n", 1},  // not a number
        {"player_stats;7\n", 1},          // too short
        {"game_manager;2\n", 1},          // no record
    };
    for (const auto& c : cases) {
        // Ends the previous case's run before the next save is written. The scenes are not
        // registered again here, so the loop relies on the registrations outlasting shutdown().
        Engine::get().shutdown();
        writeSave(c.save);
        runUntilLevel();
        EXPECT_EQ(Engine::get().activeScene()->buildIndex(), c.scene) << c.save;
    }
}

TEST_F(LevelFlowTest, ALaterHolderDestroysItselfAndTheSurvivorKeepsItsFlag) {
    runUntilLevel();
    ASSERT_TRUE(scene_var_holder::instance.exists());
    scene_var_holder* survivor = scene_var_holder::instance.get();
    survivor->new_scene_loaded = true;
    Engine::get().loadScene(2);
    Engine::get().tick(1.0f / 60);
    EXPECT_EQ(scene_var_holder::instance.get(), survivor);
    EXPECT_TRUE(survivor->new_scene_loaded);
    // Null shows two things: scene 2's own holder is gone, and the survivor does not belong to the
    // active scene.
    EXPECT_EQ(Engine::get().activeScene()->find("holder"), nullptr);
}

}  // namespace
}  // namespace rf
