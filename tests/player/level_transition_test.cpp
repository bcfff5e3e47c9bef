/*
 * Follows the character between levels: the jump out of one, the landing in the next, and the jump
 * zone and tent triggers that he can meet. Each test adjusts the layout, builds the level and then
 * steps frames until the move is over. Much of the checking concerns the lamp, whose hinge is
 * taken off for a landing and put back afterwards.
 */
#include <gtest/gtest.h>

#include "economy/game_manager.h"
#include "economy/scene_var_holder.h"
#include "platform/anim/animator.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "player/player.h"
#include "player/zones.h"
#include "tests/player/player_fixture.h"

namespace rf::test {
namespace {

constexpr float kEps = 1e-4f;

class TransitionTest : public PlayerTest {
protected:
    // Changes to layout must be made before this call, and level and player are valid only after
    // it. One frame has already run on return, so the start-up has taken effect.
    void build(std::function<void(Scene&)> extra = {}) {
        level = buildLevel(layout, std::move(extra));
        player = level.player;
        frame();
    }
    Vec3 position() const { return player->transform().position(); }
    LevelLayout layout;
    Level level;
    Player* player = nullptr;
};

TEST_F(TransitionTest, FromTheGroundTheJumpWaitsHalfASecondThenRisesFifty) {
    build();
    const Vec3 start = position();
    const Vec3 lampStart = level.joint->transform().position();
    player->JumpToNextLevel();
    EXPECT_TRUE(level.animator->getBool("jump"));
    frames(22);  // 0.44 s
    EXPECT_NEAR(position().y, start.y, kEps);
    // With 0.02 s frames this makes 28, or 0.56 s, just past the half-second wait.
    frames(6);
    EXPECT_FALSE(level.animator->getBool("jump"));
    ASSERT_TRUE(runUntil([&] { return position().y >= start.y + 50.0f - kEps; }, 200));
    EXPECT_NEAR(position().x, start.x, kEps);
    EXPECT_NEAR(position().z, start.z, kEps);
    // The wait above ends at any height from 50 up, so this is the check that he does not
    // overshoot.
    EXPECT_NEAR(position().y, start.y + 50.0f, kEps);
    frames(5);
    // The lamp went up with the character, by the same height.
    EXPECT_NEAR(level.joint->transform().position().y - lampStart.y, 50.0f, 0.5f);
}

// The limit on the wait comes from a climb at 15 units a second: 40 / 15 is about 2.67 s, or 133
// whole frames, plus two to spare.
TEST_F(TransitionTest, FromTheWallTheJumpRisesFortyAtOnce) {
    build();
    climbOnto(level);
    const Vec3 start = position();
    player->JumpToNextLevel();
    EXPECT_FALSE(level.walkingZone->activeSelf());
    // After 0.06 s a jump from the ground would still be waiting, so any rise here shows that the
    // wall jump has no delay.
    frames(3);
    EXPECT_GT(position().y, start.y + 0.1f);
    // At most 40 / 15 seconds.
    ASSERT_TRUE(runUntil([&] { return std::fabs(position().y - (start.y + 40.0f)) < kEps; },
                         int(40.0f / 15.0f / kStep) + 2));
}

TEST_F(TransitionTest, ANewLevelSceneLandsTheCharacterAndRestoresTheHinge) {
    layout.landing = true;
    build();
    ASSERT_NE(scene_var_holder::instance, nullptr);
    // The start-up has used up the flag, so it cannot cause a second landing.
    EXPECT_FALSE(scene_var_holder::instance->new_scene_loaded);
    EXPECT_FALSE(player->controllable);
    EXPECT_GT(position().y, layout.landAt.y + 5.0f);
    // In the air the lamp is carried as a child of the player with its gravity, force and hinge
    // gone, so physics does not pull it away from him. The keeper is tied to his body meanwhile.
    EXPECT_TRUE(level.joint->transform().isChildOf(player->transform()));
    Rigidbody* lamp = level.joint->getComponent<Rigidbody>();
    EXPECT_FALSE(lamp->useGravity());
    EXPECT_FALSE(level.joint->getComponent<ConstantForce>()->enabled());
    EXPECT_EQ(level.joint->getComponent<HingeJoint>(), nullptr);
    EXPECT_EQ(level.keeper->connectedBody(), player->gameObject().getComponent<Rigidbody>());

    ASSERT_TRUE(runUntil([&] { return player->controllable; }, 400));
    EXPECT_NEAR(glm::distance(position(), layout.landAt), 0.0f, kEps);
    EXPECT_EQ(level.joint->transform().parent(), nullptr);
    // This is a new hinge, as the old one was removed; matching the keeper and the 30 degree
    // limits shows the settings survived the exchange.
    const HingeJoint* hinge = level.joint->getComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->settings(), level.keeper->settings());
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->limits(), (JointLimits{-30.0f, 30.0f}));
    EXPECT_TRUE(lamp->useGravity());
    EXPECT_TRUE(level.joint->getComponent<ConstantForce>()->enabled());
}

TEST_F(TransitionTest, ALandingThatStartsAtItsPointFinishesInTheStartUp) {
    layout.landing = true;
    // Only 0.05 above the landing point, so the whole landing, with the lamp hung again, must be
    // over within the single frame that build runs.
    layout.landFrom = layout.landAt + Vec3(0.0f, 0.05f, 0.0f);
    build();
    EXPECT_TRUE(player->controllable);
    EXPECT_NEAR(glm::distance(position(), layout.landAt), 0.0f, kEps);
    EXPECT_NE(level.joint->getComponent<HingeJoint>(), nullptr);
}

// A landing speed of zero or less leaves the landing no time to run: he lands at once, in
// the start-up, rather than never or nowhere.
class NoSpeedLandingTest : public TransitionTest, public ::testing::WithParamInterface<float> {};

TEST_P(NoSpeedLandingTest, LandsAtOnceAndRestoresTheHinge) {
    layout.landing = true;
    // The override runs after buildLevel has set cor_speed to 10 and before the landing reads it.
    build([this](Scene& s) { s.findComponent<Player>(true)->cor_speed = GetParam(); });
    EXPECT_TRUE(player->controllable);
    EXPECT_NEAR(glm::distance(position(), layout.landAt), 0.0f, kEps);
    EXPECT_EQ(level.joint->transform().parent(), nullptr);
    const HingeJoint* hinge = level.joint->getComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->settings(), level.keeper->settings());
    // A step taken with no time to divide by leaves the physics a position that is no number,
    // which carries him off in the frames after the landing put him on his point.
    frames(30);
    EXPECT_NEAR(glm::distance(position(), layout.landAt), 0.0f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Speeds, NoSpeedLandingTest, ::testing::Values(0.0f, -10.0f));

// The character is in control from the start and stays exactly where the layout put him.
TEST_F(TransitionTest, WithoutTheFlagThereIsNoLanding) {
    build();
    EXPECT_TRUE(player->controllable);
    EXPECT_NEAR(glm::distance(position(), layout.playerStart), 0.0f, kEps);
}

// The zone is moved onto the climber, so he enters it without any input and while already in wall
// mode.
TEST_F(TransitionTest, TheJumpZoneFiresOnEveryEntryInAnyMode) {
    build();
    climbOnto(level);
    // Put the jump zone around the climber: the wall switch runs again from the wall.
    level.jumpZone->transform().setPosition(position());
    frame();
    EXPECT_FALSE(player->controllable);
    EXPECT_TRUE(level.animator->getBool("jump"));
}

TEST_F(TransitionTest, TheTentOpensThePanelWhileTheCharacterStandsInIt) {
    GameObject* tent = nullptr;
    GameObject* handPoint = nullptr;
    build([&](Scene& s) {
        tent = &s.createObject("tent");
        tent->setLayer(2);
        // Two units wide around x -4, the tent covers x -5 to -3. The ground clamp at x -9 leaves
        // him room to walk in on one side and right out on the other.
        tent->transform().setPosition(Vec3(-4.0f, 1.0f, -6.0f));
        addBox(*tent, Vec3(2.0f), true);
        tent->addComponent<Tent>();
        handPoint = &s.createObject("hand_ik_point");
        handPoint->setActive(false);
    });
    // This cannot be done inside the callback: the fixture's level is filled in only when
    // buildLevel returns.
    level.gameManager->hand_ik_point = handPoint;
    // 250 pixels to the left is well past the swipe length of 100, so he starts walking towards
    // the tent.
    drag({-250.0f, 0.0f});
    ASSERT_TRUE(runUntil([&] { return !level.hud->panel.empty(); }, 100));
    EXPECT_TRUE(level.hud->panel.back());
    EXPECT_EQ(level.hud->priceChecks, 1);
    EXPECT_EQ(level.camera->views.back(), "upgrade");
    EXPECT_TRUE(handPoint->activeSelf());
    frames(5);
    // Still one entry after five more frames: standing in the tent does not open the panel again.
    EXPECT_EQ(level.hud->panel.size(), 1u);
    // Walk on out of the other side.
    ASSERT_TRUE(runUntil([&] { return level.hud->panel.size() == 2; }, 200));
    EXPECT_FALSE(level.hud->panel.back());
    EXPECT_EQ(level.camera->views.back(), "ground");
    frames(5);
    EXPECT_FALSE(handPoint->activeSelf());
}

}  // namespace
}  // namespace rf::test
