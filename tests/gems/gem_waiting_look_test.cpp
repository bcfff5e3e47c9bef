// A gem's look follows the rules' answer whether it is free: a held gem has no glow and a dimmer
// colour, even in the open beside the rock that holds its edge; a free one glows in its colour
// and turns, bobs toward a full tray, stands at its place whenever the rules are asked, and is
// held again within a physics step of a rock covering it; once picked up the look lets go.
#include <cmath>

#include "gems/gem_waiting_look.h"
#include "gems_fixture.h"
#include "links/gem_links.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace rf::test {
namespace {

class FakeTray : public ComponentImpl<FakeTray, Behaviour>, public IGemTray {
public:
    bool room = true;
    Vec3 place{0.0f};
    bool CanStackGem() const override { return room; }
    Vec3 gemTrayPosition() const override { return place; }
};

bool glowShown(const Gem& gem) {
    const GameObject* glow = gem.blur.get();
    const SpriteRenderer* sprite = glow ? glow->getComponent<SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled;
}

Color drawnColour(const Gem& gem) {
    return gem.gameObject().getComponent<MeshRenderer>()->getColor();
}

void showRocks(bool shown) {
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
        r->gameObject().setActive(shown);
}

TEST_F(GemsTest, AFreedGemTurnsAtItsPlaceAndBobsTowardAFullTrayUntilPickedUp) {
    // Two rocks in one place: of one rock none would be chosen to hold gems.
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    FakeTray& tray = Engine::get().activeScene()->createObject("tray").addComponent<FakeTray>();
    tray.place = Vec3(3.0f, -4.0f, -3.0f);
    Gem& gem = *gems.InstantiatedGems.front();
    GemWaitingLook& look = gem.gameObject().addComponent<GemWaitingLook>();
    const Vec3 rest = gem.transform().position();
    const Quat restRotation = gem.transform().rotation();
    frames(60);
    EXPECT_FALSE(look.drawnFree()) << "still inside its rock";
    EXPECT_EQ(gem.transform().position(), rest);

    showRocks(false);
    frames(1);
    ASSERT_TRUE(look.drawnFree()) << "free as its rocks go";
    float turned = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        EXPECT_EQ(gem.transform().position(), rest) << "room on the tray: no bob";
        turned =
            std::max(turned, 1.0f - std::abs(glm::dot(gem.transform().rotation(), restRotation)));
    }
    EXPECT_GT(turned, 0.01f) << "a turn";
    EXPECT_TRUE(glowShown(gem));

    tray.room = false;
    const Vec3 toTray = glm::normalize(tray.place - rest);
    float farthest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        const Vec3 off = gem.transform().position() - rest;
        EXPECT_NEAR(glm::length(glm::cross(off, toTray)), 0.0f, 1e-4f) << "along the way there";
        EXPECT_GE(glm::dot(off, toTray), -1e-5f);
        farthest = std::max(farthest, glm::dot(off, toTray));
    }
    EXPECT_GT(farthest, 0.1f) << "a bob toward the tray";
    EXPECT_LE(farthest, 0.161f) << "a small one";
    // A physics step puts it at its place before anything asks the rules about it.
    look.fixedUpdate();
    EXPECT_EQ(gem.transform().position(), rest);

    // The rocks shown again: held within one physics step, back at rest.
    showRocks(true);
    frames(1);
    EXPECT_FALSE(look.drawnFree());
    EXPECT_FALSE(glowShown(gem));
    EXPECT_EQ(gem.transform().position(), rest);

    // Freed again and picked up: the tray's parent takes the gem, and the look lets it be.
    showRocks(false);
    frames(1);
    ASSERT_TRUE(look.drawnFree());
    GameObject& carrier = Engine::get().activeScene()->createObject("carrier");
    gem.isCollectable = false;
    gem.transform().setParent(&carrier.transform(), true);
    const Vec3 taken = gem.transform().position();
    frames(10);
    EXPECT_FALSE(look.drawnFree());
    EXPECT_EQ(gem.transform().position(), taken);
}

TEST_F(GemsTest, AGemInTheOpenThatARockStillHoldsIsDrawnHeld) {
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
    ASSERT_GE(gems.InstantiatedGems.size(), 2u);
    // The rules' box about a gem reaches 0.4 each way, its drawing 0.15: beside the rock's edge
    // at x 0.5, nothing drawn of it touches the rock, yet the rock still holds it.
    Gem& beside = *gems.InstantiatedGems[0];
    beside.transform().setPosition(Vec3(0.8f, 0.0f, -0.35f));
    Gem& clear = *gems.InstantiatedGems[1];
    clear.transform().setPosition(Vec3(1.2f, 0.0f, -0.35f));
    GemWaitingLook& held = beside.gameObject().addComponent<GemWaitingLook>();
    GemWaitingLook& free = clear.gameObject().addComponent<GemWaitingLook>();
    const Color own = drawnColour(beside);
    frames(30);
    ASSERT_FALSE(gems.IsGemCollectable(beside));
    ASSERT_TRUE(gems.IsGemCollectable(clear));
    EXPECT_FALSE(held.drawnFree());
    EXPECT_FALSE(glowShown(beside)) << "no free glow";
    EXPECT_TRUE(beside.gameObject().getComponent<MeshRenderer>()->enabled) << "in the open";
    EXPECT_LT(drawnColour(beside).r, own.r * 0.7f) << "dimmer";
    EXPECT_TRUE(free.drawnFree());
    EXPECT_TRUE(glowShown(clear));
    EXPECT_EQ(drawnColour(clear), own);

    // Its rock broken: free, in its own colour.
    EnviormentManager::instance->InstantiatedRocks[0]->gameObject().setActive(false);
    EnviormentManager::instance->InstantiatedRocks[1]->gameObject().setActive(false);
    frames(2);
    EXPECT_TRUE(held.drawnFree());
    EXPECT_TRUE(glowShown(beside));
    EXPECT_EQ(drawnColour(beside), own);
}

}  // namespace
}  // namespace rf::test
