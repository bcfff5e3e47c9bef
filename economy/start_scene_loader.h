#pragma once
// The loading scene's one job: open the level scene the save file names, behind a loading
// screen with a progress bar.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class StartSceneLoader : public ComponentImpl<StartSceneLoader, Behaviour> {
public:
    Ref<GameObject> LoadingPanel;
    Ref<UiSlider> loading_slider;

    void awake() override;
    void visitRefs(RefVisitor& v) override {
        v(LoadingPanel);
        v(loading_slider);
    }

    void LoadLevel(int sceneIndex);

    // The build index of the level to open: position 2 of the "player_stats" record, or 1
    // when there is no record or it does not name one of the four level scenes.
    static int SavedSceneIndex();

private:
    Routine LoadLevelAsync(int sceneIndex);
};

}  // namespace rf
