#pragma once
// Layers 0..31 of scene objects, their names and masks of them as bit sets. The table of
// names lives in layer_mask.cpp and nowhere else; it names only the engine's own layers, and a
// game gives the others their meaning by number.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rf {

using LayerBits = std::uint32_t;

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;  // casts skip it unless a mask names it

    static constexpr LayerBits kNothing = 0;
    static constexpr LayerBits kEverything = ~LayerBits(0);
    // The mask of a cast that names no layers: every layer except "Ignore Raycast".
    static constexpr LayerBits kDefaultCastLayers = ~(LayerBits(1) << kIgnoreRaycast);

    static constexpr LayerBits bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerBits(1) << layer : 0;
    }
    static constexpr bool contains(LayerBits mask, int layer) { return (mask & bit(layer)) != 0; }

    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string_view layerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerBits getMask(std::initializer_list<std::string_view> names);
};

}  // namespace rf
