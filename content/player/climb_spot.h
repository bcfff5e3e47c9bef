#pragma once
// The climb spot drawn on the ground for good: a bright painted frame over the jump zone's
// footprint along the wall's foot, with chevrons in it pointing at the face. A new player who
// sees it walks into it, and the first-time marker points at the same place. Paint only: it
// casts no shadow, takes no casts and has no collider.
#include "content/player/player_level_data.h"
#include "platform/core/scene.h"

namespace rf::content {

struct ClimbSpot {
    GameObject* paint = nullptr;
    // Where the first-time marker points.
    Transform* markerPlace = nullptr;
};

ClimbSpot addClimbSpot(Scene& scene, const ZoneBox& jumpZone, Transform& miner);

}  // namespace rf::content
