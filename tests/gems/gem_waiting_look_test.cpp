// The look of a freed gem that waits for room on the tray: it bobs and turns about its place
// while no rock covers it, goes back to rest when the rocks come back, and lets go once picked
// up.
#include <cmath>

#include "gems/gem_waiting_look.h"
#include "gems_fixture.h"

namespace rf::test {
namespace {

TEST_F(GemsTest, AFreedGemBobsAndTurnsAboutItsPlaceUntilItIsPickedUp) {
    // Two rocks in one place: of one rock none would be chosen to hold gems.
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    Gem& gem = *gems.InstantiatedGems.front();
    GemWaitingLook& look = gem.gameObject().addComponent<GemWaitingLook>();
    const Vec3 rest = gem.transform().position();
    const Quat restRotation = gem.transform().rotation();
    frames(60);
    EXPECT_FALSE(look.waiting()) << "still inside its rock";
    EXPECT_EQ(gem.transform().position(), rest);

    auto setRocks = [](bool shown) {
        for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
            r->gameObject().setActive(shown);
    };
    setRocks(false);
    float lowest = rest.y, highest = rest.y, turned = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        frames(1);
        const Vec3 p = gem.transform().position();
        EXPECT_FLOAT_EQ(p.x, rest.x);
        EXPECT_FLOAT_EQ(p.z, rest.z);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        turned =
            std::max(turned, 1.0f - std::abs(glm::dot(gem.transform().rotation(), restRotation)));
    }
    EXPECT_TRUE(look.waiting());
    EXPECT_GT(highest - lowest, 0.1f) << "a bob";
    EXPECT_LE(highest - lowest, 0.161f) << "a small one";
    EXPECT_GT(turned, 0.01f) << "and a turn";

    // The rocks shown again: back to rest.
    setRocks(true);
    frames(30);
    EXPECT_FALSE(look.waiting());
    EXPECT_EQ(gem.transform().position(), rest);

    // Freed again and picked up: the tray's parent takes the gem, and the look lets it be.
    setRocks(false);
    frames(30);
    ASSERT_TRUE(look.waiting());
    GameObject& tray = Engine::get().activeScene()->createObject("tray");
    gem.isCollectable = false;
    gem.transform().setParent(&tray.transform(), true);
    const Vec3 taken = gem.transform().position();
    frames(10);
    EXPECT_FALSE(look.waiting());
    EXPECT_EQ(gem.transform().position(), taken);
}

}  // namespace
}  // namespace rf::test
