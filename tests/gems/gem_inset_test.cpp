// A gem still in the wall is drawn inside its rock, however shallow the rock's face, with no
// glow showing through it (and not drawn at all where it lies wholly inside), and at its own
// place with its glow once freed; its place and collider never move for it.
#include "gems/gem_waiting_look.h"
#include "gems_fixture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace rf::test {
namespace {

bool glowShown(const Gem& gem) {
    const GameObject* glow = gem.blur.get();
    const SpriteRenderer* sprite = glow ? glow->getComponent<SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled;
}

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
    EXPECT_FALSE(glowShown(gem)) << "no halo in front of the rock that covers it";
    EXPECT_FALSE(glowShown(atEdge));
    EXPECT_FALSE(drawn.enabled) << "wholly inside its rock: neither drawn nor casting";
    EXPECT_FALSE(atEdge.gameObject().getComponent<MeshRenderer>()->enabled);

    // Freed: drawn at its own place again.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->gameObject().setActive(false);
    frames(30);
    ASSERT_TRUE(look.drawnFree());
    EXPECT_NEAR(drawn.worldBounds().center().z, made.center().z, 1e-4f);
    EXPECT_TRUE(glowShown(gem)) << "free, it glows";
    EXPECT_TRUE(drawn.enabled);

    // Covered again: set back again.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->gameObject().setActive(true);
    frames(30);
    ASSERT_FALSE(look.drawnFree());
    EXPECT_GE(drawn.worldBounds().min.z, -0.4f);
    EXPECT_FALSE(glowShown(gem));
    EXPECT_FALSE(drawn.enabled);

    // Picked up while still set back: the tray gets the gem drawn at its place.
    GameObject& tray = Engine::get().activeScene()->createObject("tray");
    gem.isCollectable = false;
    gem.transform().setParent(&tray.transform(), true);
    gem.DecreaseBlurSize();
    frames(1);
    EXPECT_NEAR(drawn.worldBounds().center().z, made.center().z, 1e-4f);
    EXPECT_TRUE(glowShown(gem)) << "on the tray, with the dimmed glow";
    EXPECT_TRUE(drawn.enabled) << "drawn on the tray";
    EXPECT_FLOAT_EQ(gem.blur->getComponent<SpriteRenderer>()->color.a, 0.1f);
}

TEST_F(GemsTest, AGemBetweenTwoRocksIsDrawnInOneAndMovedIntoTheOtherWhenThatOneBreaks) {
    // Side by side; the right one shallower (face at -0.4 instead of -0.5).
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(1, 0, 0)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    const auto& rocks = EnviormentManager::instance->InstantiatedRocks;
    Rock& left = *rocks[0];
    Rock& right = *rocks[1];
    right.transform().setLocalScale(Vec3(1.0f, 1.0f, 0.8f));
    // Across the joint at x 0.5, more of it in the right rock; its front at -0.5.
    const Vec3 place(0.55f, 0.0f, -0.35f);
    Gem& gem = *gems.InstantiatedGems.front();
    gem.transform().setPosition(place);
    GemWaitingLook& look = gem.gameObject().addComponent<GemWaitingLook>();
    const MeshRenderer& drawn = *gem.gameObject().getComponent<MeshRenderer>();
    frames(2);
    // The blocks' edges are bevelled by a twentieth of a cell: the joint is a groove.
    EXPECT_GE(drawn.worldBounds().min.x, 0.55f) << "in the right rock, clear of the groove";
    EXPECT_LE(drawn.worldBounds().max.x, 1.45f);
    EXPECT_NEAR(drawn.worldBounds().min.z, -0.37f, 1e-4f) << "behind the shallower face";
    EXPECT_FALSE(glowShown(gem));
    EXPECT_FALSE(drawn.enabled) << "wholly inside the right rock";

    right.TakeDamage(right.current_hp);
    frames(2);
    ASSERT_FALSE(gems.IsGemCollectable(gem)) << "the left rock still covers it";
    EXPECT_FALSE(look.drawnFree());
    EXPECT_LE(drawn.worldBounds().max.x, 0.45f) << "nothing of it in the hole";
    EXPECT_NEAR(drawn.worldBounds().min.z, -0.47f, 1e-4f) << "behind the face that is left";
    EXPECT_FALSE(glowShown(gem));
    EXPECT_FALSE(drawn.enabled) << "wholly inside the left rock";
    EXPECT_EQ(gem.transform().position(), place);

    left.TakeDamage(left.current_hp);
    frames(2);
    EXPECT_TRUE(look.drawnFree()) << "freed as the last rock around it breaks";
    EXPECT_NEAR(drawn.worldBounds().center().x, place.x, 1e-4f);
    EXPECT_TRUE(glowShown(gem));
    EXPECT_TRUE(drawn.enabled);
}

TEST_F(GemsTest, AGemThatCannotFitInsideItsRockStaysDrawn) {
    struct Case {
        const char* what;
        Vec3 scale;
    };
    const Case cases[] = {{"wider than the rock's inside", Vec3(4.0f, 1.0f, 1.0f)},
                          {"its back out of the rock's back", Vec3(1.0f, 1.0f, 8.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
        ASSERT_FALSE(gems.InstantiatedGems.empty());
        Gem& gem = *gems.InstantiatedGems.front();
        gem.transform().setLocalScale(c.scale);
        gem.gameObject().addComponent<GemWaitingLook>();
        frames(2);
        EXPECT_FALSE(glowShown(gem)) << "still covered";
        EXPECT_TRUE(gem.gameObject().getComponent<MeshRenderer>()->enabled);
    }
}

}  // namespace
}  // namespace rf::test
