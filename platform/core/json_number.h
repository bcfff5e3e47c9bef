#pragma once
// Numbers read from data files.
#include <nlohmann/json_fwd.hpp>

namespace rf {

// A finite number from j, as float; anything else (another type, or a number too large for a
// float) throws nlohmann::json::exception. Data values feed maths that an infinity would poison.
float finiteFloat(const nlohmann::json& j);

}  // namespace rf
