#pragma once
// Reads the optional fields of one object of a level data file ("shop", "carry", "camera"):
// a missing field keeps its default, a field of the wrong form is an error that names the file
// and the field.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/curve.h"
#include "platform/core/math.h"

namespace rf::content {

class ObjectReader {
public:
    // `object` is the level's field `name`; a level without it reads every default.
    ObjectReader(const nlohmann::json& level, std::string name, std::string source);

    float number(const char* key, float fallback, float min, float max) const;
    Vec3 vector(const char* key, const Vec3& fallback) const;
    AnimationCurve curve(const char* key, const AnimationCurve& fallback) const;

private:
    [[noreturn]] void fail(const char* key, const std::string& what) const;
    const nlohmann::json* find(const char* key) const;

    const nlohmann::json* object_ = nullptr;
    std::string name_;
    std::string source_;
};

}  // namespace rf::content
