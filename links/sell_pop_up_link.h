#pragma once
// The price pop-up shown when a gem lands on the tray. The HUD's pop-ups implement it; the tray
// finds it in its scene and shows none when the scene has none.
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace rf {

class Gem;

class ISellPopUps {
public:
    virtual ~ISellPopUps() = default;
    virtual void InstantiateSellPopUp(const Gem& gem, const Vec3& position, float delay) = 0;
};

inline ISellPopUps* findSellPopUps(const Scene& scene) {
    return scene.findComponent<ISellPopUps>(true);
}

}  // namespace rf
