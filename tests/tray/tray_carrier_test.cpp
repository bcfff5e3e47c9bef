#include "links/game_layers.h"
#include "platform/physics/shape_colliders.h"
#include "tests/tray/carry_fixture.h"

namespace rf::test {
namespace {

TEST_F(CarryTest, ANewTrayRidesOnTheHolderWithTheRopesHidden) {
    load();
    EXPECT_EQ(tray().parent(),
              scene_->find("holder") ? &scene_->find("holder")->transform() : nullptr);
    EXPECT_EQ(tray().localPosition(), Vec3(0.0f));
    EXPECT_EQ(tray().localRotation(), Quat(1, 0, 0, 0));
    EXPECT_FALSE(carrier_->OnWall);
    EXPECT_FALSE(ropes().activeSelf());
    EXPECT_EQ(carrier_->player_t.get(), &player());
    EXPECT_FLOAT_EQ(carrier_->current_y_tray, 0.2f);
    // On the back the physics steps leave the tray to its holder.
    climber_->moving = true;
    climber_->vInput = 1.0f;
    frames(30);
    EXPECT_EQ(tray().localPosition(), Vec3(0.0f));
    EXPECT_FLOAT_EQ(carrier_->center->localPosition().y, 0.2f);
}

TEST_F(CarryTest, OnTheWayOntoTheRopeTheTrayFollowsTheClimberThenHangsFromIt) {
    load();
    player().setRotation(quatFromEuler(Vec3(0.0f, 40.0f, 0.0f)));
    const Vec3 detachedAt = tray().position();
    const Quat turnedAs = tray().rotation();
    carrier_->HangFromPlayersback();
    EXPECT_EQ(tray().parent(), nullptr);
    // It comes off as it rode on his back, and turns straight on its way down.
    EXPECT_LT(rotationGap(tray().rotation(), turnedAs), 1e-6f);
    EXPECT_NEAR(distance(tray().position(), detachedAt), 0.0f, 1e-5f);
    EXPECT_NEAR(distance(carrier_->currentOffset, player().position() - detachedAt), 0.0f, 1e-5f);

    // Carried on far from where the tray came off, as the walk onto the wall does.
    player().setPosition(Vec3(1.0f, 6.0f, -1.0f));
    frames(5);  // 0.1 s: not yet hanging, but along with the climber at the changing offset
    EXPECT_FALSE(carrier_->OnWall);
    EXPECT_FALSE(ropes().activeSelf());
    const Vec3 offset = carrier_->currentOffset;
    EXPECT_GT(distance(offset, Vec3(0.0f)), 0.1f);
    EXPECT_GT(distance(offset, carrier_->offset_OnWall), 0.1f);
    // At the offset of this frame, not of the step before: drawn where it hangs now.
    EXPECT_NEAR(distance(tray().position(), player().position() - offset), 0.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(distance(tray().position(), player().position() - carrier_->currentOffset), 0.0f,
                1e-4f);

    const float turnedBy = rotationGap(tray().rotation(), Quat(1, 0, 0, 0));
    EXPECT_GT(turnedBy, 1e-4f);
    EXPECT_LT(turnedBy, rotationGap(turnedAs, Quat(1, 0, 0, 0)));
    frames(5);
    EXPECT_TRUE(carrier_->OnWall);
    EXPECT_TRUE(ropes().activeSelf());
    EXPECT_EQ(carrier_->currentOffset, carrier_->offset_OnWall);
    EXPECT_LT(rotationGap(tray().rotation(), Quat(1, 0, 0, 0)), 1e-6f);
    frames(1);
    EXPECT_NEAR(distance(tray().position(), Vec3(1.0f, 4.0f, -1.5f)), 0.0f, 1e-5f);
    player().setPosition(Vec3(3.0f, 8.0f, -1.0f));
    frames(1);
    EXPECT_NEAR(distance(tray().position(), Vec3(3.0f, 6.0f, -1.5f)), 0.0f, 1e-5f);
}

// The wall clamp moves the player after the frame's updates, outside any physics step; the tray
// is drawn under him in that frame all the same, on the way onto the rope and hanging from it.
TEST_F(CarryTest, TheTrayFollowsAClimberMovedAfterThePhysicsStepsInTheSameFrame) {
    load();
    carrier_->HangFromPlayersback();
    climber_->lateMoveTo = Vec3(-3.0f, 1.2f, -1.0f);
    frames(1);
    EXPECT_FALSE(carrier_->OnWall);
    EXPECT_NEAR(distance(tray().position(), player().position() - carrier_->currentOffset), 0.0f,
                1e-5f);
    seconds(0.5f);
    ASSERT_TRUE(carrier_->OnWall);
    climber_->lateMoveTo = Vec3(2.0f, 9.0f, -1.0f);
    frames(1);
    EXPECT_NEAR(distance(tray().position(), Vec3(2.0f, 7.0f, -1.5f)), 0.0f, 1e-5f);
}

TEST_F(CarryTest, BackOnTheGroundTheRopesGoFirstAndTheTraySettlesOnTheHolder) {
    load();
    carrier_->HangFromPlayersback();
    seconds(0.5f);
    ASSERT_TRUE(carrier_->OnWall);
    carrier_->AttachToPlayersback();
    EXPECT_FALSE(ropes().activeSelf());
    EXPECT_EQ(tray().parent(), &scene_->find("holder")->transform());
    frames(2);  // the change back is under way: still following, at the shrinking offset
    EXPECT_TRUE(carrier_->OnWall);
    const Vec3 offset = carrier_->currentOffset;
    EXPECT_GT(distance(offset, carrier_->offset_OnWall), 0.1f);
    EXPECT_NEAR(distance(tray().position(), player().position() - offset), 0.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(distance(tray().position(), player().position() - carrier_->currentOffset), 0.0f,
                1e-4f);
    frames(5);
    EXPECT_FALSE(carrier_->OnWall);
    EXPECT_EQ(tray().localPosition(), Vec3(0.0f));
    EXPECT_EQ(tray().localRotation(), Quat(1, 0, 0, 0));
}

TEST_F(CarryTest, AQuickReturnToTheGroundIsNotUndoneByTheUnfinishedHang) {
    load();
    carrier_->HangFromPlayersback();
    frames(2);
    carrier_->AttachToPlayersback();
    seconds(1.0f);
    EXPECT_FALSE(carrier_->OnWall);
    EXPECT_FALSE(ropes().activeSelf());
    EXPECT_EQ(tray().parent(), &scene_->find("holder")->transform());
    EXPECT_EQ(tray().localPosition(), Vec3(0.0f));
}

class SwayTest : public CarryTest {
protected:
    void SetUp() override {
        CarryTest::SetUp();
        load();
        carrier_->HangFromPlayersback();
        seconds(0.5f);
        ASSERT_TRUE(carrier_->OnWall);
    }
    // The local heights of bone_1, bone_2 and the centre, which sway together.
    // Held off rest, new tweens keep starting and close in on the target without ending.
    void expectSwayAt(float y, float tolerance = 1e-5f) const {
        EXPECT_NEAR(carrier_->bone_1->localPosition().y, y, tolerance);
        EXPECT_NEAR(carrier_->bone_2->localPosition().y, y, tolerance);
        EXPECT_NEAR(carrier_->center->localPosition().y, y, tolerance);
    }
    void climb(bool moving, float v, float s) {
        climber_->moving = moving;
        climber_->vInput = v;
        seconds(s);
    }
};

TEST_F(SwayTest, TheStickUpOrDownHoldsTheTrayOffRestUntilASidewaysMoveSendsItBack) {
    climb(true, 1.0f, 1.0f);
    expectSwayAt(0.5f, 1e-3f);
    EXPECT_FALSE(carrier_->restored_offset);
    climb(true, -0.4f, 1.0f);
    expectSwayAt(-0.1f, 1e-3f);
    climb(true, 0.0f, 1.0f);  // sideways only: back to rest with an elastic swing
    EXPECT_TRUE(carrier_->restored_offset);
    EXPECT_GT(std::abs(carrier_->center->localPosition().y - 0.2f), 1e-4f);
    climb(true, 0.0f, 1.6f);
    expectSwayAt(0.2f);
}

TEST_F(SwayTest, StoppingLeavesTheSwayWhereItIs) {
    climb(true, 1.0f, 1.0f);
    climb(false, 0.0f, 3.0f);  // the tweens under way end on the raised height; no return
    expectSwayAt(0.5f);
    EXPECT_FALSE(carrier_->restored_offset);
}

TEST_F(SwayTest, StandingStillWithTheStickPushedChangesNothing) {
    climb(false, 1.0f, 1.0f);
    expectSwayAt(0.2f);
    EXPECT_TRUE(carrier_->restored_offset);
}

TEST(TrayTilt, TheTiltIsEightyLessTheAngleAtTheBaseBone) {
    struct Case {
        const char* name;
        Vec3 probe, bone;
        bool hit;
        Vec3 point;
        float tilt;
    };
    const Case cases[] = {
        {"no rock in front", {0, 0, 0}, {0, 0, -1}, false, {}, 0.0f},
        {"rock straight ahead, on the probe's side", {0, 0, 0}, {0, 0, -1}, true, {0, 0, 2}, 80.0f},
        {"rock at a right angle", {0, 0, 0}, {0, 0, -1}, true, {0, 1, -1 + 1e-6f}, -10.0f},
        {"rock behind the bone", {0, 0, 0}, {0, 0, -1}, true, {0, 0, -3}, -100.0f},
        {"the hit on the bone itself", {0, 0, 0}, {0, 0, -1}, true, {0, 0, -1}, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(TrayCarrier::tiltTowards(c.probe, c.bone, c.hit ? &c.point : nullptr), c.tilt,
                    1e-2f);
    }
}

TEST_F(CarryTest, TheBaseBoneTiltsTowardsTheRockInFront) {
    load([](Scene& s) {
        GameObject& rock = s.createObject("rock");
        rock.setLayer(GameLayer::kBreakable);
        rock.transform().setPosition(Vec3(0.0f, 3.0f, 3.0f));
        rock.addComponent<BoxCollider>().setSize(Vec3(1.0f));
    });
    carrier_->HangFromPlayersback();
    seconds(2.0f);
    // The probe sits in front of the base bone, on the line to the rock: no angle, full tilt.
    EXPECT_LT(rotationGap(carrier_->base_bone->localRotation(), quatFromEuler(Vec3(80, 0, -180))),
              1e-5f);
    player().setPosition(Vec3(10.0f, 5.0f, -1.0f));
    seconds(2.0f);
    EXPECT_LT(rotationGap(carrier_->base_bone->localRotation(), quatFromEuler(Vec3(0, 0, -180))),
              1e-5f);
}

TEST_F(CarryTest, OnlyTheBreakableLayersTiltTheBaseBone) {
    load([](Scene& s) {
        GameObject& wall = s.createObject("wall");
        wall.setLayer(GameLayer::kWall);
        wall.transform().setPosition(Vec3(0.0f, 3.0f, 3.0f));
        wall.addComponent<BoxCollider>().setSize(Vec3(1.0f));
    });
    carrier_->HangFromPlayersback();
    seconds(2.0f);
    EXPECT_LT(rotationGap(carrier_->base_bone->localRotation(), quatFromEuler(Vec3(0, 0, -180))),
              1e-5f);
}

}  // namespace
}  // namespace rf::test
