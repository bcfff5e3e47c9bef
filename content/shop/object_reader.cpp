/*
 * Gives typed access to one named object inside a level's JSON, with a default for each read. The
 * constructor looks the object up once, and the typed readers go through find, where a null result
 * means the fallback is used. Wrong values end in fail, which adds the source and the field's path
 * to the error.
 */
#include "content/shop/object_reader.h"

#include <fmt/format.h>

#include "content/wall/wall_level_data.h"
#include "platform/core/json_number.h"

namespace rf::content {

ObjectReader::ObjectReader(const nlohmann::json& level, std::string name, std::string source)
    : name_(std::move(name)), source_(std::move(source)) {
    const auto it = level.find(name_);
    if (it == level.end()) return;
    if (!it->is_object()) fail(nullptr, "must be an object");
    // This points into the caller's JSON, so the level must outlive the reader and stay unchanged
    // while it is in use.
    object_ = &*it;
}

void ObjectReader::fail(const char* key, const std::string& what) const {
    // A null key means that the object itself is at fault, so the path is just its name; otherwise
    // it reads like shop.move_speed.
    const std::string field = key ? fmt::format("{}.{}", name_, key) : name_;
    throw LevelDataError(fmt::format("level data {}: {}: {}", source_, field, what));
}

const nlohmann::json* ObjectReader::find(const char* key) const {
    if (!object_) return nullptr;
    const auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

float ObjectReader::number(const char* key, float fallback, float min, float max) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    float v = 0.0f;
    try {
        v = finiteFloat(*j);
    } catch (const nlohmann::json::exception&) {
        fail(key, "must be a finite number");
    }
    // Both limits are allowed values. The fallback is returned earlier and is not checked against
    // them.
    if (v < min || v > max) fail(key, fmt::format("must lie between {} and {}", min, max));
    return v;
}

Vec3 ObjectReader::vector(const char* key, const Vec3& fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    // The size is checked before indexing, because reading past the end of a const JSON array is
    // undefined.
    if (!j->is_array() || j->size() != 3) fail(key, "must be an array of three numbers");
    Vec3 v;
    try {
        for (int i = 0; i < 3; ++i) v[i] = finiteFloat((*j)[std::size_t(i)]);
    } catch (const nlohmann::json::exception&) {
        fail(key, "must be an array of three finite numbers");
    }
    return v;
}

AnimationCurve ObjectReader::curve(const char* key, const AnimationCurve& fallback) const {
    const nlohmann::json* j = find(key);
    if (!j) return fallback;
    try {
        return j->get<AnimationCurve>();
    } catch (const nlohmann::json::exception&) {
        // No return is needed after this, since fail always throws.
        fail(key, "must be an array of keys [time, value] or [time, value, in, out]");
    }
}

}  // namespace rf::content
