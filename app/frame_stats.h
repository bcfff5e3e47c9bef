#pragma once
// Per-frame timings and the --stats JSON object.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rf::app {

class FrameStats {
public:
    void addFrame(double updateMs, double drawMs);
    std::uint64_t frames() const { return frames_; }
    // p50, p95, p99 and max of the update or draw times.
    nlohmann::json updateSummary() const { return summarize(updateMs_); }
    nlohmann::json drawSummary() const { return summarize(drawMs_); }

private:
    static nlohmann::json summarize(std::vector<double> samples);
    std::vector<double> updateMs_;
    std::vector<double> drawMs_;
    std::uint64_t frames_ = 0;
};

// The peak resident memory of this process in megabytes (0 where the platform cannot tell).
double peakRssMb();

}  // namespace rf::app
