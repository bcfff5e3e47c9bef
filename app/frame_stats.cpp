#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace rf::app {

void FrameStats::addFrame(double updateMs, double drawMs, double frameMs) {
    updateMs_.push_back(updateMs);
    drawMs_.push_back(drawMs);
    frameMs_.push_back(frameMs);
    ++frames_;
}

nlohmann::json FrameStats::summarize(std::vector<double> samples) {
    nlohmann::json out = {{"p50", 0.0}, {"p95", 0.0}, {"p99", 0.0}, {"max", 0.0}};
    if (samples.empty()) return out;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        const std::size_t i = std::min(samples.size() - 1, std::size_t(q * double(samples.size())));
        return samples[i];
    };
    out["p50"] = at(0.50);
    out["p95"] = at(0.95);
    out["p99"] = at(0.99);
    out["max"] = samples.back();
    return out;
}

double peakRssMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

}  // namespace rf::app
