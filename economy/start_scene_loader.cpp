#include "economy/start_scene_loader.h"

#include <optional>

#include "persistence/save_manager.h"
#include "persistence/value_parse.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/scene_load_bar.h"

namespace rf {

namespace {
constexpr int kFirstLevelScene = 1;
constexpr int kLastLevelScene = 4;
}  // namespace

void StartSceneLoader::awake() {
    LoadLevel(SavedSceneIndex());
}

int StartSceneLoader::SavedSceneIndex() {
    SaveData record;
    if (!SaveManager::Instance ||
        !SaveManager::Instance->TryGetSavedDataByID("player_stats", record))
        return kFirstLevelScene;
    const auto& values = record.GetData();
    const auto index = values.size() > 2 ? parseInt(values[2].text()) : std::nullopt;
    if (!index || *index < kFirstLevelScene || *index > kLastLevelScene) {
        log::warn("the saved level scene is not one of 1 to 4; opening scene 1");
        return kFirstLevelScene;
    }
    return *index;
}

void StartSceneLoader::LoadLevel(int sceneIndex) {
    if (LoadingPanel) LoadingPanel->setActive(true);
    startRoutine(LoadLevelAsync(sceneIndex));
}

Routine StartSceneLoader::LoadLevelAsync(int sceneIndex) {
    return loadSceneWithBar(loading_slider, sceneIndex, 2.0f);
}

}  // namespace rf
