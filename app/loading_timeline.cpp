#include "app/loading_timeline.h"

namespace rf::app {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point& launch() {
    static Clock::time_point at = Clock::now();
    return at;
}
}  // namespace

void markLaunch() {
    launch() = Clock::now();
}

double msSinceLaunch() {
    return std::chrono::duration<double, std::milli>(Clock::now() - launch()).count();
}

void LoadingTimeline::frameShown(std::optional<float> bar) {
    const double now = msSinceLaunch();
    if (!firstFrameMs_) firstFrameMs_ = now;
    if (bar && (bar_.empty() || bar_.back().second != *bar)) bar_.emplace_back(now, *bar);
}

nlohmann::json LoadingTimeline::json() const {
    nlohmann::json bar = nlohmann::json::array();
    for (const auto& [ms, value] : bar_) bar.push_back({ms, value});
    nlohmann::json j = {{"bar", bar}};
    j["first_pixel_ms"] = firstPixelMs_ ? nlohmann::json(*firstPixelMs_) : nlohmann::json();
    j["first_frame_ms"] = firstFrameMs_ ? nlohmann::json(*firstFrameMs_) : nlohmann::json();
    return j;
}

}  // namespace rf::app
