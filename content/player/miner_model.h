#pragma once
// The miner and its prop.
//
// The miner: a chunky character of simple solids with a helmet and its lamp, built below the
// given model object. The model's origin is the middle of the character, 2 units tall with its
// feet at y = -1, facing +z. The parts are the ones the miner's animator poses.
#include "platform/core/game_object.h"

namespace rf::content {

struct MinerRig {
    GameObject* hand = nullptr;      // end of the right arm: holds the tool
    GameObject* ikAnchor = nullptr;  // in front of the chest, where the hand reaches from
    GameObject* back = nullptr;      // between the shoulders at the back: carries the tray
    GameObject* toolRest = nullptr;  // on the back: where the tool rides on the ground
};

MinerRig buildMinerModel(GameObject& model);

// The canteen that swings at the miner's hip, 0.3 units tall with its top at the origin + 0.12.
void buildCanteenModel(GameObject& canteen);

}  // namespace rf::content
