#pragma once
// Colours in data files: "#RRGGBB" or "#RRGGBBAA" hex strings, or [r, g, b] / [r, g, b, a]
// arrays of linear components (which may exceed 1 for glow). Written back as [r, g, b, a].
// Malformed input throws nlohmann::json::exception, as the library does for its own types.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/color.h"

namespace rf {

void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

}  // namespace rf
