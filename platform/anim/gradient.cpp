/*
 * Samples a colour gradient from two independent key lists, one for colour and one for alpha. The
 * constructor brings both into the order that locate needs, and evaluate looks up each list
 * separately and joins the results. The JSON functions store the lists as arrays of pairs, and
 * reading goes through the same constructor.
 */
#include "platform/anim/gradient.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/color_json.h"
#include "platform/core/json_number.h"

namespace rf {

namespace {

template <typename Key>
void prepare(std::vector<Key>& keys) {
    // A key without a time has no place on the gradient (and would break the ordering).
    std::erase_if(keys, [](const Key& k) { return std::isnan(k.time); });
    // Clamping comes before sorting so that the order reflects the final times. Keys at 1.5 and
    // 1.2 both land on 1 and keep their given order, so the later one listed decides the colour at
    // 1.
    for (Key& k : keys) k.time = clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around time and the blend factor between them; both keys are the same one
// outside the keyed span.
template <typename Key>
float locate(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b) {
    // The list must be sorted and not empty, since front() and back() are used below; evaluate
    // checks for emptiness first.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) {
        a = b = &keys.front();
        return 0.0f;
    }
    if (next == keys.end()) {
        a = b = &keys.back();
        return 0.0f;
    }
    a = &*(next - 1);
    b = &*next;
    // upper_bound makes b strictly later than time and a not later, so the divisor is positive.
    // Keys at 0.2 and 0.6 with time 0.3 give 0.25.
    return (time - a->time) / (b->time - a->time);
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    prepare(colorKeys_);
    prepare(alphaKeys_);
}

Gradient Gradient::twoColors(const Color& a, const Color& b) {
    // The alphas get keys of their own because evaluate discards the alpha held in colour keys.
    return Gradient({{a, 0.0f}, {b, 1.0f}}, {{a.a, 0.0f}, {b.a, 1.0f}});
}

Color Gradient::evaluate(float time) const {
    Color result = Color::white();
    if (!colorKeys_.empty()) {
        const GradientColorKey* a;
        const GradientColorKey* b;
        const float t = locate(colorKeys_, time, a, b);
        result = lerpUnclamped(a->color, b->color, t);
    }
    // Overwrites the alpha blended from the colour keys; without alpha keys the result stays
    // opaque.
    result.a = 1.0f;
    if (!alphaKeys_.empty()) {
        const GradientAlphaKey* a;
        const GradientAlphaKey* b;
        const float t = locate(alphaKeys_, time, a, b);
        result.a = lerp(a->alpha, b->alpha, t);
    }
    return result;
}

namespace {

// The [time, x] pairs of one key list; an absent list is empty.
const nlohmann::json& pairs(const nlohmann::json& j, const char* name) {
    // Static because the function returns a reference, which would dangle if it led to a local
    // array.
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = j.find(name);
    if (it == j.end()) return none;
    if (!it->is_array()) {
        throw nlohmann::json::type_error::create(302, std::string(name) + " is not an array", &*it);
    }
    // The whole list is checked before it is returned, so the callers can index p[0] and p[1]
    // freely.
    for (const nlohmann::json& p : *it) {
        if (!p.is_array() || p.size() != 2) {
            throw nlohmann::json::type_error::create(
                302, std::string("a key of ") + name + " is not [time, value]", &p);
        }
    }
    return *it;
}

}  // namespace

void to_json(nlohmann::json& j, const Gradient& gradient) {
    nlohmann::json colors = nlohmann::json::array();
    for (const GradientColorKey& k : gradient.colorKeys()) colors.push_back({k.time, k.color});
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& k : gradient.alphaKeys()) alphas.push_back({k.time, k.alpha});
    // Pairs that each start with a string make this an object, whereas the pairs above start with
    // a number and become arrays.
    j = {{"colors", colors}, {"alphas", alphas}};
}

void from_json(const nlohmann::json& j, Gradient& gradient) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a gradient is an object", &j);
    std::vector<GradientColorKey> colorKeys;
    for (const nlohmann::json& p : pairs(j, "colors")) {
        // The file puts the time first while the key structs put it last, hence the swapped
        // indices.
        colorKeys.push_back({p[1].get<Color>(), finiteFloat(p[0])});
    }
    std::vector<GradientAlphaKey> alphaKeys;
    for (const nlohmann::json& p : pairs(j, "alphas")) {
        alphaKeys.push_back({finiteFloat(p[1]), finiteFloat(p[0])});
    }
    // Reached only when both lists were read without a throw, so a failed read leaves the gradient
    // as it was.
    gradient = Gradient(std::move(colorKeys), std::move(alphaKeys));
}

}  // namespace rf
