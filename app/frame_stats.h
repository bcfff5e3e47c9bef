#pragma once
// Per-frame timings and the --stats JSON object. The timings go into histograms, not lists, so
// that a run of hours keeps to the memory of its first minute.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/percentile_histogram.h"

namespace rf::app {

class FrameStats {
public:
    // `frameMs` is the whole frame, the buffer swap included: a software driver does most of
    // its drawing there, after the draw calls have returned.
    void addFrame(double updateMs, double drawMs, double frameMs);
    std::uint64_t frames() const { return frames_; }
    // p50, p95, p99 and max of the update or draw times.
    nlohmann::json updateSummary() const { return summarize(updateMs_); }
    nlohmann::json drawSummary() const { return summarize(drawMs_); }
    nlohmann::json frameSummary() const { return summarize(frameMs_); }

    // The renderer's pass times of a frame drawn with pass timing on.
    void addPassTimes(const std::map<std::string, double>& passMs);
    // p50/p95/p99/max per pass; empty when no frame was timed by pass.
    nlohmann::json passSummary() const;

    // The scale the frame was drawn at, and whether it came from the adaptive scale.
    void addSceneScale(float scale, bool adaptive);
    // The last scale, how often it changed and how many frames were drawn at each.
    nlohmann::json sceneScaleSummary() const;

private:
    static nlohmann::json summarize(const PercentileHistogram& samples);
    PercentileHistogram updateMs_;
    PercentileHistogram drawMs_;
    PercentileHistogram frameMs_;
    std::map<std::string, PercentileHistogram> passMs_;
    std::map<int, std::uint64_t> framesAtScale_;  // by scale in hundredths
    int lastScale_ = -1;
    int scaleChanges_ = 0;
    bool adaptiveScale_ = false;
    std::uint64_t frames_ = 0;
};

// The peak resident memory of this process in megabytes (0 where the platform cannot tell).
double peakRssMb();

}  // namespace rf::app
