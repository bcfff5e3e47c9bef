// The first-time marker's point on the climb spot: straight ahead of the miner while he stands
// along the spot, held at the spot's near end when he is past it, and left where it was once
// the miner is gone.
#include <gtest/gtest.h>

#include "hud/nearest_climb_point.h"
#include "platform/core/engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {
namespace {

class NearestClimbPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        Engine::get().registerScene(1, "spot", [](Scene& s) {
            GameObject& miner = s.createObject("miner");
            GameObject& point = s.createObject("point");
            point.transform().setPosition(Vec3(2.0f, 0.1f, -3.0f));
            NearestClimbPoint& nearest = point.addComponent<NearestClimbPoint>();
            nearest.Miner = &miner.transform();
            nearest.minX = -1.0f;
            nearest.maxX = 5.0f;
        });
        Engine::get().loadScene(1);
        scene_ = Engine::get().activeScene();
        miner_ = scene_->find("miner");
        point_ = &scene_->find("point")->transform();
    }
    void TearDown() override { resetEngine(); }

    Scene* scene_ = nullptr;
    GameObject* miner_ = nullptr;
    Transform* point_ = nullptr;
};

TEST_F(NearestClimbPointTest, FollowsTheMinersXInsideTheSpotOnItsMiddleLine) {
    struct Case {
        const char* name;
        Vec3 miner;
        float pointX;
    };
    const Case cases[] = {
        {"inside", Vec3(3.5f, 0.0f, 4.0f), 3.5f},
        {"left of it", Vec3(-7.0f, 2.0f, 1.0f), -1.0f},
        {"right of it", Vec3(12.0f, 0.0f, -9.0f), 5.0f},
        {"at its end", Vec3(5.0f, 6.0f, 0.0f), 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        miner_->transform().setPosition(c.miner);
        Engine::get().tick(1.0f / 60);
        EXPECT_FLOAT_EQ(point_->position().x, c.pointX);
        EXPECT_FLOAT_EQ(point_->position().y, 0.1f);
        EXPECT_FLOAT_EQ(point_->position().z, -3.0f);
    }
}

TEST_F(NearestClimbPointTest, StaysWhereItWasOnceTheMinerIsGone) {
    miner_->transform().setPosition(Vec3(4.0f, 0.0f, 0.0f));
    Engine::get().tick(1.0f / 60);
    scene_->destroy(*miner_);
    Engine::get().tick(1.0f / 60);
    Engine::get().tick(1.0f / 60);
    EXPECT_FLOAT_EQ(point_->position().x, 4.0f);
}

}  // namespace
}  // namespace rf::test
