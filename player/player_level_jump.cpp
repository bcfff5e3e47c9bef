// The character's side of a level change: the jump out of a passed level and the landing in
// the next one.
#include "platform/anim/animator.h"
#include "platform/anim/curve.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "player/player.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

constexpr float kJumpSpeed = 15.0f;  // units of straight-line distance per second
constexpr float kStraightenSeconds = 0.3f;

// The lift curves are sampled at the time gone times these.
constexpr float kJumpLiftRate = 4.0f;
constexpr float kLandLiftRate = 3.0f;

void setJointForces(Rigidbody& joint, bool on) {
    joint.setUseGravity(on);
    if (auto* force = joint.gameObject().getComponent<ConstantForce>()) force->setEnabled(on);
}

// Carries a transform towards a target a frame at a time, lifted by a curve on the way. Each
// frame closes the share of the remaining gap that the time gone before it is of the duration,
// so the first frame moves it by the lift alone and the pull grows from there.
class CurvedCarry {
public:
    CurvedCarry(Ref<Transform> obj, Vec3 target, float duration, const AnimationCurve* lift,
                float liftRate)
        : obj_(obj), target_(target), duration_(duration), lift_(lift), liftRate_(liftRate) {}

    // This frame's step; false, without a step, once the time is up, the transform is within
    // reach of the target or it is gone. A duration of zero or no number takes no step at all.
    bool step() {
        if (!(elapsed_ < duration_)) return false;
        Transform* t = obj_.get();
        if (!t) {
            lost_ = true;
            return false;
        }
        if (glm::distance(t->position(), target_) < 0.1f) return false;
        const float share = clamp01(elapsed_ / duration_);
        elapsed_ += Time::deltaTime();
        Vec3 p = t->position();
        if (lift_) p.y += lift_->evaluate(elapsed_ * liftRate_);
        t->setPosition(p + (target_ - p) * share);
        return true;
    }
    // The transform was destroyed while it was being carried.
    bool lost() const { return lost_; }

private:
    Ref<Transform> obj_;
    Vec3 target_;
    float duration_;
    const AnimationCurve* lift_;
    float liftRate_;
    float elapsed_ = 0.0f;
    bool lost_ = false;
};

}  // namespace

void Player::JumpToNextLevel() {
    leavingLevel_ = true;
    // Straighten up as he leaves: kept in the climbing pose, the miner flew out of the level
    // lying face down along the wall and tipped to the side he last climbed to.
    if (GameObject* model = PlayerModel.get())
        tween::rotateLocal(model->transform(), Vec3(0.0f), kStraightenSeconds);
    if (isOnGround) {
        setBool("jump", true);
        tween::sequence()
            .appendInterval(0.5f)
            .onComplete([this] {
                riseOutOfLevel(50.0f, false);
                setBool("jump", false);
            })
            .setTarget(*this);
    } else {
        tween::rotateLocal(transform(), Vec3(0.0f), kStraightenSeconds);
        riseOutOfLevel(40.0f, true);
        if (GameObject* zone = landZone.get()) zone->setActive(false);
    }
}

void Player::riseOutOfLevel(float height, bool useCurve) {
    sounds::playSound(sounds::GameSound::Jump);
    if (IPlayerCamera* camera = findPlayerCamera(gameObject().scene()))
        camera->LookAtPlayer_Jumping();
    const Vec3 up(0.0f, height, 0.0f);
    startRoutine(jump_next_level(&transform(), transform().position() + up, useCurve));
    if (Rigidbody* joint = joint_rb.get())
        startRoutine(jump_next_level(&joint->transform(), joint->position() + up, useCurve));
}

Routine Player::jump_next_level(Ref<Transform> obj, Vec3 targetPos, bool use_curve) {
    const Transform* start = obj.get();
    if (!start) co_return;
    const float duration = glm::distance(start->position(), targetPos) / kJumpSpeed;
    CurvedCarry carry(obj, targetPos, duration, use_curve ? &y_curve_jumping : nullptr,
                      kJumpLiftRate);
    while (carry.step()) co_await wait::nextFrame();
    if (carry.lost()) co_return;
    if (Transform* t = obj.get()) t->setPosition(targetPos);
    co_await wait::nextFrame();
}

void Player::LandOnNextLevel() {
    const Transform* placed = land_point_1.get();
    const Transform* landing = land_point_2.get();
    if (!placed || !landing) return;
    controllable = false;
    if (Rigidbody* joint = joint_rb.get()) {
        HingeJoint* hinge = joint->gameObject().getComponent<HingeJoint>();
        if (hinge) {
            if (HingeJoint* keeper = joint_keeper.get()) keeper->setSettings(hinge->settings());
            gameObject().scene().destroy(*hinge);
        }
        setJointForces(*joint, false);
        joint->transform().setParent(&transform());
    }
    transform().setPosition(placed->position());
    startRoutine(land_nxtLvl(&transform(), landing->position()));
}

Routine Player::land_nxtLvl(Ref<Transform> obj, Vec3 targetPos) {
    const Transform* start = obj.get();
    if (!start) co_return;
    // A landing speed of zero or less lands at once rather than never.
    const float duration =
        cor_speed > 0 ? glm::distance(start->position(), targetPos) / cor_speed : 0.0f;
    CurvedCarry carry(obj, targetPos, duration, &y_curve, kLandLiftRate);
    while (carry.step()) co_await wait::nextFrame();
    // Gone on the way or in the last frame, he has nothing left to restore.
    Transform* t = obj.get();
    if (!t) co_return;
    controllable = true;
    t->setPosition(targetPos);
    sounds::playSound(sounds::GameSound::Landing);
    Rigidbody* joint = joint_rb.get();
    if (!joint) co_return;
    joint->transform().setParent(nullptr);
    HingeJoint& hinge = joint->gameObject().addComponent<HingeJoint>();
    if (const HingeJoint* keeper = joint_keeper.get()) hinge.setSettings(keeper->settings());
    setJointForces(*joint, true);
}

}  // namespace rf
