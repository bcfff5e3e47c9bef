#include <gtest/gtest.h>

#include <cmath>

#include "links/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_builder.h"
#include "player/player.h"
#include "player/zones.h"
#include "tests/player/player_fixture.h"

namespace rf::test {
namespace {

constexpr float kEps = 1e-4f;
// The wall check restarts its 0.2 s press every step, so the press only closes in on the wall.
constexpr float kPressed = 0.02f;

// Degrees in (-180, 180].
float wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class LocomotionTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        level = buildLevel(layout);
        player = level.player;
        frame();
    }
    Vec3 position() const { return player->transform().position(); }
    LevelLayout layout;
    Level level;
    Player* player = nullptr;
};

TEST_F(LocomotionTest, GroundWalkFollowsTheDragAndKeepsGoingWhileTheFingerRests) {
    drag({125.0f, -250.0f});  // half right, half towards the camera
    EXPECT_NEAR(player->hInput, 0.5f, kEps);
    EXPECT_NEAR(player->vInput, -0.5f, kEps);
    const Vec3 before = position();
    frames(5);  // resting: each step covers 0.02 s x 10 of the stick
    const Vec3 moved = position() - before;
    EXPECT_NEAR(moved.x, 0.5f, kEps);
    EXPECT_NEAR(moved.z, -0.5f, kEps);
    EXPECT_NEAR(moved.y, 0.0f, kEps);
    EXPECT_TRUE(player->isMoving);
    EXPECT_TRUE(level.animator->getBool("is_running"));
    EXPECT_TRUE(level.animator->getBool("is_walking"));
    EXPECT_NEAR(level.animator->getFloat("speed_mulitplayer"), 0.5f, kEps);
    // Only the model turns towards the travel; the character itself stays unrotated.
    EXPECT_NEAR(glm::dot(player->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f, kEps);
    frames(30);
    const Vec3 facing = level.model->transform().forward();
    EXPECT_GT(facing.x, 0.5f);
    EXPECT_LT(facing.z, -0.5f);
    EXPECT_NEAR(facing.x, -facing.z, 0.05f);
}

TEST_F(LocomotionTest, LiftingStopsOnTheFirstStepWithoutATouch) {
    drag({250.0f, 0.0f});
    frames(3);
    finger.release();
    frame();  // the step that sees the touch end zeroes the stick
    EXPECT_EQ(player->hInput, 0.0f);
    EXPECT_TRUE(player->isMoving);
    const Vec3 at = position();
    frame();
    EXPECT_FALSE(player->isMoving);
    EXPECT_FALSE(level.animator->getBool("is_walking"));
    EXPECT_FALSE(level.animator->getBool("is_running"));
    frames(3);
    EXPECT_EQ(position(), at);
}

TEST_F(LocomotionTest, AFingerThatNeverMovedMovesNothing) {
    finger.press(kFingerStart);
    frames(10);
    EXPECT_EQ(position(), layout.playerStart);
    EXPECT_FALSE(player->isMoving);
}

// Frames shorter than the physics step: every other frame runs no step.
TEST_F(LocomotionTest, ADragInAFrameWithoutAStepWaitsForTheNextStep) {
    const auto halfFrame = [] {
        TouchInput::instance().beginFrame();
        Engine::get().tick(kStep * 0.5f);
    };
    finger.press(kFingerStart);
    frame();
    finger.moveTo(kFingerStart + Vec2(125.0f, 0.0f));
    halfFrame();  // no step: the drag waits
    EXPECT_EQ(player->hInput, 0.0f);
    halfFrame();  // this step takes it
    EXPECT_NEAR(player->hInput, 0.5f, kEps);
    // Two steps in one frame take one frame's drag once.
    finger.moveTo(kFingerStart + Vec2(250.0f, 0.0f));
    TouchInput::instance().beginFrame();
    Engine::get().tick(kStep * 2.0f);
    EXPECT_NEAR(player->hInput, 1.0f, kEps);
    // A lift and a new press between two steps set the stick back to zero.
    finger.release();
    halfFrame();
    finger.press(kFingerStart);
    halfFrame();
    EXPECT_EQ(player->hInput, 0.0f);
    finger.moveTo(kFingerStart + Vec2(-125.0f, 0.0f));
    halfFrame();
    halfFrame();
    EXPECT_NEAR(player->hInput, -0.5f, kEps) << "then the new press and its drag";
}

TEST_F(PlayerTest, ADragThatBeganOnAButtonMovesNothing) {
    int clicks = 0;
    Level level = buildLevel(LevelLayout{}, [&](Scene& s) {
        UiCanvas& canvas = createCanvas(s);
        createButton(canvas.gameObject(), "Everywhere", UiLayout::fill(), Color::white(),
                     [&] { ++clicks; });
    });
    frame();
    drag({250.0f, 250.0f});
    frames(10);
    EXPECT_EQ(level.player->transform().position(), LevelLayout{}.playerStart);
    EXPECT_FALSE(level.player->isMoving);
    EXPECT_EQ(level.player->hInput, 0.0f);
    lift();
    EXPECT_EQ(clicks, 1);
}

TEST_F(LocomotionTest, GroundClampsHoldTheCharacterInTheArea) {
    drag({-1000.0f, 1000.0f});  // full left and full towards the wall
    frames(200);
    EXPECT_NEAR(position().x, player->x_ground_left_clamp, kEps);
    EXPECT_NEAR(position().z, player->z_ground_clamp_max, kEps);
    EXPECT_NEAR(position().y, layout.playerStart.y, kEps);
    EXPECT_TRUE(player->isOnGround);
}

TEST_F(LocomotionTest, TheJumpZoneSwitchesOntoTheWall) {
    drag({250.0f, 0.0f});
    ASSERT_TRUE(runUntil([&] { return !player->isOnGround; }, 100));
    lift();
    EXPECT_FALSE(player->controllable);
    EXPECT_TRUE(level.animator->getBool("jump"));
    EXPECT_FALSE(level.walkingZone->activeSelf());
    ASSERT_TRUE(runUntil([&] { return player->controllable; }, 100));
    EXPECT_NEAR(position().y, layout.jumpTargetY, kEps);
    EXPECT_FALSE(level.animator->getBool("jump"));
    EXPECT_TRUE(level.walkingZone->activeSelf());
    ASSERT_FALSE(level.camera->views.empty());
    EXPECT_EQ(level.camera->views.back(), "wall");
    frames(15);
    // Pressed against the bare wall, whose face is at z = 0.5, by the capsule's depth.
    EXPECT_NEAR(position().z, 0.5f - 1.0f, kPressed);
    EXPECT_EQ(level.animator->getLayerWeight(2), 0.0f);
    const Vec3 model = level.model->transform().localEulerAngles();
    EXPECT_NEAR(wrapped(model.x), -62.0f, 0.01f);
}

TEST_F(LocomotionTest, ClimbingStaysInsideTheWallClamps) {
    climbOnto(level);
    drag({1000.0f, 1000.0f});  // full right and up
    frames(100);
    EXPECT_NEAR(position().x, player->x_wall_right_clamp, kEps);
    EXPECT_NEAR(position().y, player->y_wall_clamp_max, kEps);
    EXPECT_NEAR(level.animator->getFloat("speed_mulitplayer"), 1.0f, kEps);
    // The body leans towards the side it climbs to, at most 20 degrees.
    EXPECT_NEAR(wrapped(player->transform().localEulerAngles().z), -20.0f, 0.5f);
    EXPECT_FALSE(player->isOnGround);
}

// The jump onto the wall from beside the wall's x range: the height clamp holds at once, and
// the jump carries him sideways into the range by its end; the clamp pulled him there in the
// first frame, metres at once.
TEST_F(LocomotionTest, WithoutControlATouchStillCountsAsMovingAndTheClampsHold) {
    drag({250.0f, 0.0f});
    Vec3 outside = position();
    outside.x = player->x_wall_right_clamp + 3.0f;
    outside.y = player->y_wall_clamp_min - 0.5f;
    player->transform().setPosition(outside);
    player->EnableMovementOnWall();
    frame();  // the finger rests, deflected; the jump has the control
    EXPECT_FALSE(player->controllable);
    EXPECT_TRUE(player->isMoving);
    EXPECT_TRUE(level.animator->getBool("is_walking"));
    EXPECT_NEAR(position().y, player->y_wall_clamp_min, kEps);
    EXPECT_LT(position().x, outside.x);
    EXPECT_GT(position().x, outside.x - 0.25f);
    for (int f = 0; f < 120 && !player->controllable; ++f) frame();
    ASSERT_TRUE(player->controllable);
    EXPECT_NEAR(position().x, player->x_wall_right_clamp, kEps);
}

TEST_F(LocomotionTest, TheLeanStaysWhereItIsWhenTheClimberStops) {
    climbOnto(level);
    drag({-1000.0f, 0.0f});
    frames(60);
    EXPECT_NEAR(wrapped(player->transform().localEulerAngles().z), 20.0f, 0.5f);
    lift();  // the step that sees the touch end zeroes the stick, still moving
    frame();
    ASSERT_FALSE(player->isMoving);
    const float lean = wrapped(player->transform().localEulerAngles().z);
    EXPECT_GT(lean, 5.0f);
    frames(30);
    EXPECT_NEAR(wrapped(player->transform().localEulerAngles().z), lean, 0.01f);
}

TEST_F(LocomotionTest, TheWallCheckPressesTheCharacterBackAgainstTheWall) {
    climbOnto(level);
    Vec3 away = position();
    away.z = -4.0f;
    player->transform().setPosition(away);
    frames(20);
    EXPECT_NEAR(position().z, -0.5f, kPressed);
}

// A gem's solid collider stands in front of the block faces; the press must pass it by.
TEST_F(LocomotionTest, TheWallCheckPressesAgainstTheWallNotAGemInFrontOfIt) {
    climbOnto(level);
    Vec3 away = position();
    away.z = -4.0f;
    player->transform().setPosition(away);
    GameObject& gem = level.scene->createObject("gem_in_front");
    gem.setLayer(GameLayer::kGem);
    gem.transform().setPosition(Vec3(away.x, away.y, -1.0f));
    addBox(gem, Vec3(1.0f, 1.0f, 0.2f));
    tween::killAll(player->transform());  // only a fresh press may bring it back
    frames(20);
    EXPECT_NEAR(position().z, -0.5f, kPressed);
}

TEST_F(LocomotionTest, TheWalkingZoneBringsTheCharacterDownOncePerStay) {
    climbOnto(level);
    drag({0.0f, -1000.0f});  // climb down
    ASSERT_TRUE(runUntil([&] { return player->isMovingDown; }, 100));
    lift();
    EXPECT_FALSE(player->controllable);
    EXPECT_FALSE(level.jumpZone->activeSelf());
    EXPECT_TRUE(level.animator->getBool("climb"));
    EXPECT_EQ(level.animator->getLayerWeight(2), 1.0f);
    EXPECT_EQ(level.camera->views.back(), "ground");
    auto* zone = level.walkingZone->getComponent<WalkingZone>();
    EXPECT_TRUE(zone->hasPlayerEntered);
    ASSERT_TRUE(runUntil([&] { return player->isOnGround; }, 100));
    EXPECT_NEAR(position().y, 0.0f + 1.0f, kEps);  // the ground plus half the capsule
    EXPECT_NEAR(position().z, -0.5f - 3.0f, kPressed);
    EXPECT_TRUE(player->controllable);
    EXPECT_FALSE(player->isMovingDown);
    EXPECT_FALSE(level.animator->getBool("climb"));
    EXPECT_TRUE(level.jumpZone->activeSelf());
    const Vec3 model = level.model->transform().localEulerAngles();
    EXPECT_NEAR(std::fabs(model.y), 180.0f, 0.01f);
    // Out of the zone now, so it is armed again.
    frame();
    EXPECT_FALSE(zone->hasPlayerEntered);
}

// Coming down off the wall he turns from the climbing pose, leaning into the face, to face the
// camera. He used to reach the ground rolled onto his side: the turn went the shortest way
// through the rotations. Now he never tips sideways and stands straight within 0.2 s.
TEST_F(LocomotionTest, TheDescentStandsTheMinerUpWithoutTippingHimOver) {
    climbOnto(level);
    player->EnableMovementOnGround();
    const Transform& model = level.model->transform();
    float sideways = 0.0f;
    float lateTilt = 0.0f;
    for (int f = 0; !player->isOnGround && f < 100; ++f) {
        frame();
        const Quat q = model.rotation();
        sideways = std::max(sideways, glm::degrees(std::asin(std::fabs((q * Vec3(1, 0, 0)).y))));
        if (f * kStep >= 0.2f) {
            const float up = std::clamp((q * Vec3(0, 1, 0)).y, -1.0f, 1.0f);
            lateTilt = std::max(lateTilt, glm::degrees(std::acos(up)));
        }
    }
    ASSERT_TRUE(player->isOnGround);
    EXPECT_LT(sideways, 1.0f) << "degrees of roll onto his side";
    EXPECT_LT(lateTilt, 5.0f) << "degrees from upright after 0.2 s";
}

TEST_F(LocomotionTest, AnEntryDuringTheDescentDoesNothing) {
    climbOnto(level);
    player->EnableMovementOnGround();
    const std::size_t views = level.camera->views.size();
    auto* zone = level.walkingZone->getComponent<WalkingZone>();
    level.walkingZone->setActive(false);
    level.walkingZone->setActive(true);
    frames(2);
    EXPECT_FALSE(zone->hasPlayerEntered);
    EXPECT_EQ(level.camera->views.size(), views);
}

TEST_F(LocomotionTest, EverySwitchKillsTheTweensOfTheCharacter) {
    climbOnto(level);  // the wall check's presses are in flight
    Vec3 away = position();
    away.z = -3.0f;
    player->transform().setPosition(away);
    player->EnableMovementOnGround();
    ASSERT_TRUE(runUntil([&] { return player->isOnGround; }, 100));
    EXPECT_NEAR(position().z, -3.0f - 3.0f, kEps);
}

TEST_F(LocomotionTest, TheBodyJointIsUprightAndLockedOnTheGroundOnly) {
    Rigidbody* joint = level.joint->getComponent<Rigidbody>();
    EXPECT_TRUE(hasAny(joint->constraints(), RigidbodyConstraints::FreezeRotationZ));
    climbOnto(level);
    EXPECT_FALSE(hasAny(joint->constraints(), RigidbodyConstraints::FreezeRotation));
    level.joint->transform().setEulerAngles(Vec3(20.0f, 35.0f, -15.0f));
    player->EnableMovementOnGround();
    EXPECT_TRUE(hasAny(joint->constraints(), RigidbodyConstraints::FreezeRotationZ));
    const Vec3 e = level.joint->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
}

}  // namespace
}  // namespace rf::test
