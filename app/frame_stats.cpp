#include "app/frame_stats.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace rf::app {

void FrameStats::addFrame(double updateMs, double drawMs, double frameMs) {
    updateMs_.add(updateMs);
    drawMs_.add(drawMs);
    frameMs_.add(frameMs);
    ++frames_;
}

void FrameStats::addPassTimes(const std::map<std::string, double>& passMs) {
    for (const auto& [pass, ms] : passMs) passMs_[pass].add(ms);
}

nlohmann::json FrameStats::passSummary() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [pass, samples] : passMs_) out[pass] = summarize(samples);
    return out;
}

void FrameStats::addSceneScale(float scale, bool adaptive) {
    const int hundredths = int(std::lround(scale * 100.0f));
    // The starting value of -1 keeps the first frame from counting as a change: 1.00, 0.85, 0.85,
    // 1.00 makes two.
    if (lastScale_ >= 0 && hundredths != lastScale_) ++scaleChanges_;
    lastScale_ = hundredths;
    ++framesAtScale_[hundredths];
    adaptiveScale_ = adaptive;
}

nlohmann::json FrameStats::sceneScaleSummary() const {
    nlohmann::json frames = nlohmann::json::object();
    // The fraction is padded to two digits: 85 becomes "0.85" and 105 becomes "1.05".
    for (const auto& [hundredths, n] : framesAtScale_)
        frames[std::to_string(hundredths / 100) + "." +
               std::string(hundredths % 100 < 10 ? "0" : "") + std::to_string(hundredths % 100)] =
            n;
    return {{"final", lastScale_ < 0 ? 1.0 : double(lastScale_) / 100.0},
            {"adaptive", adaptiveScale_},
            {"changes", scaleChanges_},
            {"frames_at", frames}};
}

nlohmann::json FrameStats::summarize(const PercentileHistogram& samples) {
    return {{"p50", samples.percentile(0.50)},
            {"p95", samples.percentile(0.95)},
            {"p99", samples.percentile(0.99)},
            {"max", samples.max()}};
}

double peakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    // Linux gives this peak in kilobytes, so 204800 becomes 200. Without the file or the entry the
    // result is 0.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

}  // namespace rf::app
