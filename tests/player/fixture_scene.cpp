#include <memory>

#include "economy/game_manager.h"
#include "economy/scene_var_holder.h"
#include "gems/gems_controller.h"
#include "links/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/core/execution_order.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_engine.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_hit_handler.h"
#include "player/zones.h"
#include "tests/player/player_fixture.h"
#include "tests/support/engine_reset.h"
#include "tests/support/still_miner_controller.h"
#include "tray/tray.h"
#include "wall/rock.h"

namespace rf::test {

namespace {

// The position is relative to the parent; left out, it puts the child exactly on the parent's
// origin.
GameObject& child(Scene& scene, const char* name, GameObject& parent, const Vec3& local = {}) {
    GameObject& o = scene.createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

}  // namespace

Rock& addRock(Scene& scene, const Vec3& position, int hp) {
    GameObject& o = scene.createObject("rock");
    o.setLayer(GameLayer::kBreakable);
    o.transform().setPosition(position);
    addBox(o, Vec3(1.0f));
    addRockLook(o, Color(0.8f, 0.4f, 0.2f));
    Rock& rock = o.addComponent<Rock>();
    rock.HP = hp;
    rock.current_hp = hp;
    return rock;
}

Gem& addGem(Scene& scene, const Vec3& position) {
    GameObject& o = scene.createObject("gem");
    o.setLayer(GameLayer::kGem);
    o.transform().setPosition(position);
    o.transform().setLocalScale(Vec3(0.5f));
    addBox(o, Vec3(1.0f), true);
    Gem& gem = o.addComponent<Gem>();
    gem.type = GemType::Red_Small;
    return gem;
}

Level buildLevel(const LevelLayout& layout, std::function<void(Scene&)> extra) {
    Scene& templates = Engine::get().templates();
    GameObject& smoke = makeEffectTemplate(templates, "smoke");
    GameObject& fragments = makeEffectTemplate(templates, "fragments");
    GameObject& easy = makeEffectTemplate(templates, "sparkles_easy");
    GameObject& medium = makeEffectTemplate(templates, "sparkles_medium");
    GameObject& hard = makeEffectTemplate(templates, "sparkles_hard");

    Level level;
    Engine::get().registerScene(1, "level", [&](Scene& s) {
        level.scene = &s;
        if (layout.landing)
            s.createObject("scene_var_holder").addComponent<scene_var_holder>().new_scene_loaded =
                true;

        GameObject& wall = s.createObject("wall");
        wall.setLayer(GameLayer::kWall);
        wall.transform().setPosition(Vec3(0.0f, 7.0f, 1.0f));
        addBox(wall, Vec3(20.0f, 14.0f, 1.0f));

        GameObject& gm = s.createObject("game_manager");
        GameObject& ground = child(s, "ground", gm);
        level.gameManager = &gm.addComponent<GameManager>();
        level.gameManager->Ground = &ground;
        level.gameManager->Tool_lvl = layout.toolLevel;

        GameObject& trayObject = s.createObject("tray");
        GameObject& center = child(s, "center", trayObject);
        level.tray = &trayObject.addComponent<Tray>();
        level.tray->center = &center.transform();
        level.gameManager->tray = level.tray;

        level.gems = &s.createObject("gems_controller").addComponent<GemsController>();
        level.hud = &s.createObject("hud").addComponent<RecordingHud>();
        level.camera = &s.createObject("camera").addComponent<RecordingCamera>();

        level.jumpZone = &s.createObject("jump_zone");
        level.jumpZone->setLayer(LayerMask::kIgnoreRaycast);
        level.jumpZone->transform().setPosition(layout.jumpZoneCenter);
        addBox(*level.jumpZone, layout.jumpZoneSize, true);
        level.jumpZone->addComponent<JumpZone>();
        level.walkingZone = &s.createObject("walking_zone");
        level.walkingZone->setLayer(LayerMask::kIgnoreRaycast);
        level.walkingZone->transform().setPosition(layout.walkingZoneCenter);
        addBox(*level.walkingZone, layout.walkingZoneSize, true);
        level.walkingZone->addComponent<WalkingZone>();

        GameObject& jumpTarget = s.createObject("jump_target");
        jumpTarget.transform().setPosition(Vec3(0.0f, layout.jumpTargetY, 0.0f));
        GameObject& land1 = s.createObject("land_point_1");
        land1.transform().setPosition(layout.landFrom);
        GameObject& land2 = s.createObject("land_point_2");
        land2.transform().setPosition(layout.landAt);

        GameObject& root = s.createObject("player");
        root.transform().setPosition(layout.playerStart);
        Rigidbody& body = root.addComponent<Rigidbody>();
        body.setKinematic(true);
        body.setUseGravity(false);
        GameObject& model = child(s, "model", root);
        model.setTag(kPlayerTag);
        addCapsule(model, 0.5f, 2.0f);
        level.animator = &model.addComponent<Animator>(stillMinerController());
        level.hitHandler = &model.addComponent<PlayerHitHandler>();
        level.model = &model;

        level.joint = &s.createObject("lamp");
        level.joint->transform().setPosition(layout.playerStart + Vec3(0.0f, 0.0f, -0.6f));
        Rigidbody& jointBody = level.joint->addComponent<Rigidbody>();
        HingeJoint& hinge = level.joint->addComponent<HingeJoint>();
        hinge.setConnectedBody(&body);
        hinge.setAxis(Vec3(1.0f, 0.0f, 0.0f));
        hinge.setLimits({-30.0f, 30.0f});
        hinge.setUseLimits(true);
        level.joint->addComponent<ConstantForce>().setForce(Vec3(0.0f, -1.0f, 0.0f));
        level.keeper = &child(s, "joint_keeper", root).addComponent<HingeJoint>();

        Player& p = root.addComponent<Player>();
        p.animator = level.animator;
        p.PlayerModel = &model;
        p.Ground_castPos = &child(s, "ground_cast", root).transform();
        p.CastPos = &child(s, "cast", root).transform();
        p.Gem_castPos = &child(s, "gem_cast", root).transform();
        p.box_cast_scale = Vec3(0.6f, 0.6f, 0.5f);
        p.x_wall_left_clamp = -3.5f;
        p.x_wall_right_clamp = 3.5f;
        p.y_wall_clamp_min = 1.2f;
        p.y_wall_clamp_max = 10.0f;
        p.x_ground_left_clamp = -9.0f;
        p.x_ground_right_clamp = 9.0f;
        p.z_ground_clamp_min = -10.0f;
        p.z_ground_clamp_max = -3.0f;
        p.jump_target = &jumpTarget;
        p.jumpZone = level.jumpZone;
        p.landZone = level.walkingZone;
        p.tray = level.tray;
        p.joint_rb = &jointBody;
        p.joint_keeper = level.keeper;
        p.land_point_1 = &land1.transform();
        p.land_point_2 = &land2.transform();
        p.cor_speed = 10.0f;
        p.hitDelay = layout.hitDelay;
        p.HitEffect = &fragments;
        p.SmokeParticle = &smoke;
        p.sparkels_easy = &easy;
        p.sparkels_medium = &medium;
        p.sparkels_hard = &hard;
        level.player = &p;

        if (extra) extra(s);
    });
    Engine::get().loadScene(1);
    return level;
}

// The reset comes first, because it would otherwise undo the installs and settings that follow.
void PlayerTest::SetUp() {
    resetEngine();
    TweenEngine::install();
    installPhysics();
    // The three get separate order values, 100, 200 and 300, so their relative order does not
    // depend on the order in which the level creates them.
    ExecutionOrder::set<GemsController>(100);
    ExecutionOrder::set<GameManager>(200);
    ExecutionOrder::set<Player>(300);
    TouchInput::instance().reset();
    // A width of 1000 makes the swipe length 100 pixels, a tenth of the screen.
    TouchInput::instance().setScreenSize(1000, 2000);
    // The gesture flags are static and outlive the scene, so a swipe from one test would otherwise
    // move the character in the next.
    InputManager::Tap = InputManager::SwipeLeft = InputManager::SwipeRight = false;
    InputManager::Hold = InputManager::SwipeDown = false;
}

void PlayerTest::TearDown() {
    resetEngine();
    TouchInput::instance().reset();
}

// Switches to the wall directly, without walking through the jump zone, and waits until control
// returns. A failed assertion here leaves only this helper, so the calling test still runs on.
void PlayerTest::climbOnto(Level& level) {
    level.player->EnableMovementOnWall();
    ASSERT_TRUE(runUntil([&] { return level.player->controllable; }));
    frames(15);  // the press against the wall settles
}

}  // namespace rf::test
