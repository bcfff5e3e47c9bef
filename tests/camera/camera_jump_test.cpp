// The camera through the jump out of a passed level: the miner rises 40 units the way the jump
// moves him (each frame a growing share of the way left, so he speeds up to the top) and stays
// well inside the picture, where the wall view lets him rise to its top edge.
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {
namespace {

class CameraJumpTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
        Engine::get().registerScene(1, "jump", [](Scene& s) {
            GameObject& player = s.createObject("player");
            player.transform().setPosition(Vec3(0.0f, 8.0f, -1.5f));
            GameObject& rig = s.createObject("camera");
            Camera& lens = rig.addComponent<Camera>();
            CameraController& c = rig.addComponent<CameraController>();
            c.FollowTarget = &player.transform();
            c.lens = &lens;
            c.offset_OnWall = Vec3(0.0f, -2.0f, 10.0f);
            c.startRot = Vec3(10.0f, 0.0f, 0.0f);
        });
        Engine::get().loadScene(1);
        scene_ = Engine::get().activeScene();
        camera_ = scene_->findComponent<CameraController>();
        player_ = &scene_->find("player")->transform();
        camera_->LookAtPlayer_OnWall();
        frames(120);  // settled on the wall view
    }
    void TearDown() override { resetEngine(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60);
    }

    Scene* scene_ = nullptr;
    CameraController* camera_ = nullptr;
    Transform* player_ = nullptr;
};

TEST_P(CameraJumpTest, TheJumpViewKeepsTheMinerWellInsideThePicture) {
    const bool follow = GetParam();
    if (follow) camera_->LookAtPlayer_Jumping();
    const Camera* lens = scene_->findComponent<Camera>();
    bool lost = false;
    float highest = 0;
    const Vec3 top = player_->position() + Vec3(0.0f, 40.0f, 0.0f);
    const float duration = 40.0f / 15.0f;
    float elapsed = 0;
    for (int i = 0; i < 200; ++i) {
        const float share = std::min(elapsed / duration, 1.0f);
        elapsed += 1.0f / 60.0f;
        const Vec3 p = player_->position();
        player_->setPosition(p + (top - p) * share);
        frames(1);
        if (i < 30) continue;  // the view change takes a moment
        const Vec3 v = lens->worldToViewportPoint(player_->position());
        if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0.05f || v.y > 0.95f) lost = true;
        highest = std::max(highest, v.y);
    }
    // The miner's feet: higher than 0.8 of the screen, his body is close to the top edge.
    if (follow) {
        EXPECT_FALSE(lost);
        EXPECT_LT(highest, 0.8f) << highest;
    } else {
        // The wall view lets him rise to the screen's top edge, where only the hold at the edge
        // keeps him whole.
        EXPECT_GT(highest, 0.7f) << highest;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheJumpView, CameraJumpTest, ::testing::Bool());

}  // namespace
}  // namespace rf::test
