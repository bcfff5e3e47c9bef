#include "platform/physics/layer_mask.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(LayerMask, NamesAndNumbersAgree) {
    EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::nameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("water"), -1);
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        const std::string_view name = LayerMask::layerToName(layer);
        if (!name.empty()) {
            EXPECT_EQ(LayerMask::nameToLayer(name), layer) << name;
        }
    }
}

TEST(LayerMask, MasksAreBitSetsOfLayers) {
    EXPECT_EQ(LayerMask::getMask({"UI", "Water"}), (1u << 5) | (1u << 4));
    EXPECT_EQ(LayerMask::getMask({"Nope"}), 0u);
    EXPECT_EQ(LayerMask::bit(31), 1u << 31);
    EXPECT_EQ(LayerMask::bit(32), 0u);
    EXPECT_EQ(LayerMask::bit(-1), 0u);
    EXPECT_FALSE(LayerMask::contains(LayerMask::kEverything, 40));
}

TEST(LayerMask, TheDefaultCastMaskSkipsOnlyIgnoreRaycast) {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        EXPECT_EQ(LayerMask::contains(LayerMask::kDefaultCastLayers, layer), layer != 2) << layer;
}

}  // namespace
}  // namespace rf
