// When a model's part is drawn over the miner: its box on the screen over his, and its nearest
// corner nearer the lens than his middle. A part behind him, beside him on the screen or
// behind the lens stays; with no miner drawn, nothing goes.
#include <gtest/gtest.h>

#include "camera/cutaway.h"
#include "platform/core/engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {
namespace {

std::array<Vec3, 8> boxCorners(const Vec3& center, const Vec3& extents) {
    const Aabb box = Aabb::fromCenterExtents(center, extents);
    std::array<Vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) corners[std::size_t(i)] = box.corner(i);
    return corners;
}

class CutawayTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        Engine::get().registerScene(1, "lens", [](Scene& s) {
            GameObject& lens = s.createObject("lens");
            lens.addComponent<Camera>().setPixelSize(540, 960);
        });
        Engine::get().loadScene(1);
        camera_ = Engine::get().activeScene()->findComponent<Camera>();
    }
    void TearDown() override { resetEngine(); }

    Camera* camera_ = nullptr;
};

TEST_F(CutawayTest, APartGoesOnlyWhereItIsDrawnInFrontOfTheMiner) {
    ASSERT_NE(camera_, nullptr);
    // He stands 10 units ahead of the lens, 1 wide and 2 tall.
    const Aabb miner = Aabb::fromCenterExtents(Vec3(0.0f, 0.0f, 10.0f), Vec3(0.5f, 1.0f, 0.5f));
    struct Case {
        const char* name;
        Vec3 center;
        Vec3 extents;
        bool over;
    };
    const Case cases[] = {
        {"a slab between him and the lens", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f, 1.0f, 0.1f), true},
        {"a post over his edge", Vec3(0.3f, 0.0f, 6.0f), Vec3(0.1f, 2.0f, 0.1f), true},
        {"a wall behind him", Vec3(0.0f, 0.0f, 15.0f), Vec3(3.0f, 3.0f, 0.1f), false},
        {"a slab in front, off to his side", Vec3(4.0f, 0.0f, 5.0f), Vec3(1.0f, 1.0f, 0.1f), false},
        {"a slab above him on the screen", Vec3(0.0f, 3.0f, 5.0f), Vec3(1.0f, 0.5f, 0.1f), false},
        {"a roof reaching behind the lens", Vec3(0.0f, 0.0f, 0.0f), Vec3(2.0f, 2.0f, 4.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawnOver(*camera_, boxCorners(c.center, c.extents), miner), c.over);
    }
}

TEST_F(CutawayTest, NothingGoesWithoutAMinerDrawn) {
    ASSERT_NE(camera_, nullptr);
    EXPECT_FALSE(drawnOver(*camera_, boxCorners(Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f)), Aabb{}));
}

}  // namespace
}  // namespace rf::test
