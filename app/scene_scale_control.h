#pragma once
// How a game loop picks the 3D scene's scale each frame: the adaptive scale fed with the loop's
// frame times, or a fixed scale. `RF_SCENE_SCALE=S` fixes the scale (for measuring at a chosen
// scale); pictures that must come out the same on every machine use a fixed full scale too.
#include <optional>

#include "platform/render/adaptive_scale.h"

namespace rf::app {

class SceneScaleControl {
public:
    // `vsyncPaced`: the loop's frame times are refresh intervals (see vsyncPacedSettings).
    SceneScaleControl(bool adaptive, bool vsyncPaced);

    // After each frame: its time as the loop measured it. Sets the renderer's scale for the next.
    void frameDone(double frameMs);
    float scale() const;
    bool adaptive() const { return adaptive_.has_value(); }

private:
    std::optional<AdaptiveSceneScale> adaptive_;
    float fixed_ = 1.0f;
};

}  // namespace rf::app
