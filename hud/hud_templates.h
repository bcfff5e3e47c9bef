#pragma once
// The templates the HUD copies: the inactive upgrade button, the price pop-up, the flying coin
// and the floating text. They are made once in the engine's template scene and shared by every
// level scene.
#include "platform/core/game_object.h"

namespace rf {

struct HudTemplates {
    GameObject* inactiveButton = nullptr;
    GameObject* sellPopUp = nullptr;
    GameObject* coin = nullptr;
    GameObject* popUpText = nullptr;
};

HudTemplates hudTemplates();

}  // namespace rf
