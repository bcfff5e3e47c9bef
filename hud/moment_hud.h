#pragma once
// The level-complete banner with its confetti, the first-time hints and the goal tips, on a
// canvas of their own under the HUD's.
#include "hud/blast_moment.h"
#include "hud/drag_hint.h"
#include "hud/goal_tips.h"
#include "hud/level_complete_moment.h"
#include "hud/place_hints.h"
#include "hud/ui_manager.h"
#include "platform/core/scene.h"

namespace rf {

// The places the first-time markers point at; any may be missing. The markers learn what the
// player did from the character's Player and the shop's GemShop on these objects, and from the
// HUD's upgrade panel, which the tent opens.
struct HintPlaces {
    Transform* player = nullptr;
    Transform* climb = nullptr;  // the jump zone
    Transform* shop = nullptr;
    Transform* tent = nullptr;
};

struct MomentParts {
    LevelCompleteMoment* moment = nullptr;
    DragHint* dragHint = nullptr;
    PlaceHints* placeHints = nullptr;
    BlastMoment* blast = nullptr;
    GoalTips* goalTips = nullptr;
};

MomentParts addMomentHud(Scene& scene, UIManager& hud, const HintPlaces& places = {});

}  // namespace rf
