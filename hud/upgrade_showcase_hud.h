#pragma once
// The upgrade's showing on the HUD's canvas: its stage over the cards, wired to the upgrade
// panel, the tool and tray models it turns and its sparkles. The first-time hints, drawn over
// the world and so over its model, stand aside while it shows.
#include <vector>

#include "hud/moment_hud.h"
#include "hud/ui_manager.h"
#include "hud/upgrade_showcase.h"
#include "platform/core/scene.h"

namespace rf {

struct ShowcaseModels {
    std::vector<GameObject*> tools;  // pickaxe, big pickaxe, drill
    GameObject* tray = nullptr;
};

UpgradeShowcase& addUpgradeShowcase(Scene& scene, UIManager& hud, const ShowcaseModels& models,
                                    const MomentParts& moments);

}  // namespace rf
