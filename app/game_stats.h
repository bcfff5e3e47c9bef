#pragma once
// The figures of a run as one JSON object: what --stats writes, and what the web page reports.
#include <nlohmann/json.hpp>

#include "app/frame_stats.h"

namespace rf::app {

nlohmann::json gameStats(const FrameStats& frames);

}  // namespace rf::app
