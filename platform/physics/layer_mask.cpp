#include "platform/physics/layer_mask.h"

#include <array>

namespace rf {

namespace {
struct NamedLayer {
    int layer;
    std::string_view name;
};
constexpr std::array<NamedLayer, 5> kNames{{
    {LayerMask::kDefault, "Default"},
    {1, "TransparentFX"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
}};
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    for (const NamedLayer& n : kNames)
        if (n.name == name) return n.layer;
    // No layer has this number, and LayerMask::bit turns it into an empty mask.
    return -1;
}

std::string_view LayerMask::layerToName(int layer) {
    for (const NamedLayer& n : kNames)
        if (n.layer == layer) return n.name;
    return {};
}

LayerBits LayerMask::getMask(std::initializer_list<std::string_view> names) {
    LayerBits mask = 0;
    // "Water" and "UI" give 16 | 32 = 48; a name missing from the table adds 0.
    for (std::string_view name : names) mask |= bit(nameToLayer(name));
    return mask;
}

}  // namespace rf
