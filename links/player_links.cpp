#include "links/player_links.h"

#include "platform/core/scene.h"

namespace rf {

IPlayerHud* findPlayerHud(const Scene& scene) {
    return scene.findComponent<IPlayerHud>(true);
}

IPlayerCamera* findPlayerCamera(const Scene& scene) {
    return scene.findComponent<IPlayerCamera>(true);
}

ITrayCarrying* findTrayCarrying(const Scene& scene) {
    return scene.findComponent<ITrayCarrying>(true);
}

ILevelJumper* findLevelJumper(const Scene& scene) {
    return scene.findComponent<ILevelJumper>(true);
}

}  // namespace rf
