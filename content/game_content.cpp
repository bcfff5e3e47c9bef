#include "content/game_content.h"

#include <string>

#include "economy/scene_var_holder.h"
#include "economy/start_scene_loader.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/execution_order.h"

namespace rf::content {

namespace {

// The order of every creation and frame call in a scene: the save store reads the file before
// anyone asks it for a record, then the HUD, then the player stats and the game manager (whose
// records must be the first two lines of a new save file), then the tray, the wall and the gems.
void fillExecutionOrder() {
    ExecutionOrder::set<SaveManager>(-1000);
    ExecutionOrder::set<scene_var_holder>(-900);
    ExecutionOrder::set<StartSceneLoader>(-800);
}

void buildLoadingScene(Scene& scene) {
    scene.createObject("SaveManager").addComponent<SaveManager>();
    scene.createObject("scene_var_holder").addComponent<scene_var_holder>();
    scene.createObject("StartSceneLoader").addComponent<StartSceneLoader>();
}

void buildLevelScene(Scene& scene) {
    scene.createObject("SaveManager").addComponent<SaveManager>();
}

}  // namespace

void registerScenes() {
    fillExecutionOrder();
    Engine& e = Engine::get();
    e.registerScene(0, "loading", buildLoadingScene);
    for (int i = 1; i <= 4; ++i) e.registerScene(i, "level" + std::to_string(i), buildLevelScene);
}

GameSnapshot snapshot() { return {}; }

}  // namespace rf::content
