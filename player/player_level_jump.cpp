// The character's side of a level change: the jump out of a passed level and the landing in
// the next one.
#include "platform/anim/animator.h"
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

void setJointForces(Rigidbody& joint, bool on) {
    joint.setUseGravity(on);
    if (auto* force = joint.gameObject().getComponent<ConstantForce>()) force->setEnabled(on);
}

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
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* t = obj.get();
        if (!t) co_return;
        if (glm::distance(t->position(), targetPos) < 0.1f) break;
        const float share = clamp01(elapsed / duration);
        elapsed += Time::deltaTime();
        Vec3 p = t->position();
        if (use_curve) p.y += y_curve_jumping.evaluate(elapsed * 4.0f);
        t->setPosition(p + (targetPos - p) * share);
        co_await wait::nextFrame();
    }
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
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* t = obj.get();
        if (!t) co_return;
        if (glm::distance(t->position(), targetPos) < 0.1f) break;
        const float share = clamp01(elapsed / duration);
        elapsed += Time::deltaTime();
        Vec3 p = t->position();
        p.y += y_curve.evaluate(elapsed * 3.0f);
        t->setPosition(p + (targetPos - p) * share);
        co_await wait::nextFrame();
    }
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
