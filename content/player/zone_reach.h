#pragma once
// Where the miner's body can be while it climbs, and the checks of the jump and walking zones
// against it. On the wall the model leans into the face (startRot_local) and the body leans
// to the side it climbs to, which widens the box the zones see; anywhere in the wall clamps,
// pressed against any block front or the rock face behind, that box must stay out of the jump
// zone (or the jump starts again and throws the miner back up). The walking zone must be
// reachable from the lowest pose on the wall, yet leave room above it to swing at the bottom
// row of blocks.
#include <string>

#include "content/player/player_level_data.h"
#include "content/wall/wall_level_data.h"

namespace rf::content {

struct ReachBox {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

// The half-extents of the box around the miner's capsule with the model turned by
// `modelEuler` (degrees) and the body leaning by `leanDegrees` about z.
Vec3 minerBodyHalfExtents(const Vec3& modelEuler, float leanDegrees);
// The widest of those over every lean the climb allows.
Vec3 widestClimbingBody(const Vec3& modelEuler);
// Where the miner's middle can be while it climbs: the wall clamps, and in depth one body
// depth in front of anything the wall check presses it against (the front of the deepest
// block, the rock face behind a mined cell).
ReachBox wallPoses(const PlayerLevelData& player, const WallLevelData& wall);
// Every point the miner's body can cover while it climbs.
ReachBox wallReach(const PlayerLevelData& player, const WallLevelData& wall);

// Throws LevelDataError naming `source` and the zone when a pose on the wall reaches into the
// jump zone, when the walking zone cannot be reached from the wall, or when standing just
// above it leaves the bottom row of blocks out of the swing.
void checkZoneReach(const PlayerLevelData& player, const WallLevelData& wall,
                    const std::string& source);

// Where the climb down from the wall sets the miner on the ground: one step of three units back
// from any wall pose, upright.
ReachBox landingReach(const PlayerLevelData& player, const WallLevelData& wall);

// Throws LevelDataError naming `source` and the zone when the climb down lands the miner in the
// jump zone (he would go straight back up), when pushing straight at the wall from where he
// starts does not take him into it, or when the miner standing in the shop's or the tent's zone
// reaches as deep as the jump zone (a walk between the two would then cross it).
void checkGroundZones(const PlayerLevelData& player, const WallLevelData& wall,
                      const ReachBox& shopZone, const std::string& source);

}  // namespace rf::content
