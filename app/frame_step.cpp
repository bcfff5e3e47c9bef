#include "app/frame_step.h"

#include <algorithm>
#include <chrono>

#include "app/scene_scale_control.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"

namespace rf::app {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

float frameDelta(double wallSeconds, bool fixed) {
    return fixed ? kFixedFrame : float(std::min(wallSeconds, 0.1));
}

FrameStep::FrameStep(const Options& options) : options_(options) {
    if (options.autoplay) bot_.emplace(options);
}

bool FrameStep::loadInput() {
    if (options_.inputFile.empty()) return true;
    try {
        script_.emplace(InputScript::load(options_.inputFile));
    } catch (const std::exception& e) {
        log::error("{}", e.what());
        return false;
    }
    return true;
}

double FrameStep::run(float dt) {
    TouchInput& input = TouchInput::instance();
    if (script_) script_->feedUntil(Time::unscaledTime() + dt, input);
    if (bot_) bot_->beforeFrame();
    input.beginFrame();
    if (const Touch* t = input.firstTouch(); t && t->phase == TouchPhase::Began) ++touchesBegan_;
    drawMs_ = 0;
    const auto start = Clock::now();
    Engine::get().tick(dt);
    const double tickMs = msSince(start);
    Audio::get().update(dt);
    return tickMs;
}

void FrameStep::drawScene(int widthPx, int heightPx) {
    const auto start = Clock::now();
    if (Scene* scene = Engine::get().activeScene())
        Renderer::get().drawScene(*scene, widthPx, heightPx);
    drawMs_ += msSince(start);
}

void FrameStep::done(double tickMs, double frameMs, const SceneScaleControl* scale) {
    stats_.addFrame(tickMs - drawMs_, drawMs_, frameMs);
    if (scale) stats_.addSceneScale(scale->scale(), scale->adaptive());
    if (bot_) bot_->afterFrame();
}

}  // namespace rf::app
