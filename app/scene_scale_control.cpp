/*
 * Settles on an adaptive or a fixed scale at construction and hands it to the renderer there, then
 * again each time addFrame returns true.
 */
#include "app/scene_scale_control.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace rf::app {

SceneScaleControl::SceneScaleControl(bool adaptive, bool vsyncPaced) {
    if (const char* fixed = std::getenv("RF_SCENE_SCALE"); fixed && *fixed) {
        char* end = nullptr;
        const float s = std::strtof(fixed, &end);
        // The whole text must parse: "0.5" fixes the scale at half and turns adaptation off, while
        // "0.5x", "0" and "1.5" only log a warning and leave the caller's choice standing.
        if (end != fixed && *end == '\0' && s > 0.0f && s <= 1.0f) {
            fixed_ = s;
            adaptive = false;
        } else {
            log::warn("RF_SCENE_SCALE={} is not a scale in (0, 1]; ignored", fixed);
        }
    }
    if (adaptive) adaptive_.emplace(vsyncPaced ? vsyncPacedSettings() : AdaptiveScaleSettings{});
    Renderer::get().setSceneScale(scale());
}

void SceneScaleControl::frameDone(double frameMs) {
    if (!adaptive_ || !adaptive_->addFrame(frameMs)) return;
    Renderer::get().setSceneScale(adaptive_->scale());
    log::info("scene scale {:.2f}", adaptive_->scale());
}

float SceneScaleControl::scale() const {
    return adaptive_ ? adaptive_->scale() : fixed_;
}

}  // namespace rf::app
