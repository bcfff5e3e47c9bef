// The miner's moves in the shipped level scenes, headless: what the player sees frame by frame
// when the walk takes him onto the wall, and through each level change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "economy/game_manager.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/synthetic_finger.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "player/rope_look.h"
#include "tests/support/engine_reset.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray_carrier.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kScreen{540.0f, 960.0f};
// Where the finger goes down: a drag from there steers the walk and the climb.
const Vec2 kTouch = kScreen * 0.5f;

class ShippedLevelMoves : public test::ShippedScenesHeadless<> {
protected:
    void SetUp() override {
        startScenes({.width = int(kScreen.x), .height = int(kScreen.y), .seed = 1});
    }

    static void frame() {
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static Scene& scene() { return *Engine::get().activeScene(); }
    // The app's start: the loading scene, which opens the level the save file names.
    static void boot() {
        Engine::get().loadScene(0);
        for (int f = 0; f < 600 && !(Player::instance && Player::instance->controllable); ++f)
            frame();
        ASSERT_TRUE(Player::instance);
    }
    // A level settled, the miner on the ground at `fromZone` (x and z) from the middle of its
    // jump zone, and the finger down: the walk starts as it moves.
    // `fromZone`: x from the zone's side on that side (from its middle at 0), z from its middle;
    // kept on the ground the miner may walk.
    Player& besideTheJumpZone(int level, Vec2 fromZone) {
        Engine::get().loadScene(level);
        frames(5);
        Player& player = *Player::instance;
        const Vec3 zone = player.jumpZone->transform().position();
        const float half = player.jumpZone->getComponent<BoxCollider>()->size().x * 0.5f;
        const float side = fromZone.x < 0.0f ? -half : fromZone.x > 0.0f ? half : 0.0f;
        const float x = std::clamp(zone.x + side + fromZone.x, player.x_ground_left_clamp,
                                   player.x_ground_right_clamp);
        const float z =
            std::clamp(zone.z + fromZone.y, player.z_ground_clamp_min, player.z_ground_clamp_max);
        player.transform().setPosition(Vec3(x, player.transform().position().y, z));
        finger_.press(kTouch);
        frame();
        return player;
    }

    test::TempDataFolder data_{"rf_moves"};
    SyntheticFinger finger_;
};

// The jump moves the miner after the frame's physics steps (the jump's tween, the wall press,
// and the clamps when a zone lay beside the wall, which carried him metres sideways). The tray,
// just off his back, was drawn where the last step left it, a flash of it lying on the ground
// behind him.
TEST_F(ShippedLevelMoves, TheTrayStaysUnderTheMinerInTheFrameTheWalkTakesHimOntoTheWall) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        Player& player = besideTheJumpZone(level, {-2.0f, 0.0f});
        const TrayCarrier& carrier = *scene().findComponent<TrayCarrier>();
        finger_.moveTo(kTouch + Vec2(kScreen.x * 0.25f, 0.0f));  // full deflection to the right

        int followed = 0;
        for (int f = 0; f < 120 && followed < 40; ++f) {
            frame();
            const Vec3 at = player.transform().position();
            if (carrier.transform().parent() != nullptr) continue;  // still on his back
            const Vec3 hangsAt = at - carrier.currentOffset;
            EXPECT_LT(glm::length(carrier.transform().position() - hangsAt), 1e-3f)
                << "frame " << followed << " after the tray came off";
            ++followed;
        }
        EXPECT_EQ(followed, 40) << "the walk never reached the jump zone";
        finger_.release();
        frame();
    }
}

// The walk into the jump zone, from the shop's side, from the far side and from in front. The
// zones lie beside the wall, outside its x clamps, and in the frame the walk entered one the
// clamp carried the miner about 3 m onto the wall. No frame may move him further sideways than
// one step of the walk at full deflection plus a frame at walking speed (the jump carries him
// along no faster than he walks), and the jump ends with him inside the clamps.
TEST_F(ShippedLevelMoves, TheWalkIntoTheJumpZoneAndTheJumpNeverCarryTheMinerSideways) {
    struct Approach {
        const char* name;
        Vec2 from;  // x from the zone's side, z from its middle
        Vec2 drag;  // on the screen, as a share of its width
    };
    const Approach approaches[] = {
        {"from the shop's side", {-2.0f, 0.0f}, {0.25f, 0.0f}},
        {"from the far side", {2.0f, 0.0f}, {-0.25f, 0.0f}},
        {"from in front", {0.0f, -2.0f}, {0.0f, 0.25f}},
        {"from the shop's side and in front", {-2.0f, -2.0f}, {0.18f, 0.18f}},
    };
    for (int level = 1; level <= 4; ++level) {
        for (const Approach& a : approaches) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", " << a.name);
            Player& player = besideTheJumpZone(level, a.from);
            const float sideways = player.currentSpeed * (Time::kFixedDeltaTime + kFrame);
            finger_.moveTo(kTouch + a.drag * kScreen.x);

            float widest = 0.0f;
            float at = player.transform().position().x;
            for (int f = 0; f < 180 && !(player.controllable && !player.IsOnGround()); ++f) {
                frame();
                const float x = player.transform().position().x;
                widest = std::max(widest, std::abs(x - at));
                at = x;
            }
            ASSERT_FALSE(player.IsOnGround()) << "the walk never reached the jump zone";
            ASSERT_TRUE(player.controllable) << "the jump onto the wall never ended";
            EXPECT_LE(widest, sideways);
            EXPECT_GE(at, player.x_wall_left_clamp);
            EXPECT_LE(at, player.x_wall_right_clamp);
            finger_.release();
            frame();
        }
    }
}

// How far the tray moves against the miner from one frame to the next, and how far it turns.
struct TrayStep {
    float move = 0.0f;  // metres
    float turn = 0.0f;  // degrees
    bool onHolder = false;
};

class TrayTrace {
public:
    TrayTrace(const Transform& miner, const Transform& tray, const Transform& holder)
        : miner_(miner), tray_(tray), holder_(holder), at_(place()), turn_(tray.rotation()) {}

    void record() {
        const Vec3 at = place();
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(turn_, tray_.rotation())));
        steps.push_back({glm::length(at - at_), glm::degrees(2.0f * std::acos(cosHalf)),
                         tray_.parent() == &holder_});
        at_ = at;
        turn_ = tray_.rotation();
    }

    std::vector<TrayStep> steps;

private:
    Vec3 place() const { return tray_.position() - miner_.position(); }
    const Transform& miner_;
    const Transform& tray_;
    const Transform& holder_;
    Vec3 at_;
    Quat turn_;
};

// The tray comes off his back onto the rope as he jumps onto the wall, and goes back onto his
// back as he climbs down into the walking zone. It jumped 0.77 m from his back into his middle
// and swung round in the first frame off his back, and on the way back popped 0.53 m from his
// middle onto his back in the last frame. Now it eases from where it is each way.
TEST_F(ShippedLevelMoves, TheTrayEasesOffHisBackOntoTheRopeAndBackWithoutAJump) {
    // 2.1 m down to the rope in 0.2 s: the ease-out's steepest frame is 0.33 m.
    constexpr float kStepOntoTheRope = 0.4f;
    // 2 m up onto his back in 0.1 s, the steepest frame 0.6 m; from there it only slows down.
    constexpr float kStepBackOn = 0.65f;
    constexpr float kSlowingDown = 0.02f;
    // He turns to face the camera in 0.5 s while the tray goes back on.
    constexpr float kTurn = 20.0f;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        Player& player = besideTheJumpZone(level, {-2.0f, 0.0f});
        const TrayCarrier& carrier = *scene().findComponent<TrayCarrier>();
        const Transform& tray = carrier.transform();
        const Transform& holder = carrier.trayHolder->transform();

        TrayTrace onto(player.transform(), tray, holder);
        finger_.moveTo(kTouch + Vec2(kScreen.x * 0.25f, 0.0f));  // full deflection to the right
        for (int f = 0; f < 120 && !carrier.OnWall; ++f) {
            frame();
            onto.record();
        }
        ASSERT_TRUE(carrier.OnWall);
        finger_.release();
        for (int f = 0; f < 120 && !player.controllable; ++f) frame();
        ASSERT_TRUE(player.controllable && !player.IsOnGround());
        for (const TrayStep& s : onto.steps) {
            EXPECT_LT(s.move, kStepOntoTheRope) << "onto the rope";
            EXPECT_LT(s.turn, kTurn) << "onto the rope";
        }

        finger_.press(kTouch);
        frame();
        TrayTrace back(player.transform(), tray, holder);
        finger_.moveTo(kTouch - Vec2(0.0f, kScreen.x * 0.25f));  // full deflection down
        for (int f = 0; f < 240 && !player.IsOnGround(); ++f) {
            frame();
            back.record();
            if (player.isMovingDown) finger_.release();
        }
        ASSERT_TRUE(player.IsOnGround()) << "never reached the walking zone";
        ASSERT_EQ(tray.parent(), &holder);
        EXPECT_EQ(tray.localPosition(), Vec3(0.0f));
        const auto on = std::find_if(back.steps.begin(), back.steps.end(),
                                     [](const TrayStep& s) { return s.onHolder; });
        ASSERT_NE(on, back.steps.end());
        for (auto s = on; s != back.steps.end(); ++s) {
            const int frame = int(s - on);
            EXPECT_LT(s->move, kStepBackOn) << "frame " << frame << " of the way back";
            EXPECT_LT(s->turn, kTurn) << "frame " << frame << " of the way back";
            if (s != on) {
                EXPECT_LT(s->move, (s - 1)->move + kSlowingDown) << "frame " << frame;
            }
        }
    }
}

// Where the tool is and how it is turned in the miner's model.
struct ToolPose {
    Vec3 at;
    Quat turn;
};
ToolPose toolInTheModel() {
    const Transform& tool = GameManager::instance->currentTool->transform();
    const Transform& model = Player::instance->PlayerModel->transform();
    const Quat into = glm::inverse(model.rotation());
    return {into * (tool.position() - model.position()), into * tool.rotation()};
}

// A new game's first level frame showed the pickaxe on his back at an odd angle for a few
// frames: it came from his hand on its way to his back.
TEST_F(ShippedLevelMoves, TheToolRestsOnHisBackFromTheFirstFrameOfALevel) {
    Engine::get().loadScene(0);
    for (int f = 0; f < 600 && !(Player::instance && scene().buildIndex() == 1); ++f) frame();
    ASSERT_TRUE(Player::instance && GameManager::instance && GameManager::instance->currentTool);
    const ToolPose first = toolInTheModel();
    frames(9);  // a tenth of a second and more: any move onto the back would have ended
    const ToolPose settled = toolInTheModel();
    // He stands idle: the sway of his torso moves the tool by about a millimetre a frame.
    EXPECT_LT(glm::length(first.at - settled.at), 0.02f);
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(first.turn, settled.turn)));
    EXPECT_LT(glm::degrees(2.0f * std::acos(cosHalf)), 2.0f);
}

// The jump onto the wall from a walk along it, from the shop's side and from the other: the
// model turns from his heading into the climbing pose. The shortest way between the two rolled
// him 12 degrees onto his side in the air.
TEST_F(ShippedLevelMoves, TheJumpOntoTheWallFromTheSideDoesNotRollHim) {
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // As far as the ground goes beside the zone: far enough for him to face along the wall
        // before he reaches it.
        Player& player = besideTheJumpZone(1, {-4.0f * side, 0.0f});
        const Transform& model = player.PlayerModel->transform();
        finger_.moveTo(kTouch + Vec2(side * kScreen.x * 0.25f, 0.0f));
        for (int f = 0; f < 60 && player.IsOnGround(); ++f) frame();
        ASSERT_FALSE(player.IsOnGround());
        EXPECT_GT(std::abs((model.localRotation() * Vec3(0, 0, 1)).x), 0.9f)
            << "not heading along the wall";
        float roll = 0.0f;
        for (int f = 0; f < 70; ++f) {
            frame();
            const Vec3 right = model.localRotation() * Vec3(1, 0, 0);
            roll = std::max(roll, glm::degrees(std::asin(std::min(1.0f, std::abs(right.y)))));
        }
        EXPECT_LT(roll, 0.5f);
        const Quat pose = quatFromEuler(player.startRot_local);
        EXPECT_LT(1.0f - std::abs(glm::dot(model.localRotation(), pose)), 1e-6f);
        finger_.release();
        frame();
    }
}

// Whether any piece of the climbing rope is drawn.
bool ropeDrawn(Scene& scene) {
    const RopeLook* look = scene.findComponent<RopeLook>();
    if (!look) return false;
    for (const Ref<Transform>& segment : look->segments)
        if (segment && segment->localScale() != Vec3(0.0f)) return true;
    return false;
}

// Degrees between the miner's up, as his model stands in the world, and the world's up.
float tiltFromUpright(const Player& player) {
    const Vec3 up = glm::normalize(player.PlayerModel->transform().up());
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// The level change from the wall, where the button shows up as the last gems come free. He
// left in his climbing pose, face down along the wall and tipped sideways, a sprawl all the way
// up; he straightens as he leaves, drops into the next level and lands on his feet. A restart
// from the file saved during the drop starts him standing in that level. The climbing rope,
// drawn while the tray hangs, is let go as he leaves (it stretched from the wall's anchor up
// into the sky after him) and is not drawn from the first frame of a level to his first climb.
TEST_F(ShippedLevelMoves, ThroughEachLevelChangeTheMinerLeavesAndLandsUpright) {
    constexpr float kUpright = 4.0f;  // degrees; the idle sway bends only the torso
    boot();
    EXPECT_FALSE(ropeDrawn(scene())) << "a new game";
    std::string savedDuringTheDrop;
    for (int change = 1; change <= 4; ++change) {
        SCOPED_TRACE(change);
        Player* player = Player::instance.get();
        player->EnableMovementOnWall();
        for (int f = 0; f < 120 && !player->controllable; ++f) frame();
        ASSERT_TRUE(player->controllable && !player->IsOnGround());
        finger_.press(kTouch);
        frame();
        finger_.moveTo(kTouch + Vec2(kScreen.x * 0.25f, kScreen.y * 0.1f));
        frames(20);
        finger_.release();
        frames(2);
        ASSERT_GT(tiltFromUpright(*player), 30.0f) << "not in the climbing pose";

        ASSERT_TRUE(ropeDrawn(scene())) << "climbing with the tray hanging";

        const Scene* passed = &scene();
        UIManager::instance->LoadNextLevel();
        float leaving = 0.0f;
        bool ropeWhileLeaving = false;
        for (int f = 0; &scene() == passed && f < 600; ++f) {
            frame();
            if (&scene() != passed) break;
            ropeWhileLeaving = ropeWhileLeaving || ropeDrawn(scene());
            if (Player::instance && f >= int(0.35f / kFrame))
                leaving = std::max(leaving, tiltFromUpright(*Player::instance));
        }
        EXPECT_LT(leaving, kUpright) << "leaving the level";
        EXPECT_FALSE(ropeWhileLeaving) << "the rope followed him up into the sky";

        player = Player::instance.get();
        ASSERT_TRUE(player);
        ASSERT_FALSE(player->controllable) << "no drop into the level";
        if (change == 1) savedDuringTheDrop = data_.saveText();
        float dropping = 0.0f;
        bool ropeInTheDrop = ropeDrawn(scene());
        for (int f = 0; f < 300 && !player->controllable; ++f) {
            frame();
            dropping = std::max(dropping, tiltFromUpright(*player));
            ropeInTheDrop = ropeInTheDrop || ropeDrawn(scene());
        }
        EXPECT_FALSE(ropeInTheDrop);
        ASSERT_TRUE(player->controllable);
        EXPECT_NEAR(player->transform().position().y, player->land_point_2->position().y, 1e-4f);
        for (int f = 0; f < 30; ++f) {
            frame();
            dropping = std::max(dropping, tiltFromUpright(*player));
        }
        EXPECT_LT(dropping, kUpright) << "dropping in and landing";
    }

    test::resetEngine();
    PhysicsWorld::install();
    TweenEngine::install();
    content::registerScenes();
    data_.writeSave(savedDuringTheDrop);
    boot();
    EXPECT_EQ(scene().buildIndex(), 2);
    frames(30);
    EXPECT_LT(tiltFromUpright(*Player::instance), kUpright) << "after the restart";
}

}  // namespace
}  // namespace rf::content
