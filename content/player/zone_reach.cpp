#include "content/player/zone_reach.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "player/player.h"
#include "wall/enviorment_manager.h"

namespace rf::content {

namespace {

// The swing must reach at least this share of a cell into the bottom row.
constexpr float kBottomRowBite = 0.25f;

ReachBox zoneBox(const ZoneBox& z) {
    return {z.center - z.size * 0.5f, z.center + z.size * 0.5f};
}

// The comparisons are strict, so boxes that only touch count as apart: one ending at 2 does not
// overlap one starting at 2.
bool overlaps(const ReachBox& a, const ReachBox& b) {
    for (int i = 0; i < 3; ++i)
        if (!(a.min[i] < b.max[i] && b.min[i] < a.max[i])) return false;
    return true;
}

std::string describe(const ReachBox& b) {
    return fmt::format("x {:.2f} to {:.2f}, y {:.2f} to {:.2f}, z {:.2f} to {:.2f}", b.min.x,
                       b.max.x, b.min.y, b.max.y, b.min.z, b.max.z);
}

[[noreturn]] void refuse(const std::string& source, const char* field, const std::string& what) {
    throw LevelDataError(fmt::format("level data {}: player.{}: {}", source, field, what));
}

}  // namespace

Vec3 minerBodyHalfExtents(const Vec3& modelEuler, float leanDegrees) {
    // The lean is multiplied from the left, so it tips the model after its own turn, about the
    // outer z axis.
    const Quat r = quatFromEuler(Vec3(0.0f, 0.0f, -leanDegrees)) * quatFromEuler(modelEuler);
    const glm::mat3 m = glm::mat3_cast(r);
    const Vec3 h(kMinerRadius, kMinerHeight * 0.5f, kMinerRadius);
    Vec3 out(0.0f);
    // glm indexes a matrix by column first, so m[local][axis] is how far a local axis points along
    // an outer one. Summing the absolute values gives the half-extents of the enclosing box.
    for (int axis = 0; axis < 3; ++axis)
        for (int local = 0; local < 3; ++local) out[axis] += std::fabs(m[local][axis]) * h[local];
    return out;
}

Vec3 widestClimbingBody(const Vec3& modelEuler) {
    Vec3 widest(0.0f);
    // The small tolerance keeps rounding from dropping the last lean. The maximum is taken per
    // axis, so the result can be larger than the body at any single lean.
    for (float lean = -Player::kMaxLean; lean <= Player::kMaxLean + 1e-3f; lean += 1.0f)
        widest = glm::max(widest, minerBodyHalfExtents(modelEuler, lean));
    return widest;
}

ReachBox wallPoses(const PlayerLevelData& player, const WallLevelData& wall) {
    const float nearestFront =
        wall.startPoint.z - wall.cellSize.z * (1.0f + EnviormentManager::kDepthGainMax) * 0.5f;
    const float farthestFront = wall.startPoint.z - kBackingInFront;
    const float depth = 2.0f * kMinerRadius;
    return {{player.wallClampX.x, player.wallClampY.x, nearestFront - depth},
            {player.wallClampX.y, player.wallClampY.y, farthestFront - depth}};
}

ReachBox wallReach(const PlayerLevelData& player, const WallLevelData& wall) {
    const Vec3 body = widestClimbingBody(player.startRotLocal);
    const ReachBox poses = wallPoses(player, wall);
    return {poses.min - body, poses.max + body};
}

void checkZoneReach(const PlayerLevelData& player, const WallLevelData& wall,
                    const std::string& source) {
    const ReachBox reach = wallReach(player, wall);
    const ReachBox jump = zoneBox(player.jumpZone);
    if (overlaps(reach, jump))
        refuse(source, "jump_zone",
               fmt::format("the miner on the wall reaches into it (its body covers {}; the zone "
                           "covers {})",
                           describe(reach), describe(jump)));

    const ReachBox walk = zoneBox(player.walkingZone);
    // Standing straight at the foot of the wall, at either end of it and pressed anywhere, the
    // body must meet the zone.
    const ReachBox poses = wallPoses(player, wall);
    // At the left clamp the body's right edge must pass the zone's left side, and the reverse at
    // the right clamp. Depth works the same way, while in y the zone's top must rise above the
    // feet at the lowest pose.
    const Vec3 upright = minerBodyHalfExtents(player.startRotLocal, 0.0f);
    const bool reachable =
        walk.min.x < poses.min.x + upright.x && walk.max.x > poses.max.x - upright.x &&
        walk.max.y > poses.min.y - upright.y && walk.min.z < poses.min.z + upright.z &&
        walk.max.z > poses.max.z - upright.z;
    if (!reachable)
        refuse(source, "walking_zone",
               fmt::format("the miner cannot climb down into it everywhere along the foot of the "
                           "wall (the zone covers {})",
                           describe(walk)));

    const Vec3 body = widestClimbingBody(player.startRotLocal);
    // The miner hangs no lower than the clamp, nor lower than where its widest body clears the
    // zone's top; the higher of the two decides.
    const float lowest = std::max(player.wallClampY.x, walk.max.y + body.y);
    const float swingBottom = lowest + player.castOffset.y - player.boxCastScale.y;
    // With cells 1 high and the first row centred at 0.5, its top is at 1.0 and this limit at
    // 0.75, so a swing that stops at 0.8 is refused.
    const float rowTop = wall.startPoint.y + wall.cellSize.y * (0.5f - kBottomRowBite);
    if (swingBottom > rowTop)
        refuse(source, "walking_zone",
               fmt::format("standing just above it (y {:.2f}) the swing reaches down to y {:.2f}, "
                           "short of the bottom row of blocks (y {:.2f} is needed)",
                           lowest, swingBottom, rowTop));
}

ReachBox landingReach(const PlayerLevelData& player, const WallLevelData& wall) {
    // The descent steps the miner's model three units back and sets him on the ground.
    constexpr float kStepBack = 3.0f;
    const ReachBox poses = wallPoses(player, wall);
    const Vec3 upright(kMinerRadius, kMinerHeight * 0.5f, kMinerRadius);
    const Vec3 lowest(poses.min.x, upright.y, poses.min.z - kStepBack);
    const Vec3 highest(poses.max.x, upright.y, poses.max.z - kStepBack);
    return {lowest - upright, highest + upright};
}

void checkGroundZones(const PlayerLevelData& player, const WallLevelData& wall,
                      const ReachBox& shopZone, const std::string& source) {
    const ReachBox jump = zoneBox(player.jumpZone);
    const ReachBox landing = landingReach(player, wall);
    if (overlaps(landing, jump))
        refuse(source, "jump_zone",
               fmt::format("the climb down sets the miner into it (he lands within {})",
                           describe(landing)));

    // Just after the jump the wall press takes 0.2 s to carry him to the face, and he may climb
    // down meanwhile at any depth between the jump's spot and the face: the zone must lie wholly
    // under the lowest body on the wall.
    const ReachBox reach = wallReach(player, wall);
    if (jump.max.y > reach.min.y)
        refuse(source, "jump_zone",
               fmt::format("its top (y {:.2f}) is above the lowest the miner reaches on the wall "
                           "(y {:.2f}): climbing down just after the jump he meets it",
                           jump.max.y, reach.min.y));

    // On the ground the miner turns to face his way, and his box turned half-way is wider by
    // the square root of two: so turned at the ground's limit, it must not reach the walking
    // zone (its descent would start on the ground).
    const float turned = kMinerRadius * std::sqrt(2.0f);
    const ReachBox ground{
        {player.groundClampX.x - turned, 0.0f, player.groundClampZ.x - turned},
        {player.groundClampX.y + turned, kMinerHeight, player.groundClampZ.y + turned}};
    if (overlaps(ground, zoneBox(player.walkingZone)))
        refuse(source, "walking_zone",
               fmt::format("the miner turning on the ground at its limits reaches into it (he "
                           "covers {})",
                           describe(ground)));

    const Vec3 upright(kMinerRadius, kMinerHeight * 0.5f, kMinerRadius);
    const Vec3 pushed(player.startPosition.x, player.startPosition.y, player.groundClampZ.y);
    if (!overlaps({pushed - upright, pushed + upright}, jump))
        refuse(source, "jump_zone",
               fmt::format("pushing straight at the wall from the start, the miner stops at z "
                           "{:.2f} short of it (it covers {})",
                           pushed.z, describe(jump)));

    // Standing in a zone and walking straight on, his middle is at most one radius past its
    // back; at the jump zone his middle is one radius short of its front.
    const auto tooDeep = [&](const ReachBox& zone) {
        return zone.max.z + kMinerRadius > jump.min.z - kMinerRadius;
    };
    if (tooDeep(shopZone))
        refuse(source, "jump_zone",
               fmt::format("the shop's zone ({}) reaches as deep as it: the walk from the shop "
                           "to the tent would cross it",
                           describe(shopZone)));
    if (tooDeep(zoneBox(player.tent)))
        refuse(source, "tent",
               fmt::format("it reaches as deep as the jump zone: the walk from the shop to the "
                           "tent would cross it"));
}

}  // namespace rf::content
