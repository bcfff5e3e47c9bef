/*
 * Picks the level scene from the save data and starts opening it as soon as the object awakes.
 * LoadLevel shows the panel before it starts the routine that drives the slider.
 */
#include "economy/start_scene_loader.h"

#include "economy/saved_scene.h"
#include "persistence/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/scene_load_bar.h"

namespace rf {

void StartSceneLoader::awake() {
    LoadLevel(SavedSceneIndex());
}

int StartSceneLoader::SavedSceneIndex() {
    SaveData record;
    // The save manager must have set its instance by now; without it the saved scene is not
    // consulted and scene 1 opens.
    if (!SaveManager::Instance ||
        !SaveManager::Instance->TryGetSavedDataByID("player_stats", record))
        return kFirstLevelScene;
    const SavedScene saved = savedLevelScene(record);
    if (!saved.sound) log::warn("the saved level scene is not one of 1 to 4; opening scene 1");
    return saved.scene;
}

void StartSceneLoader::LoadLevel(int sceneIndex) {
    if (LoadingPanel) LoadingPanel->setActive(true);
    startRoutine(LoadLevelAsync(sceneIndex));
}

Routine StartSceneLoader::LoadLevelAsync(int sceneIndex) {
    return loadSceneWithBar(loading_slider, sceneIndex, 2.0f);
}

}  // namespace rf
