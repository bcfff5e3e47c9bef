#pragma once
// The player character. On the ground it walks over the flat area in front of the wall; on the
// wall it climbs the face, kept pressed against it, and mines: standing still in front of rocks
// it swings its tool, each impact damaging every rock in front, and it picks up the gems that
// the broken rock sets free. Trigger zones switch it between the two modes, and a passed level
// ends with a jump out of it and a landing in the next one.
//
// The character's object carries this behaviour and a kinematic Rigidbody; its visible model
// (PlayerModel) carries the Animator, the PlayerHitHandler and the capsule collider tagged
// "Player" that the zones react to.
#include <cstdint>
#include <utility>
#include <vector>

#include "gems/gem.h"
#include "links/climber_link.h"
#include "links/economy_links.h"
#include "links/game_layers.h"
#include "links/gem_links.h"
#include "links/gem_shop_links.h"
#include "links/player_links.h"
#include "platform/anim/curve.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/input/touch.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace rf {

class Animator;
class HingeJoint;
class PlayerHitHandler;
class Rigidbody;
class Tray;
struct PlayerHitEventArgs;

inline constexpr const char* kPlayerTag = "Player";

class Player : public ComponentImpl<Player, Behaviour>,
               public IGemCollector,
               public IToolUser,
               public IClimber,
               public IShopCustomer,
               public ILevelJumper {
public:
    static inline Ref<Player> instance;
    // The body leans at most this far (degrees) towards the side it climbs to.
    static constexpr float kMaxLean = 20.0f;

    // Locomotion.
    float MoveSpeed = 10;
    float SpeedOnWall = 15;
    float currentSpeed = 0;
    float RotSpeed = 10;
    Ref<Animator> animator;
    Ref<GameObject> PlayerModel;
    Ref<Transform> Ground_castPos;
    Ref<Transform> CastPos;
    Vec3 box_cast_scale{0.5f, 0.5f, 0.5f};
    LayerBits BreakableLayer = LayerMask::bit(GameLayer::kBreakable);
    bool isOnGround = true;
    bool isMoving = false;
    bool isMovingDown = false;
    bool MoveFree = true;
    bool controllable = true;
    Vec3 player_scale{1.0f};
    Vec3 moveDir{0.0f};
    float x_wall_left_clamp = -5;
    float x_wall_right_clamp = 5;
    float y_wall_clamp_min = 0;
    float y_wall_clamp_max = 10;
    float x_ground_left_clamp = -10;
    float x_ground_right_clamp = 10;
    float z_ground_clamp_min = -10;
    float z_ground_clamp_max = 0;
    Vec3 startRot_local{-62.0f, 0.0f, 0.0f};
    Ref<GameObject> jump_target;
    Ref<GameObject> jumpZone;
    Ref<GameObject> landZone;
    Ref<Tray> tray;
    Ref<Rigidbody> player_rb;
    Ref<Rigidbody> joint_rb;

    // Touch input: the stick axes, each -1..1.
    float hInput = 0;
    float vInput = 0;
    Touch touch;
    Ref<GameObject> joystick;

    // Mining.
    Ref<Transform> Gem_castPos;
    LayerBits GemLayer = LayerMask::bit(GameLayer::kGem);
    float multipl = 10;
    float hitDelay = 0.5f;
    float hitDelay_timer = 0;
    bool isWorking = false;
    std::vector<RaycastHit> TargetedRocks;
    Ref<GameObject> HitEffect;
    Ref<GameObject> SmokeParticle;
    Ref<GameObject> sparkels_easy;
    Ref<GameObject> sparkels_medium;
    Ref<GameObject> sparkels_hard;
    std::vector<std::pair<int, Ref<GameObject>>> div_particle;
    std::vector<std::pair<int, int>> div_fragCount;
    std::int32_t Strength = 1;
    std::vector<Ref<Gem>> CollectedGems;
    std::int32_t collectedMnyCount = 0;
    std::int32_t all_gem_money = 0;

    // Level transition.
    Ref<Transform> land_point_1;
    Ref<Transform> land_point_2;
    AnimationCurve y_curve;
    AnimationCurve y_curve_jumping;
    float cor_speed = 10;
    Ref<HingeJoint> joint_keeper;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    bool IsMovingOnWall() const override { return isMoving && !isOnGround; }
    bool IsOnGround() const override { return isOnGround; }
    float GetVInput() const override { return vInput; }
    float GetCurrentMoveVector() const override;

    void EnableMovementOnWall();
    void EnableMovementOnGround();
    void MovementCheck();
    void MoveOnTheGround();
    void MoveOnWalls();
    void WallCheck();

    void CheckForBreakableRocks();
    void OnPlayerHit(PlayerHitHandler& sender, const PlayerHitEventArgs& args);
    void AddGem(Gem& gem);
    // The last collected gem, taken off the list and out of its parent; nullptr when none.
    Gem* GetGem() override;
    const std::vector<Ref<Gem>>& GetCollectedGems() const override { return CollectedGems; }
    void LoadCollectedMoney(std::int32_t val) override;
    void SetAllGemMoney(std::int32_t val) override { all_gem_money = val; }
    void SetStrength(std::int32_t _strength) override { Strength = _strength; }

    void JumpToNextLevel() override;
    void LandOnNextLevel();
    // From the next-level press on: he has let go of the climb and rises out of the level.
    bool leavingLevel() const { return leavingLevel_; }

private:
    void clampToWall();
    void clampToGround();
    void leanOnWall();
    void makeJointUpright();
    void lockJointRotationZ(bool locked);
    void setBool(const char* name, bool value);
    bool getBool(const char* name) const;
    void setFloat(const char* name, float value);
    void setLayerWeight(int layer, float weight);
    void castRocks();
    void showProgress();
    void sortCollectedGemsByPrice();
    void detachTray();
    void riseOutOfLevel(float height, bool useCurve);
    Routine Lerp_Layer_Weight(Ref<Animator> target, int layerIndex, float weight);
    Routine jump_next_level(Ref<Transform> obj, Vec3 targetPos, bool use_curve);
    Routine land_nxtLvl(Ref<Transform> obj, Vec3 targetPos);

    // From the walk into the jump zone until the jump ends on the wall: the jump carries him
    // into the wall's x range, and the clamp leaves his x alone meanwhile.
    bool jumpingOntoWall_ = false;
    bool leavingLevel_ = false;
};

}  // namespace rf
