/*
 * Sizes the simulated rope in update and slides the anchor in lateUpdate, once the frame's updates
 * have moved the player. The player is looked up once in start; without one the rope length is
 * still kept, but the anchor stays put.
 */
#include "tray/rope.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"

namespace rf {

namespace {

constexpr float kAnchorFollowRate = 1.5f;  // share of the gap per second
constexpr float kRollerSpin = 300.0f;      // degrees per second
constexpr float kAnchorTweenSeconds = 0.5f;

}  // namespace

void Rope::visitRefs(RefVisitor& v) {
    v(mainRope_cursor);
    v(startPoint);
    v(targetObj);
    v(RopeHolder);
    v(rail_cylinder);
    v(rail_cyl_rot);
    v(player_t);
}

void Rope::start() {
    player_t = ClimberRef(findClimber(gameObject().scene())).transform();
}

void Rope::update() {
    const Transform* a = targetObj.get();
    const Transform* b = startPoint.get();
    if (!a || !b) return;
    distance_1_mr = glm::length(a->position() - b->position());
    if (SimulatedRope* rope = mainRope_cursor.get()) rope->setLength(distance_1_mr);
}

void Rope::lateUpdate() {
    const Transform* player = player_t.get();
    Transform* anchor = RopeHolder.get();
    if (!player || !anchor) return;
    const float px = player->position().x;
    // Only x counts. With delta 2, the anchor at 0 and the player at 3, a 1/60 s frame gives t =
    // 0.025, a direct step of 0.075.
    if (std::abs(anchor->position().x - px) <= delta) return;
    const float t = clamp01(Time::deltaTime() * kAnchorFollowRate);
    slideTowards(*anchor, px, t);
    if (Transform* roller = rail_cylinder.get()) slideTowards(*roller, px, t);
    if (Transform* spin = rail_cyl_rot.get())
        spin->setLocalRotation(spin->localRotation() *
                               angleAxis(kRollerSpin * Time::deltaTime(), Vec3(0, 0, 1)));
}

void Rope::slideTowards(Transform& t, float x, float fraction) {
    const Vec3 p = t.position();
    const Vec3 target(x, p.y, p.z);
    t.setPosition(p + (target - p) * fraction);
    // The tween heads for the full x, so the slide can go on after the gap falls within delta.
    tween::move(t, Vec3(x, p.y, p.z), kAnchorTweenSeconds);
}

}  // namespace rf
