/*
 * Keeps keyframes sorted by time and samples them by binary search and cubic Hermite blending. The
 * constructor establishes the order, addKey preserves it, and evaluate relies on it. The factory
 * functions and the JSON reader go through the constructor, so they may hand over keys in any
 * order.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/json_number.h"

namespace rf {

namespace {
bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A key without a time has no place on the curve (and would break the ordering).
    std::erase_if(keys_, [](const Keyframe& k) { return std::isnan(k.time); });
    // Stability matters for keys of equal time: the curve arrives at the first of them and
    // continues from the last, which makes a step.
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // linear(0, 0, 2, 4) gets slope 2. Equal times would divide by zero, so the slope is 0 there
    // and the curve steps from v0 to v1 at that time.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Finds the first key strictly later than time, so a key exactly at time becomes `a` below and
    // gives its own value. A time that is not a number is below no key and yields the last value.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // b.time > time >= a.time, so the span is positive.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The weights of the two values and two tangents. Tangents are slopes per unit of time while s
    // runs from 0 to 1, hence the factor span. For easeInOut(0, 0, 2, 10) at time 0.5, s is 0.25,
    // h01 is 0.15625 and the result 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::addKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
    j = nlohmann::json::array();
    for (const Keyframe& k : curve.keys()) {
        j.push_back({k.time, k.value, k.inTangent, k.outTangent});
    }
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    if (!j.is_array())
        throw nlohmann::json::type_error::create(302, "a curve is an array of keys", &j);
    std::vector<Keyframe> keys;
    for (const nlohmann::json& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            throw nlohmann::json::type_error::create(
                302, "a curve key is [time, value] or [time, value, inTangent, outTangent]", &k);
        }
        Keyframe key{finiteFloat(k[0]), finiteFloat(k[1])};
        if (k.size() == 4) {
            key.inTangent = finiteFloat(k[2]);
            key.outTangent = finiteFloat(k[3]);
        }
        keys.push_back(key);
    }
    // Assigned only after every key has been read, so malformed input throws with the old curve
    // intact.
    curve = AnimationCurve(std::move(keys));
}

}  // namespace rf
