// The HUD's side of a level change: the next-level button, the black fade, the reset of the save
// file and the loading screen that covers the load of the next level scene.

#include "economy/scene_var_holder.h"
#include "hud/anchored_tweens.h"
#include "hud/ui_manager.h"
#include "persistence/save_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scene_load_bar.h"

namespace rf {

namespace {
constexpr float kBlackFadeSeconds = 0.7f;
constexpr double kLoadingScreenSeconds = 2.0;
}  // namespace

void UIManager::LoadNextLevel() {
    // One press moves one level on: a second press during the jump would advance the level,
    // the scene and the money a second time and start a second load.
    if (levelChangeStarted_) return;
    levelChangeStarted_ = true;
    // The new level, the carried gems' money and the reset of the file are one write: a quit at
    // any moment of the jump or the load then starts the next level, never the old one again.
    SaveEvent event;
    level->LoadNextLevel();
    if (NextLevelButton) {
        if (auto* rect = NextLevelButton->getComponent<RectTransform>()) {
            hud::moveAnchoredY(*rect, rect->anchoredPosition.y - 10.0f, 0.06f)
                .setLoops(2, LoopType::Yoyo);
        }
    }
    level->SellGemsOnLoadingLevel();
    if (SaveManager::Instance) SaveManager::Instance->ResetDataFile();
}

void UIManager::LoadLevel(int sceneIndex) {
    UiImage* black = BlackPanel && BlackPanel->activeInHierarchy()
                         ? BlackPanel->getComponent<UiImage>()
                         : nullptr;
    if (black) {
        Ref<UiImage> image(black);
        Ref<UIManager> self(this);
        tween::fade([image] { return image ? image->color : Color::clear(); },
                    [image](Color c) {
                        if (image) image->color = c;
                    },
                    1.0f, kBlackFadeSeconds)
            .setTarget(*this)
            .onComplete([self, sceneIndex] {
                if (self) self->startRoutine(self->LoadLevelAsync(sceneIndex));
            });
    } else {
        startRoutine(LoadLevelAsync(sceneIndex));
    }
    if (SaveManager::Instance) SaveManager::Instance->ResetDataFile();
    if (scene_var_holder::instance) scene_var_holder::instance->new_scene_loaded = true;
}

Routine UIManager::LoadLevelAsync(int sceneIndex) {
    if (LoadingPanel) LoadingPanel->setActive(true);
    return loadSceneWithBar(loading_slider, sceneIndex, kLoadingScreenSeconds);
}

}  // namespace rf
