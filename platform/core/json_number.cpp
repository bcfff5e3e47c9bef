/*
 * Accepts integers as well as fractions and narrows them to float.
 */
#include "platform/core/json_number.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace rf {

float finiteFloat(const nlohmann::json& j) {
    if (!j.is_number()) {
        throw nlohmann::json::type_error::create(
            302, std::string("expected a number, not ") + j.type_name(), &j);
    }
    // The finite check has to follow the narrowing: 1e39 is a finite double but becomes infinity
    // as a float.
    const auto value = static_cast<float>(j.get<double>());
    if (!std::isfinite(value)) {
        throw nlohmann::json::out_of_range::create(406, "number " + j.dump() + " is out of range",
                                                   &j);
    }
    return value;
}

}  // namespace rf
