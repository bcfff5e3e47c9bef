#include "tray/tray_carrier.h"

#include <cmath>
#include <utility>

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tweens.h"

namespace rf {

namespace {

constexpr float kProbeHalfExtent = 0.1f;
constexpr float kTiltAtRock = 80.0f;
constexpr float kBaseBoneRoll = -180.0f;

}  // namespace

void TrayCarrier::visitRefs(RefVisitor& v) {
    v(trayHolder);
    v(RopesHolder);
    v(bone_1);
    v(bone_2);
    v(center);
    v(base_bone);
    v(castPos);
    v(player_t);
    climber_.visit(v);
}

void TrayCarrier::awake() {
    OnWall = false;
    GameObject* holder = trayHolder.get();
    if (!holder) return;
    Transform& t = transform();
    t.setParent(&holder->transform(), false);
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalRotation(Quat(1, 0, 0, 0));
}

void TrayCarrier::start() {
    climber_ = ClimberRef(findClimber(gameObject().scene()));
    player_t = climber_.transform();
    currentOffset = offset_OnGround;
    if (const Transform* c = center.get()) current_y_tray = c->localPosition().y;
}

void TrayCarrier::AttachToPlayersback() {
    if (GameObject* ropes = RopesHolder.get()) ropes->setActive(false);
    SetPosPlayer_OnGround();
}

void TrayCarrier::SetPosPlayer_OnGround() {
    transform().setParent(trayHolder ? &trayHolder->transform() : nullptr, true);
    // The way back ends on the holder, wherever his turn has carried it by then: ending at a
    // fixed offset from him, the tray popped half a metre from his middle onto his back.
    changeMode(ModeChange::Towards::Holder, 0.1f, [this] {
        currentOffset = offset_OnGround;
        transform().setLocalPosition(Vec3(0.0f));
        transform().setLocalRotation(Quat(1, 0, 0, 0));
        OnWall = false;
    });
}

void TrayCarrier::HangFromPlayersback() {
    transform().setParent(nullptr, true);
    SetPosPlayer_OnWall();
}

void TrayCarrier::SetPosPlayer_OnWall() {
    // The way down to the rope starts where the tray came off his back, turned as it rode there:
    // started from the offset it rides at and unturned at once, it jumped most of a metre into
    // his middle and swung round in the first frame off the back.
    changeMode(ModeChange::Towards::Rope, 0.2f, [this] {
        currentOffset = offset_OnWall;
        transform().setRotation(Quat(1, 0, 0, 0));
        if (GameObject* ropes = RopesHolder.get()) ropes->setActive(true);
        OnWall = true;
    });
}

void TrayCarrier::changeMode(ModeChange::Towards towards, float duration,
                             std::function<void()> done) {
    const Transform* player = player_t.get();
    if (player) currentOffset = player->position() - transform().position();
    change_ = ModeChange{towards, currentOffset, transform().rotation(), 0.0f};
    modeTween_.kill();
    modeTween_ = tween::value<float>(0.0f, 1.0f, duration,
                                     [this](float share) {
                                         if (change_) change_->share = share;
                                     })
                     .setTarget(*this)
                     .onComplete([this, done = std::move(done)] {
                         change_.reset();
                         done();
                     });
}

bool TrayCarrier::following() const {
    return OnWall || change_.has_value();
}

void TrayCarrier::fixedUpdate() {
    if (!following()) return;
    follow();
    if (!OnWall) return;
    sway();
    tilt();
}

void TrayCarrier::lateUpdate() {
    // The climber also moves outside the physics steps: the wall clamp after the frame's
    // updates (which carries a miner who walked into the jump zone metres sideways onto the
    // wall in one frame), the jump and press tweens, the physics engine's own move on the wall.
    // Following again here draws the tray under him in the frame he moves, not a step later.
    if (following()) follow();
}

void TrayCarrier::follow() {
    const Transform* player = player_t.get();
    if (!player) return;
    if (change_) {
        Vec3 to = offset_OnWall;
        Quat turn(1, 0, 0, 0);
        if (change_->towards == ModeChange::Towards::Holder) {
            const Transform* holder = trayHolder ? &trayHolder->transform() : nullptr;
            to = holder ? player->position() - holder->position() : offset_OnGround;
            if (holder) turn = holder->rotation();
        }
        currentOffset = glm::mix(change_->from, to, change_->share);
        transform().setRotation(slerp(change_->turn, turn, change_->share));
    }
    transform().setPosition(player->position() - currentOffset);
}

void TrayCarrier::sway() {
    const IClimber* climber = climber_.get();
    if (!climber || !climber->IsMovingOnWall()) return;
    const float v = climber->GetVInput();
    if (v != 0.0f) {
        restored_offset = false;
        const float s = v > 0.0f ? 1.0f : -1.0f;
        swayTo(current_y_tray + s * delta_y_offset, 0.5f, false);
    } else if (!restored_offset) {
        swayTo(current_y_tray, 2.5f, true);
        restored_offset = true;
    }
}

void TrayCarrier::swayTo(float localY, float duration, bool elastic) {
    for (const Ref<Transform>* part : {&bone_1, &bone_2, &center}) {
        Transform* t = part->get();
        if (!t) continue;
        Tween tw = tween::moveLocalY(*t, localY, duration);
        if (elastic) tw.setEase(Ease::OutElastic);
    }
}

float TrayCarrier::tiltTowards(const Vec3& probe, const Vec3& baseBone, const Vec3* hit) {
    if (!hit) return 0.0f;
    const Vec3 fromProbe = baseBone - probe;
    const Vec3 fromHit = baseBone - *hit;
    const float a = glm::length(fromProbe);
    const float b = glm::length(fromHit);
    float alpha = 0.0f;
    if (a > 1e-5f && b > 1e-5f) {
        const float c = glm::clamp(glm::dot(fromProbe, fromHit) / (a * b), -1.0f, 1.0f);
        alpha = glm::degrees(std::acos(c));
    }
    return kTiltAtRock - alpha;
}

void TrayCarrier::tilt() {
    Transform* bone = base_bone.get();
    const Transform* probe = castPos.get();
    if (!bone || !probe) return;
    const Vec3 from = probe->position();
    const auto hit = gameObject().scene().service<PhysicsWorld>().boxCast(
        from, Vec3(kProbeHalfExtent), Vec3(0, 0, 1), PhysicsWorld::kUnlimited, breakable);
    const float angle = tiltTowards(from, bone->position(), hit ? &hit->point : nullptr);
    tween::rotateLocal(*bone, Vec3(angle, 0.0f, kBaseBoneRoll), 0.4f);
}

}  // namespace rf
