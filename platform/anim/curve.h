#pragma once
// Animation curves: keyframes with tangents, sampled by time. Between two keys the curve is the
// cubic Hermite spline through their values with the outgoing tangent of the first and the
// incoming tangent of the second (tangents are slopes, value per unit of time). Before the first
// key it holds the first value, after the last key the last value. An empty curve is 0.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace rf {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are put in time order; keys of equal time keep their given order. Keys whose time
    // is not a number are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); linear(0, 0, 1, 1) is the unit ramp.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Starts and ends flat: S-shaped from (t0, v0) to (t1, v1).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1 (and, being clamped, everywhere).
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    // Inserts a key at its place in time order (after keys of equal time); returns its index,
    // or -1 without inserting when its time is not a number.
    int addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

// In data files a curve is an array of keys, each [time, value] (flat tangents) or
// [time, value, inTangent, outTangent]; written back with all four. Malformed input throws
// nlohmann::json::exception.
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace rf
