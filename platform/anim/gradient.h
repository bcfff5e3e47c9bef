#pragma once
// Colour gradients over 0..1: colour keys and alpha keys, each blended linearly between
// neighbouring keys and held at the first and last key outside them. Colour and alpha are
// keyed separately; a gradient without colour keys is white, without alpha keys opaque.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/color.h"

namespace rf {

struct GradientColorKey {
    Color color;  // its alpha is ignored; alpha comes from the alpha keys
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    // Key times are held to 0..1 and keys put in time order (equal times keep their order);
    // keys whose time is not a number are dropped.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // From a at 0 to b at 1, colour and alpha.
    static Gradient twoColors(const Color& a, const Color& b);

    Color evaluate(float time) const;
    Color operator()(float time) const { return evaluate(time); }

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

// In data files a gradient is {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...]}
// with colours as in color_json.h; either list may be left out. Malformed input throws
// nlohmann::json::exception.
void to_json(nlohmann::json& j, const Gradient& gradient);
void from_json(const nlohmann::json& j, Gradient& gradient);

}  // namespace rf
