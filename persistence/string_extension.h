#pragma once
// Reads a vector back from its save text "(x, y, z)".
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace rf {

class StringExtension {
public:
    // Parentheses around the text are optional; the text is split at ",", the first three parts
    // are x, y and z (spaces around them ignored) and any further parts are ignored. Empty when
    // there are fewer than three parts or one of them is not a number.
    static std::optional<Vec3> TryToVector3(std::string_view sVector);
    // The same, with a zero vector for text that does not parse; owners that must tell a damaged
    // value from a real zero use TryToVector3.
    static Vec3 ToVector3(std::string_view sVector);
};

}  // namespace rf
