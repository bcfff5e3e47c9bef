#pragma once
// The screen's layout as figures for the page's tests: the screen size, the safe area's margins
// and where each screen widget of the scene sits, all in screen pixels (y up).
#include <nlohmann/json.hpp>

#include "platform/core/scene.h"

namespace rf::app {

nlohmann::json layoutStats(Scene* scene);

}  // namespace rf::app
