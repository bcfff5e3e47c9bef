// The camera following a climber stand-in, at the game's 60 frames a second unless a test says
// otherwise.
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "links/climber_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {
namespace {

class FollowedClimber : public ComponentImpl<FollowedClimber, Behaviour>, public IClimber {
public:
    bool moving = false;
    float push = 0.0f;
    bool IsMovingOnWall() const override { return moving; }
    float GetVInput() const override { return push; }
    float GetCurrentMoveVector() const override { return push; }
};

constexpr float kFrame = 1.0f / 60.0f;

float gap(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}
float rotationGap(const Quat& a, const Quat& b) {
    return 1.0f - std::abs(glm::dot(a, b));
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
    }
    void TearDown() override { resetEngine(); }

    void load(float smoothSpeed = 0.2f, float zoomDelay = 0.5f) {
        Engine::get().registerScene(1, "camera", [smoothSpeed, zoomDelay](Scene& s) {
            GameObject& player = s.createObject("player");
            player.transform().setPosition(Vec3(2.0f, 1.0f, -4.0f));
            player.addComponent<FollowedClimber>();
            GameObject& camera = s.createObject("camera");
            camera.addComponent<Camera>();
            CameraController& c = camera.addComponent<CameraController>();
            c.FollowTarget = &player.transform();
            c.smoothSpeed = smoothSpeed;
            c.zoomDelay = zoomDelay;
            c.offset_OnGround = Vec3(0.0f, -8.0f, 12.0f);
            c.offset_OnWall = Vec3(0.0f, -2.0f, 10.0f);
            c.offset_AtUpgrdZone = Vec3(-3.0f, -4.0f, 7.0f);
            c.rotation_on_ground = Vec3(30.0f, 0.0f, 0.0f);
            c.startRot = Vec3(10.0f, 0.0f, 0.0f);
        });
        Engine::get().loadScene(1);
        frames(1);
        Scene& s = *Engine::get().activeScene();
        camera_ = s.findComponent<CameraController>();
        climber_ = s.findComponent<FollowedClimber>();
        ASSERT_TRUE(camera_ && climber_);
    }
    static void frames(int n, float frameSeconds = kFrame) {
        for (int i = 0; i < n; ++i) Engine::get().tick(frameSeconds);
    }
    static void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    Vec3 cameraPosition() const { return camera_->transform().position(); }
    Vec3 target() const { return climber_->transform().position(); }
    void onTheWall() {
        camera_->LookAtPlayer_OnWall();
        seconds(1.6f);
        ASSERT_EQ(camera_->currentOffset, camera_->offset_OnWall);
    }

    CameraController* camera_ = nullptr;
    FollowedClimber* climber_ = nullptr;
};

TEST_F(CameraControllerTest, StartsOnTheGroundView) {
    load();
    EXPECT_EQ(CameraController::instance.get(), camera_);
    EXPECT_EQ(camera_->player(), climber_);
    EXPECT_NEAR(gap(camera_->currentOffset, camera_->offset_OnGround), 0.0f, 1e-5f);
    EXPECT_FALSE(camera_->OnWall);
    EXPECT_FLOAT_EQ(camera_->timer, 0.5f);
    seconds(1.1f);
    EXPECT_LT(rotationGap(camera_->transform().rotation(), quatFromEuler(Vec3(30, 0, 0))), 1e-6f);
}

TEST_F(CameraControllerTest, TheSmoothSpeedIsTheShareOfTheGapClosedInAFrameAt60FramesASecond) {
    struct Case {
        float smoothSpeed;
        float framesPerSecond;
        float share;
    };
    // Slower frames close the share that keeps the curve in time: 1 - (1 - s)^(60 dt).
    const Case cases[] = {{1.0f, 60, 1.0f},         {3.0f, 60, 1.0f},  {0.25f, 60, 0.25f},
                          {0.0f, 60, 0.0f},         {-1.0f, 60, 0.0f}, {0.25f, 30, 0.4375f},
                          {0.25f, 15, 0.68359375f}, {1.0f, 15, 1.0f},  {0.0f, 15, 0.0f}};
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << c.smoothSpeed << " at " << c.framesPerSecond);
        load(c.smoothSpeed);
        climber_->transform().setPosition(Vec3(-3.0f, 4.0f, -2.0f));
        const Vec3 before = cameraPosition();
        const Vec3 desired = target() - camera_->currentOffset;
        frames(1, 1.0f / c.framesPerSecond);
        EXPECT_NEAR(gap(cameraPosition(), before + (desired - before) * c.share), 0.0f, 1e-4f);
        resetEngine();
    }
}

// The gap left after following a climber who jumped aside, and on the wall after pulling back
// and after coming back in, at the frame rates a phone runs at: within 1 % of the gap at 60. (No
// delay before the pull-back here: a slow frame overshoots a delay's end.)
TEST_F(CameraControllerTest, AtAnyFrameRateTheCameraTracesTheCurveItTracesAt60) {
    struct Left {
        float follow;    // the camera's distance from where it aims
        float pullBack;  // the offset's distance from the pulled-back one
        float comeBack;  // and from the wall view's, once stopped
    };
    const auto run = [&](float framesPerSecond) {
        load(0.125f, 0.0f);
        onTheWall();
        const float dt = 1.0f / framesPerSecond;
        const auto forSeconds = [&](float s) { frames(int(s * framesPerSecond + 0.5f), dt); };
        Left left{};
        climber_->transform().setPosition(target() + Vec3(6.0f, 3.0f, 0.0f));
        forSeconds(0.4f);
        left.follow = gap(cameraPosition(), target() - camera_->currentOffset);
        climber_->moving = true;
        climber_->push = 0.3f;
        forSeconds(0.6f);
        left.pullBack = std::abs(camera_->currentOffset.z - 11.5f);
        climber_->moving = false;
        forSeconds(0.2f);
        left.comeBack = std::abs(camera_->currentOffset.z - 10.0f);
        resetEngine();
        return left;
    };
    const Left at60 = run(60.0f);
    ASSERT_GT(at60.follow, 1e-2f);
    ASSERT_GT(at60.pullBack, 1e-2f);
    ASSERT_GT(at60.comeBack, 1e-2f);
    for (const float fps : {30.0f, 20.0f, 15.0f, 10.0f}) {
        SCOPED_TRACE(fps);
        const Left at = run(fps);
        EXPECT_NEAR(at.follow, at60.follow, at60.follow * 0.01f);
        EXPECT_NEAR(at.pullBack, at60.pullBack, at60.pullBack * 0.01f);
        EXPECT_NEAR(at.comeBack, at60.comeBack, at60.comeBack * 0.01f);
    }
}

TEST_F(CameraControllerTest, WithFollowingOffTheCameraStaysWhileViewsStillChange) {
    load(1.0f);
    camera_->followPlayer = false;
    const Vec3 at = cameraPosition();
    climber_->transform().setPosition(Vec3(-5.0f, 6.0f, -1.0f));
    camera_->LookAtPlayer_OnWall();
    seconds(1.6f);
    EXPECT_EQ(cameraPosition(), at);
    EXPECT_EQ(camera_->currentOffset, camera_->offset_OnWall);
    EXPECT_LT(rotationGap(camera_->transform().rotation(), quatFromEuler(Vec3(10, 0, 0))), 1e-6f);
}

TEST_F(CameraControllerTest, EachViewSetsItsOffsetAndRotation) {
    load(1.0f);
    struct Case {
        const char* name;
        void (CameraController::*view)();
        float seconds;
        Vec3 offset;
        Vec3 rotation;
        bool onWall;
    };
    const Case cases[] = {
        {"wall", &CameraController::LookAtPlayer_OnWall, 1.5f, {0, -2, 10}, {10, 0, 0}, true},
        {"ground", &CameraController::LookAtPlayer_OnGround, 1.5f, {0, -8, 12}, {30, 0, 0}, false},
        {"tent from the ground",
         &CameraController::LookAtPlayer_AtUpgrade,
         1.0f,
         {-3, -4, 7},
         {30, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (camera_->*c.view)();
        EXPECT_EQ(camera_->OnWall, c.onWall);
        seconds(c.seconds - 0.2f);
        EXPECT_GT(gap(camera_->currentOffset, c.offset), 1e-3f);  // still under way
        seconds(0.3f);
        EXPECT_EQ(camera_->currentOffset, c.offset);
        EXPECT_LT(rotationGap(camera_->transform().rotation(), quatFromEuler(c.rotation)), 1e-6f);
        if (!c.onWall) {
            // On the ground nothing pulls the offset away from the view.
            climber_->moving = true;
            climber_->push = 1.0f;
            seconds(1.0f);
            EXPECT_EQ(camera_->currentOffset, c.offset);
            climber_->moving = false;
        }
        EXPECT_NEAR(gap(cameraPosition(), target() - c.offset), 0.0f, 1e-4f);
    }
    camera_->LookAtPlayer_OnWall();
    camera_->LookAtPlayer_AtUpgrade();
    EXPECT_TRUE(camera_->OnWall);  // the tent view leaves the flag as it was
}

TEST_F(CameraControllerTest, ALaterViewIsNotOverrunByTheLongerTweenOfAnEarlierOne) {
    load();
    camera_->LookAtPlayer_OnWall();
    seconds(1.6f);
    camera_->LookAtPlayer_OnGround();
    seconds(0.2f);
    camera_->LookAtPlayer_AtUpgrade();
    seconds(2.0f);
    EXPECT_EQ(camera_->currentOffset, camera_->offset_AtUpgrdZone);
}

TEST_F(CameraControllerTest, OnTheWallTheCameraPullsBackAfterTheDelayInProportionToThePush) {
    struct Case {
        float push;
        float pullBack;   // units of z at rest
        float firstStep;  // share of the gap closed per frame
    };
    for (const Case c : {Case{1.0f, 5.0f, 1.0f / 3.0f}, Case{-0.5f, 2.5f, 1.0f / 6.0f}}) {
        SCOPED_TRACE(c.push);
        load();
        onTheWall();
        climber_->moving = true;
        climber_->push = c.push;
        frames(28);  // 0.47 s of the 0.5 s delay
        EXPECT_EQ(camera_->currentOffset, camera_->offset_OnWall);
        int frame = 0;
        while (camera_->currentOffset == camera_->offset_OnWall && frame++ < 5) frames(1);
        ASSERT_LE(frame, 4);
        EXPECT_NEAR(camera_->currentOffset.z, 10.0f + c.pullBack * c.firstStep, 1e-4f);
        EXPECT_FLOAT_EQ(camera_->currentOffset.y, -2.0f);
        seconds(2.0f);
        EXPECT_NEAR(camera_->currentOffset.z, 10.0f + c.pullBack, 1e-4f);
        resetEngine();
    }
}

TEST_F(CameraControllerTest, StoppingOnTheWallComesBackATenthPerFrameAndRestartsTheDelay) {
    load();
    onTheWall();
    climber_->moving = true;
    climber_->push = 1.0f;
    seconds(2.0f);
    ASSERT_NEAR(camera_->currentOffset.z, 15.0f, 1e-3f);
    climber_->moving = false;
    frames(1);
    EXPECT_NEAR(camera_->currentOffset.z, 15.0f - 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(camera_->timer, camera_->zoomDelay);
    frames(1);
    EXPECT_NEAR(camera_->currentOffset.z, 14.5f - 0.45f, 1e-3f);
    // Moving again waits out the whole delay before pulling back once more.
    climber_->moving = true;
    const Vec3 held = camera_->currentOffset;
    frames(20);
    EXPECT_EQ(camera_->currentOffset, held);
}

TEST_F(CameraControllerTest, LowOnTheWallTheViewStaysHighEnoughToKeepTheGroundOut) {
    load(1.0f);
    camera_->wallViewGroundReach = 3.0f;
    climber_->transform().setPosition(Vec3(0.0f, 1.5f, -1.6f));
    onTheWall();
    frames(2);
    // The bottom edge of the frame, 10 + 27.5 degrees under the horizon, meets the ground 3
    // units in front of the climber: 7 units from the camera.
    const float floor = 7.0f * std::tan(glm::radians(37.5f));
    EXPECT_NEAR(cameraPosition().y, floor, 1e-3f);
    EXPECT_GT(floor, target().y - camera_->offset_OnWall.y);
    // Higher up the follow is the plain one again.
    climber_->transform().setPosition(Vec3(0.0f, 9.0f, -1.6f));
    frames(2);
    EXPECT_LT(gap(cameraPosition(), target() - camera_->offset_OnWall), 1e-4f);
    // On the ground the floor does not hold.
    climber_->transform().setPosition(Vec3(0.0f, 1.0f, -4.0f));
    camera_->LookAtPlayer_OnGround();
    seconds(1.6f);
    EXPECT_LT(gap(cameraPosition(), target() - camera_->offset_OnGround), 1e-4f);
}

}  // namespace
}  // namespace rf::test
