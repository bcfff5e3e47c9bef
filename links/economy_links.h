#pragma once
// What the money and the upgrades show on the HUD and hand to the player. The HUD and the player
// implement these; the economy finds them in its scene when it needs them, so a scene without a
// HUD (the tests, a headless tool) runs the same rules and simply shows nothing.
#include <cstdint>

#include "platform/core/scene.h"

namespace rf {

class IEconomyHud {
public:
    virtual ~IEconomyHud() = default;
    // Plain decimal integers, a leading minus sign for negatives, no grouping.
    virtual void SetMoneyText(std::int32_t money) = 0;
    virtual void SetLevelTexts(std::int32_t playerLevel) = 0;
    virtual void SetToolPriceText(std::int32_t price) = 0;
    virtual void SetTrayPriceText(std::int32_t price) = 0;
};

// The character swinging the tool: it deals the tool's strength per hit.
class IToolUser {
public:
    virtual ~IToolUser() = default;
    virtual void SetStrength(std::int32_t strength) = 0;
};

// The HUD's side of a level change: the fade, the save file's reset and the load of a scene.
class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    virtual void LoadLevel(int sceneIndex) = 0;
};

inline IEconomyHud* findEconomyHud(const Scene& scene) {
    return scene.findComponent<IEconomyHud>(true);
}
inline ILevelLoader* findLevelLoader(const Scene& scene) {
    return scene.findComponent<ILevelLoader>(true);
}
inline IToolUser* findToolUser(const Scene& scene) {
    return scene.findComponent<IToolUser>(true);
}

}  // namespace rf
