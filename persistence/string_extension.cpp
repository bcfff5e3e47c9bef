/*
 * Cuts the save text at its commas and parses three pieces, each axis taking the front of what is
 * left; ToVector3 is the lenient form on top of TryToVector3.
 */
#include "persistence/string_extension.h"

#include "persistence/value_parse.h"

namespace rf {

std::optional<Vec3> StringExtension::TryToVector3(std::string_view sVector) {
    if (sVector.size() >= 2 && sVector.front() == '(' && sVector.back() == ')')
        sVector = sVector.substr(1, sVector.size() - 2);
    Vec3 result(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const auto comma = sVector.find(',');
        if (comma == std::string_view::npos && axis < 2) return {};
        // For z without a further comma, npos takes the whole rest, so "1, 2, 3" ends with " 3".
        const auto component = parseFloat(sVector.substr(0, comma));
        if (!component) return {};
        result[axis] = *component;
        sVector = comma == std::string_view::npos ? std::string_view() : sVector.substr(comma + 1);
    }
    return result;
}

Vec3 StringExtension::ToVector3(std::string_view sVector) {
    return TryToVector3(sVector).value_or(Vec3(0.0f));
}

}  // namespace rf
