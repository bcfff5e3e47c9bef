#include "economy/start_scene_loader.h"

#include <algorithm>

#include "persistence/save_manager.h"
#include "persistence/value_parse.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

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
    co_await wait::seconds(2);
    if (loading_slider) loading_slider->gameObject().setActive(true);
    auto op = Engine::get().loadSceneAsync(sceneIndex);
    while (!op->isDone()) {
        if (loading_slider) loading_slider->setValue(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await wait::nextFrame();
    }
    co_await wait::nextFrame();
}

}  // namespace rf
