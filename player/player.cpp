#include "player/player.h"

#include <algorithm>
#include <cmath>

#include "economy/scene_var_holder.h"
#include "links/game_layers.h"
#include "links/player_links.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_canvas.h"
#include "player/player_hit_handler.h"
#include "player/player_physics.h"
#include "player/player_tool.h"
#include "player/stick_axes.h"
#include "player/upright_turn.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

constexpr int kGroundLayer = 2;  // the animator layer of the walking poses
// The jump onto the wall: he crouches, then rises to the jump target.
constexpr float kPauseBeforeJump = 0.3f;
// The sideways part of the jump lasts the pause plus this rise, 0.3 + 0.5 = 0.8 s, so it ends
// together with the upward part.
constexpr float kJumpRise = 0.5f;

// A finger that is down and neither coming down nor lifting steers the character.
bool steers(TouchPhase p) {
    return p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

float clampTo(float v, float lo, float hi) {
    // Below the minimum gives the minimum, else above the maximum gives the maximum: a range
    // given the wrong way round then settles on its minimum rather than flickering.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

// A reference field added to the class has to be listed here too, or the visitor will not see it.
// The map entries are visited through their values.
void Player::visitRefs(RefVisitor& v) {
    v(animator);
    v(PlayerModel);
    v(Ground_castPos);
    v(CastPos);
    v(jump_target);
    v(jumpZone);
    v(landZone);
    v(tray);
    v(player_rb);
    v(joint_rb);
    v(joystick);
    v(Gem_castPos);
    v(HitEffect);
    v(SmokeParticle);
    v(sparkels_easy);
    v(sparkels_medium);
    v(sparkels_hard);
    for (auto& entry : div_particle) v(entry.second);
    v(CollectedGems);
    v(land_point_1);
    v(land_point_2);
    v(joint_keeper);
}

// Publishes the shared instance and sets the ground stance: walking layer at full weight, joint
// upright with its z rotation locked.
void Player::awake() {
    instance = this;
    setLayerWeight(kGroundLayer, 1);
    makeJointUpright();
    lockJointRotationZ(true);
}

void Player::start() {
    player_rb = gameObject().getComponent<Rigidbody>();
    // EnableMovementOnWall() makes the tool usable and EnableMovementOnGround() takes it away
    // again.
    gameSetToolUsable(false);
    currentSpeed = MoveSpeed;
    if (PlayerHitHandler* handler = PlayerHitHandler::instance.get()) {
        // The callback looks him up through a Ref for each hit, and a hit that finds no player is
        // ignored.
        handler->Subscribe(
            [self = Ref<Player>(this)](PlayerHitHandler& sender, const PlayerHitEventArgs& args) {
                if (Player* p = self.get()) p->OnPlayerHit(sender, args);
            });
    }
    if (GameObject* model = PlayerModel.get())
        if (auto size = capsuleWorldSize(*model)) player_scale = *size;
    hitDelay_timer = hitDelay;
    Strength = gameToolStrength(Strength);
    if (scene_var_holder* holder = scene_var_holder::instance.get();
        holder && holder->new_scene_loaded) {
        // Cleared before the landing starts, so one scene load leads to one landing.
        holder->new_scene_loaded = false;
        LandOnNextLevel();
    }
    // Both tables list the lowest ratio of each band in ascending order, the form bandLookup()
    // expects. A ratio of 5.5 falls in the band from 5: medium sparkles and 5 fragments. Anything
    // below 3 takes the first entry.
    div_particle = {{3, sparkels_easy}, {5, sparkels_medium}, {6, sparkels_hard}};
    div_fragCount = {{3, 10}, {5, 5}, {6, 2}};
}

void Player::fixedUpdate() {
    const Touch* first = gameStepTouch(gameObject().scene());
    if (!first) {
        if (getBool("is_walking")) {
            setBool("is_walking", false);
            isMoving = false;
        }
        if (getBool("is_running")) {
            setBool("is_running", false);
            isMoving = false;
        }
    } else {
        touch = *first;
        const TouchInput& screen = TouchInput::instance();
        // Runs for every phase, so the axes are current before the test below lets only a moving
        // or resting finger steer.
        updateStickAxes(hInput, vInput, first, screen.screenWidth(), screen.screenHeight());
        if (steers(touch.phase) && (hInput != 0 || vInput != 0)) {
            // Has to come before the move, which uses whatever this leaves of the axes.
            if (!MoveFree) MovementCheck();
            if (controllable) {
                if (isOnGround)
                    MoveOnTheGround();
                else
                    MoveOnWalls();
            }
            setBool("is_walking", true);
            isMoving = true;
        }
    }
    if (!isOnGround) CheckForBreakableRocks();
    if (isMoving && !isOnGround) clampToWall();
    if (isMoving && isOnGround) clampToGround();
    if (!isOnGround && controllable) WallCheck();
}

void Player::update() {
    leanOnWall();
}

// Applies the wall limits a second time in the frame, to catch changes made to his position since
// the physics step.
void Player::lateUpdate() {
    if (isMoving && !isOnGround) clampToWall();
}

// The larger axis magnitude, not the vector's length: (0.6, -0.8) gives 0.8. Both move methods
// pass it to the animator as the playback speed.
float Player::GetCurrentMoveVector() const {
    return std::max(std::fabs(hInput), std::fabs(vInput));
}

void Player::clampToWall() {
    Vec3 p = transform().position();
    // While a jump brings him in from beside the wall the x limit is lifted, or it would snap him
    // to the edge at once. The height is limited throughout.
    if (!jumpingOntoWall_) p.x = clampTo(p.x, x_wall_left_clamp, x_wall_right_clamp);
    p.y = clampTo(p.y, y_wall_clamp_min, y_wall_clamp_max);
    transform().setPosition(p);
}

void Player::clampToGround() {
    Vec3 p = transform().position();
    p.x = clampTo(p.x, x_ground_left_clamp, x_ground_right_clamp);
    p.z = clampTo(p.z, z_ground_clamp_min, z_ground_clamp_max);
    transform().setPosition(p);
}

void Player::leanOnWall() {
    if (isOnGround || !isMoving || isMovingDown) return;
    const Vec3 forward = transform().forward();
    // With x as the first argument the angle is measured from straight up, positive to the right.
    // If forward has no x or y part, a stick at (1, 1) gives 45 degrees, which is capped at
    // kMaxLean and negated for the turn about z.
    const float angle = std::atan2(hInput + forward.x, vInput + forward.y) * 180.0f / kPi;
    const Quat target = quatFromEuler(Vec3(0.0f, 0.0f, -std::clamp(angle, -kMaxLean, kMaxLean)));
    // Capped at 1 so that a long frame lands on the target rather than turning past it.
    const float t = std::min(Time::deltaTime() * RotSpeed, 1.0f);
    transform().setLocalRotation(nlerp(transform().localRotation(), target, t));
}

void Player::MoveOnWalls() {
    const Vec3 position = transform().position();
    // The target is his position plus the stick, so the step below is the stick times t. With a
    // delta of 0.02 s and a speed of 5, t is 0.1 and a full push right moves him 0.1 units.
    moveDir = Vec3(position.x + hInput, position.y + vInput, position.z);
    const float t = std::clamp(Time::deltaTime() * SpeedOnWall, 0.0f, 1.0f);
    if (Rigidbody* rb = player_rb.get()) rb->movePosition(position + (moveDir - position) * t);
    setBool("is_walking", true);
    setFloat("speed_mulitplayer", GetCurrentMoveVector());
    isMoving = true;
}

void Player::MoveOnTheGround() {
    transform().setRotation(Quat(1, 0, 0, 0));
    makeJointUpright();
    const Vec3 position = transform().position();
    // The stick's vertical axis becomes depth here, and the height is kept.
    moveDir = Vec3(position.x + hInput, position.y, position.z + vInput);
    const float t = std::clamp(Time::deltaTime() * currentSpeed, 0.0f, 1.0f);
    transform().setPosition(position + (moveDir - position) * t);
    if (GameObject* model = PlayerModel.get()) {
        Transform& m = model->transform();
        const float turn = std::min(Time::deltaTime() * RotSpeed, 1.0f);
        // Only the model turns to face the stick. The root keeps its reset rotation.
        m.setLocalRotation(
            nlerp(m.localRotation(), lookRotation(Vec3(hInput, 0.0f, vInput)), turn));
    }
    setBool("is_running", true);
    setFloat("speed_mulitplayer", GetCurrentMoveVector());
    isMoving = true;
}

void Player::WallCheck() {
    Transform* origin = Ground_castPos.get();
    if (!origin) return;
    // Only the wall and its blocks: a gem's collider stands in front of the block faces, and a
    // press against it would hold the miner off the face, out of reach of the walking zone.
    static const LayerBits kPressedAgainst =
        LayerMask::bit(GameLayer::kWall) | LayerMask::bit(GameLayer::kBreakable);
    const auto hit = boxCastNearest(gameObject().scene(), origin->position(), box_cast_scale * 0.5f,
                                    transform().forward(), kPressedAgainst);
    if (!hit || !hitObject(*hit)) return;
    tween::moveZ(transform(), hit->point.z - player_scale.z, 0.2f);
}

// Sweeps two boxes forward: the tall one finds blocks above or below him, the wide one those to
// either side. An axis pointing towards a block found is zeroed, while the way back out stays
// open.
void Player::MovementCheck() {
    Scene& scene = gameObject().scene();
    const Vec3 forward = transform().forward();
    const Vec3 self = transform().position();
    const auto tall = boxCastAllHits(scene, self, Vec3(0.1f, 0.5f, 0.1f), forward, BreakableLayer);
    const Vec3 castFrom = CastPos ? CastPos->position() : self;
    const auto wide =
        boxCastAllHits(scene, castFrom, Vec3(0.5f, 0.1f, 0.1f), forward, BreakableLayer);
    // While he is not working the axes pass through untouched.
    if (!isWorking) return;
    for (const RaycastHit& hit : tall) {
        const GameObject* o = hitObject(hit);
        if (!o) continue;
        const float y = o->transform().position().y;
        // For a block at y = 5 and the miner at y = 4, a vInput of 0.7 becomes 0 but -0.7 is kept.
        if ((y > self.y && vInput > 0) || (y < self.y && vInput < 0)) vInput = 0;
    }
    for (const RaycastHit& hit : wide) {
        const GameObject* o = hitObject(hit);
        if (!o) continue;
        const float x = o->transform().position().x;
        if ((x > self.x && hInput > 0) || (x < self.x && hInput < 0)) hInput = 0;
    }
}

void Player::EnableMovementOnWall() {
    // Has to come before the sideways tween below, which it would otherwise kill as well.
    tween::killAll(transform());
    // The jump zone may lie beside the wall's x range. The clamp pulled him into it in the
    // frame the walk went in, metres at once; the jump takes him there over its whole length,
    // fastest at the start, as he comes in from the walk.
    const float x = transform().position().x;
    const float ontoTheWall = clampTo(x, x_wall_left_clamp, x_wall_right_clamp);
    // True only when the clamp would change x. With limits of -2 and 2, an x of 3 glides to 2,
    // while an x of 1 starts no sideways tween.
    jumpingOntoWall_ = ontoTheWall != x;
    if (jumpingOntoWall_) tween::moveX(transform(), ontoTheWall, kPauseBeforeJump + kJumpRise);
    gameSetToolUsable(true);
    controllable = false;
    if (GameObject* zone = landZone.get()) zone->setActive(false);
    if (Rigidbody* joint = joint_rb.get())
        joint->setConstraints(joint->constraints() & ~RigidbodyConstraints::FreezeRotation);
    isOnGround = false;
    setBool("jump", true);
    if (GameObject* model = PlayerModel.get())
        turnByAngles(model->transform(), startRot_local, 1.0f).onComplete([] {
            log::info("tween finished");
        });
    detachTray();
    if (ITrayCarrying* carrying = findTrayCarrying(gameObject().scene()))
        carrying->HangFromPlayersback();
    tween::sequence()
        .appendInterval(kPauseBeforeJump)
        .onComplete([this] {
            if (IPlayerCamera* camera = findPlayerCamera(gameObject().scene()))
                camera->LookAtPlayer_OnWall();
            // Without a jump target he rises to the height he already has, so the completion below
            // still runs and gives control back.
            const float height =
                jump_target ? jump_target->transform().position().y : transform().position().y;
            sounds::playSound(sounds::GameSound::Jump);
            tween::moveY(transform(), height, kJumpRise).setEase(Ease::OutQuint).onComplete([this] {
                jumpingOntoWall_ = false;
                // Fades out the walking poses that the ground stance holds at full weight.
                startRoutine(Lerp_Layer_Weight(animator, kGroundLayer, 0.0f));
                controllable = true;
                if (GameObject* zone = landZone.get()) zone->setActive(true);
                setBool("jump", false);
                // Run once by hand, now that he is at his final height, to bring him up to the
                // face in front of him.
                WallCheck();
            });
        })
        .setTarget(*this);
}

void Player::EnableMovementOnGround() {
    // Keeps leanOnWall() from tilting him until the landing completes.
    isMovingDown = true;
    sortCollectedGemsByPrice();
    makeJointUpright();
    lockJointRotationZ(true);
    makeJointUpright();
    gameSetToolUsable(false);
    transform().setRotation(Quat(1, 0, 0, 0));
    // Ends tweens still running from the wall, so they do not pull against the descent. The moves
    // of the descent itself start further down.
    tween::killAll(transform());
    // A jump cut short by the kill does not reach the completion that clears this flag, so it is
    // cleared here.
    jumpingOntoWall_ = false;
    setBool("is_walking", false);
    isMoving = false;
    controllable = false;
    if (GameObject* zone = jumpZone.get()) zone->setActive(false);
    setLayerWeight(kGroundLayer, 1);
    setBool("climb", true);
    if (GameObject* model = PlayerModel.get()) {
        tween::moveZ(transform(), model->transform().position().z - 3.0f, 0.1f);
        turnUpright(model->transform(), 180.0f, 0.5f);
    }
    if (ITrayCarrying* carrying = findTrayCarrying(gameObject().scene()))
        carrying->AttachToPlayersback();
    transform().setRotation(Quat(1, 0, 0, 0));
    // A missing ground height counts as 0.
    const float ground = gameGroundHeight().value_or(0.0f);
    // He comes to rest half his height above the ground: with the ground at 1 and a height of 2,
    // at y = 2.
    tween::moveY(transform(), ground + player_scale.y * 0.5f, 0.6f).onComplete([this] {
        transform().setRotation(Quat(1, 0, 0, 0));
        log::info(" grounded ");
        sounds::playSound(sounds::GameSound::Landing);
        // The ground mode starts only here. Until this point controllable is false, so neither
        // move method runs during the descent.
        isOnGround = true;
        setBool("climb", false);
        if (GameObject* zone = jumpZone.get()) zone->setActive(true);
        controllable = true;
        makeJointUpright();
        isMovingDown = false;
    });
}

Routine Player::Lerp_Layer_Weight(Ref<Animator> target, int layerIndex, float weight) {
    // The animator is looked up again after each wait, so the fade ends if it goes away in
    // between.
    while (Animator* a = target.get()) {
        const float current = a->getLayerWeight(layerIndex);
        if (current == weight) break;
        // Each step covers 70% of what is left. From 1 towards 0 the weight goes to 0.3 and then
        // 0.09, which is under 0.1 and becomes exactly 0, so that fade takes two steps.
        a->setLayerWeight(layerIndex, current + (weight - current) * 0.7f);
        if (std::fabs(a->getLayerWeight(layerIndex) - weight) < 0.1f) {
            a->setLayerWeight(layerIndex, 0.0f);
            co_return;
        }
        co_await wait::nextFrame();
    }
    co_await wait::nextFrame();
}

void Player::makeJointUpright() {
    Rigidbody* joint = joint_rb.get();
    if (!joint) return;
    Transform& t = joint->transform();
    // Keeps the heading about y and drops the tilt about x and z.
    t.setRotation(quatFromEuler(Vec3(0.0f, t.eulerAngles().y, 0.0f)));
}

void Player::lockJointRotationZ(bool locked) {
    Rigidbody* joint = joint_rb.get();
    if (!joint) return;
    // Starts from the current constraints so that only the z rotation bit changes and the others
    // survive.
    const RigidbodyConstraints c = joint->constraints();
    joint->setConstraints(locked ? c | RigidbodyConstraints::FreezeRotationZ
                                 : c & ~RigidbodyConstraints::FreezeRotationZ);
}

void Player::setBool(const char* name, bool value) {
    if (Animator* a = animator.get()) a->setBool(name, value);
}

// Without an animator each flag reads as false, just as the setters then do nothing.
bool Player::getBool(const char* name) const {
    const Animator* a = animator.get();
    return a && a->getBool(name);
}

void Player::setFloat(const char* name, float value) {
    if (Animator* a = animator.get()) a->setFloat(name, value);
}

void Player::setLayerWeight(int layer, float weight) {
    Animator* a = animator.get();
    // A layer the animator does not have is ignored, so a model with fewer layers can still be
    // used.
    if (a && layer < a->layerCount()) a->setLayerWeight(layer, weight);
}

}  // namespace rf
