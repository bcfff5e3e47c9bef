// A gem still in the wall is drawn inside its rock, however shallow the rock's face, and at its
// own place once freed; its place and collider never move for it.
#include "gems/gem_waiting_look.h"
#include "gems_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace rf::test {
namespace {

TEST_F(GemsTest, AGemInAShallowRockIsDrawnBehindItsFaceUntilFreed) {
    // Two rocks in one place: of one rock none would be chosen to hold gems.
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    // Made shallower, as the wall does to some rocks: the face moves from -0.5 to -0.4, while
    // the gems stay 0.35 in front of the rock's middle, their fronts at -0.5.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->transform().setLocalScale(Vec3(1.0f, 1.0f, 0.8f));
    Gem& gem = *gems.InstantiatedGems.front();
    GemWaitingLook& look = gem.gameObject().addComponent<GemWaitingLook>();
    const MeshRenderer& drawn = *gem.gameObject().getComponent<MeshRenderer>();
    const Aabb made = drawn.worldBounds();
    ASSERT_LT(made.min.z, -0.45f) << "the fixture's gem pokes through the shallow face";
    const Vec3 place = gem.transform().position();
    // Another at the rock's side edge, the wall's end: half of it would show beside the rock.
    ASSERT_GE(gems.InstantiatedGems.size(), 2u);
    Gem& atEdge = *gems.InstantiatedGems[1];
    atEdge.transform().setPosition(Vec3(0.5f, 0.0f, -0.35f));
    atEdge.gameObject().addComponent<GemWaitingLook>();
    frames(2);
    const Aabb edge = atEdge.gameObject().getComponent<MeshRenderer>()->worldBounds();
    EXPECT_LE(edge.max.x, 0.5f + 1e-4f) << "inside the rock's side";
    EXPECT_GE(edge.min.z, -0.4f);
    EXPECT_EQ(atEdge.transform().position(), Vec3(0.5f, 0.0f, -0.35f));
    EXPECT_GE(drawn.worldBounds().min.z, -0.4f) << "no tip in front of the face";
    EXPECT_NEAR(drawn.worldBounds().size().x, made.size().x, 1e-4f);
    EXPECT_NEAR(drawn.worldBounds().center().y, made.center().y, 1e-4f);
    EXPECT_EQ(gem.transform().position(), place);
    EXPECT_EQ(gem.GetBounds().size, made.size()) << "the bounds it was made with";

    // Freed: drawn at its own place again.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->gameObject().setActive(false);
    frames(30);
    ASSERT_TRUE(look.waiting());
    EXPECT_NEAR(drawn.worldBounds().center().z, made.center().z, 1e-4f);

    // Covered again: set back again.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->gameObject().setActive(true);
    frames(30);
    ASSERT_FALSE(look.waiting());
    EXPECT_GE(drawn.worldBounds().min.z, -0.4f);

    // Picked up while still set back: the tray gets the gem drawn at its place.
    GameObject& tray = Engine::get().activeScene()->createObject("tray");
    gem.isCollectable = false;
    gem.transform().setParent(&tray.transform(), true);
    frames(1);
    EXPECT_NEAR(drawn.worldBounds().center().z, made.center().z, 1e-4f);
}

}  // namespace
}  // namespace rf::test
