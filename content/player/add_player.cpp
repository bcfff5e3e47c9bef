#include "content/player/add_player.h"

#include <nlohmann/json.hpp>

#include "content/game_content.h"
#include "content/player/miner_animator.h"
#include "content/player/miner_model.h"
#include "content/player/player_effects.h"
#include "content/player/player_level_data.h"
#include "links/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/anim/fabrik_chain.h"
#include "platform/core/time.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "player/footstep_sounds.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_hit_handler.h"
#include "player/zones.h"

namespace rf::content {

namespace {

// Zones stay out of the casts, so the wall press never stops at one.
GameObject& zone(Scene& scene, const char* name, const ZoneBox& box) {
    GameObject& o = scene.createObject(name);
    o.setLayer(LayerMask::kIgnoreRaycast);
    // The object itself sits at the box's centre, so the collider needs a size but no offset.
    o.transform().setPosition(box.center);
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.setSize(box.size);
    // A trigger reports overlaps without blocking, so the miner can enter the zone.
    c.setTrigger(true);
    return o;
}

// The position is relative to the parent; with a null parent, as for the jump target and the
// landing points, it is a world position.
GameObject& point(Scene& scene, const char* name, Transform* parent, const Vec3& at) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(at);
    return o;
}

// The canteen at the hip swings on a hinge from the character's body and travels with it.
Rigidbody& addCanteen(Scene& scene, Rigidbody& body, const Vec3& start) {
    const Vec3 hip(0.45f, -0.25f, 0.0f);
    GameObject& canteen = scene.createObject("canteen");
    canteen.transform().setPosition(start + hip);
    buildCanteenModel(canteen);
    Rigidbody& rb = canteen.addComponent<Rigidbody>();
    rb.setMass(0.2f);
    rb.setDrag(1.0f);
    rb.setAngularDrag(3.0f);
    HingeJoint& hinge = canteen.addComponent<HingeJoint>();
    hinge.setConnectedBody(&body);
    // Both anchors must name the same world point at creation: 0.12 above the canteen's origin,
    // and hip plus 0.12, or (0.45, -0.13, 0), from the body. If 0.12 changes in only one of them,
    // the joint pulls the canteen off its place at the hip.
    hinge.setAnchor(Vec3(0.0f, 0.12f, 0.0f));
    hinge.setConnectedAnchor(hip + Vec3(0.0f, 0.12f, 0.0f));
    hinge.setAxis(Vec3(1.0f, 0.0f, 0.0f));
    hinge.setLimits({-35.0f, 35.0f});
    hinge.setUseLimits(true);
    // A force of 0.5 on a mass of 0.2 adds 2.5 to the downward acceleration, helping the canteen
    // settle against its drag.
    canteen.addComponent<ConstantForce>().setForce(Vec3(0.0f, -0.5f, 0.0f));
    return rb;
}

}  // namespace

PlayerParts addPlayer(Scene& scene, const nlohmann::json& levelData, const std::string& source) {
    const PlayerLevelData d = parsePlayerLevelData(levelData, source);
    PlayerParts parts;

    GameObject& templates = scene.createObject("player_templates");
    templates.setActive(false);
    const PlayerEffects effects = buildPlayerEffects(scene, templates.transform());

    parts.inputManager = &scene.createObject("input_manager").addComponent<InputManager>();
    parts.jumpZone = &zone(scene, "jump_zone", d.jumpZone);
    parts.jumpZone->addComponent<JumpZone>();
    parts.walkingZone = &zone(scene, "walking_zone", d.walkingZone);
    parts.walkingZone->addComponent<WalkingZone>();
    parts.tent = &zone(scene, "tent", d.tent);
    parts.tent->addComponent<Tent>();

    GameObject& jumpTarget = point(scene, "jump_target", nullptr, Vec3(0.0f, d.jumpTargetY, 0.0f));
    GameObject& land1 = point(scene, "land_point_1", nullptr, d.landPoint1);
    GameObject& land2 = point(scene, "land_point_2", nullptr, d.landPoint2);

    // Inactive while its fields are set, so that its creation calls see them all.
    GameObject& root = scene.createObject("player");
    root.setActive(false);
    root.transform().setPosition(d.startPosition);
    Rigidbody& body = root.addComponent<Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);

    GameObject& model = point(scene, "PlayerModel", &root.transform(), Vec3(0.0f));
    model.setTag(kPlayerTag);
    CapsuleCollider& capsule = model.addComponent<CapsuleCollider>();
    capsule.setRadius(kMinerRadius);
    capsule.setHeight(kMinerHeight);
    const MinerRig rig = buildMinerModel(model);
    parts.model = &model;
    parts.animator = &model.addComponent<Animator>(minerAnimator());
    parts.hitHandler = &model.addComponent<PlayerHitHandler>();
    parts.hitHandler->Subscribe([](PlayerHitHandler&, const PlayerHitEventArgs&) {
        std::vector<double>& impacts = toolImpactTimes();
        if (impacts.size() < kMaxImpactTimes) impacts.push_back(Time::time());
    });
    parts.trayHolder = rig.back;
    parts.hand = rig.hand;
    parts.toolRest = rig.toolRest;
    parts.handIkAnchor = rig.ikAnchor;
    parts.handIk = &rig.hand->addComponent<FabrikChain>(2);
    parts.handIk->setEnabled(false);

    HingeJoint& keeper =
        point(scene, "joint_keeper", &root.transform(), Vec3(0.0f)).addComponent<HingeJoint>();
    parts.canteen = &addCanteen(scene, body, d.startPosition);

    Player& p = root.addComponent<Player>();
    root.addComponent<FootstepSounds>();
    p.MoveSpeed = d.moveSpeed;
    p.SpeedOnWall = d.speedOnWall;
    p.RotSpeed = d.rotSpeed;
    p.animator = parts.animator;
    p.PlayerModel = &model;
    p.Ground_castPos =
        &point(scene, "ground_cast", &root.transform(), d.groundCastOffset).transform();
    p.CastPos = &point(scene, "rock_cast", &root.transform(), d.castOffset).transform();
    p.Gem_castPos = &point(scene, "gem_cast", &root.transform(), d.gemCastOffset).transform();
    p.box_cast_scale = d.boxCastScale;
    p.BreakableLayer = LayerMask::bit(GameLayer::kBreakable);
    p.GemLayer = LayerMask::bit(GameLayer::kGem);
    p.multipl = d.gemCastFactor;
    p.hitDelay = d.hitDelay;
    p.MoveFree = d.moveFree;
    p.x_wall_left_clamp = d.wallClampX.x;
    p.x_wall_right_clamp = d.wallClampX.y;
    p.y_wall_clamp_min = d.wallClampY.x;
    p.y_wall_clamp_max = d.wallClampY.y;
    p.x_ground_left_clamp = d.groundClampX.x;
    p.x_ground_right_clamp = d.groundClampX.y;
    p.z_ground_clamp_min = d.groundClampZ.x;
    p.z_ground_clamp_max = d.groundClampZ.y;
    p.startRot_local = d.startRotLocal;
    p.jump_target = &jumpTarget;
    p.jumpZone = parts.jumpZone;
    p.landZone = parts.walkingZone;
    p.joint_rb = parts.canteen;
    p.HitEffect = effects.fragments;
    p.SmokeParticle = effects.smoke;
    p.sparkels_easy = effects.sparklesEasy;
    p.sparkels_medium = effects.sparklesMedium;
    p.sparkels_hard = effects.sparklesHard;
    p.land_point_1 = &land1.transform();
    p.land_point_2 = &land2.transform();
    p.y_curve = d.yCurve;
    p.y_curve_jumping = d.yCurveJumping;
    p.cor_speed = d.corSpeed;
    p.joint_keeper = &keeper;
    parts.player = &p;
    root.setActive(true);
    return parts;
}

}  // namespace rf::content
