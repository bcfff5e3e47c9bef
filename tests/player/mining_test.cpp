/*
 * Checks what striking the wall does to rocks, effects, gems and the player's money. A test calls
 * build() with the rocks and gems it needs, usually climbs with climbOnto(), and then either waits
 * for the swing or calls HandlePlayerHit() itself, which fixes the moment of the impact. Results
 * are read from the player, the rocks and gems, the recording HUD and the names of effect objects
 * in the scene. The expected numbers rest on the layout's defaults, a hit delay of 0.1 s and a
 * strength of 5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gems/gem.h"
#include "gems/gems_controller.h"
#include "platform/anim/animator.h"
#include "platform/tween/tweens.h"
#include "player/player.h"
#include "player/player_hit_handler.h"
#include "tests/player/player_fixture.h"
#include "tray/tray.h"
#include "wall/rock.h"

namespace rf::test {
namespace {

// On the wall the character hangs at (0, 4) in front of the rocks at z = 0.
constexpr float kRockY = 4.0f;

// The level is built by the tests and not in SetUp(), since each needs its own rocks and gems
// while the scene is being built. Until build() has run, player and the pointers in level are
// null.
class MiningTest : public PlayerTest {
protected:
    // `extra` runs inside buildLevel(), so pointers it stores in a test's locals are set on
    // return.
    void build(std::function<void(Scene&)> extra) {
        level = buildLevel(layout, std::move(extra));
        player = level.player;
        frame();
    }
    // Looks at root objects alone; an effect parented to something else would not be counted.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* o : level.scene->rootObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }
    // Gives the first match among the root objects or null, so callers assert on it before use.
    GameObject* findNamed(const std::string& name) const {
        for (GameObject* o : level.scene->rootObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    LevelLayout layout;
    Level level;
    Player* player = nullptr;
};

TEST_F(MiningTest, TheSwingStartsAfterTheDelayOnlyWhileStandingStillInFront) {
    build([](Scene& s) { addRock(s, Vec3(0.0f, kRockY, 0.0f), 50); });
    climbOnto(level);
    EXPECT_TRUE(player->isWorking);
    EXPECT_FALSE(level.animator->getBool("is_idle"));

    // Moving stops the swing and restarts the wait in full.
    drag({10.0f, 0.0f});
    EXPECT_FALSE(player->isWorking);
    EXPECT_TRUE(level.animator->getBool("is_idle"));
    EXPECT_FLOAT_EQ(player->hitDelay_timer, layout.hitDelay);
    // This step zeroes the stick but still counts as moving, so the wait does not begin here.
    lift();
    frame();  // the first step without a touch: standing still from here on
    // At most four steps of 0.02 s have counted by now, 0.08 s of the 0.1 s delay. The four
    // further down bring it to about 0.16 s, well past it.
    frames(3);
    EXPECT_FALSE(player->isWorking);
    EXPECT_TRUE(level.animator->getBool("is_idle"));
    frames(4);
    EXPECT_TRUE(player->isWorking);
    EXPECT_FALSE(level.animator->getBool("is_idle"));
}

TEST_F(MiningTest, NoSwingWithNothingInFront) {
    // The block spans x 2.5 to 3.5 while the climber hangs at x = 0. The thirty frames below are
    // 0.6 s, six times the delay, so a swing that was merely late would show.
    build([](Scene& s) { addRock(s, Vec3(3.0f, kRockY, 0.0f), 50); });
    climbOnto(level);
    frames(30);
    EXPECT_FALSE(player->isWorking);
    EXPECT_TRUE(player->TargetedRocks.empty());
    EXPECT_TRUE(level.animator->getBool("is_idle"));
}

TEST_F(MiningTest, EachImpactHitsEveryRockInFrontWithTheToolStrength) {
    Rock* left = nullptr;
    Rock* right = nullptr;
    Rock* aside = nullptr;
    build([&](Scene& s) {
        // The blocks are one unit wide: the first covers x -0.5 to 0.5, the second 0.5 to 1.5, and
        // the climber reaches both. The third begins at 2.5, out of reach.
        left = &addRock(s, Vec3(0.0f, kRockY, 0.0f), 50);
        right = &addRock(s, Vec3(1.0f, kRockY, 0.0f), 50);
        aside = &addRock(s, Vec3(3.0f, kRockY, 0.0f), 50);
    });
    climbOnto(level);
    ASSERT_EQ(player->TargetedRocks.size(), 2u);
    // No frame runs between the impacts or before the counts, so no effect has had time to expire:
    // two impacts on two rocks leave four of each.
    level.hitHandler->HandlePlayerHit();
    level.hitHandler->HandlePlayerHit();
    EXPECT_EQ(left->current_hp, 50 - 2 * 5);
    EXPECT_EQ(right->current_hp, 50 - 2 * 5);
    EXPECT_EQ(aside->current_hp, 50);
    EXPECT_EQ(countNamed("smoke"), 4);
    EXPECT_EQ(countNamed("fragments"), 4);
}

TEST_F(MiningTest, AnImpactWhileMovingHitsWhatAFreshCastFinds) {
    Rock* rock = nullptr;
    build([&](Scene& s) { rock = &addRock(s, Vec3(0.0f, kRockY, 0.0f), 50); });
    climbOnto(level);
    // One pixel is 1 / 250 = 0.004 of full deflection, yet it counts as moving, and moving empties
    // the target list. The impact then has to look for rocks itself.
    drag({1.0f, 0.0f});
    ASSERT_TRUE(player->isMoving);
    ASSERT_TRUE(player->TargetedRocks.empty());
    level.hitHandler->HandlePlayerHit();
    EXPECT_EQ(rock->current_hp, 45);
}

TEST_F(MiningTest, WithoutFreeMovementTheRockBeingHitBlocksTheWayIntoIt) {
    // Centred 0.4 above the climber, the block covers y 3.9 to 4.9: he strikes it, and it is also
    // in his way upwards.
    build([](Scene& s) { addRock(s, Vec3(0.0f, kRockY + 0.4f, 0.0f), 500); });
    player->MoveFree = false;
    climbOnto(level);
    ASSERT_TRUE(player->isWorking);
    const float y = player->transform().position().y;
    drag({0.0f, 100.0f});  // up, into the rock above the middle
    frames(10);
    // The drag alone would give 100 / 500 = 0.2. The block takes that away, while isMoving stays
    // true because the finger is still down.
    EXPECT_EQ(player->vInput, 0.0f);
    EXPECT_NEAR(player->transform().position().y, y, 1e-4f);
    EXPECT_TRUE(player->isMoving);
}

TEST_F(MiningTest, EffectsAreGradedByTheHitsTheRockNeeds) {
    struct Case {
        int hp;  // with a strength of 5
        const char* sparkles;
        int fragments;
    };
    // Values on both sides of each limit. In whole hits, 20 and 24 give 4 (easy), 25 and 29 give 5
    // (medium), and 30 gives 6 (hard). The harder the rock, the fewer the fragments.
    const Case cases[] = {{20, "sparkles_easy", 10},  {24, "sparkles_easy", 10},
                          {25, "sparkles_medium", 5}, {29, "sparkles_medium", 5},
                          {30, "sparkles_hard", 2},   {900, "sparkles_hard", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        // Each case needs a fresh scene, or effects of the case before would be counted too.
        // Tearing down first and setting up again keeps the calls paired with the framework's own.
        TearDown();
        SetUp();
        build([&](Scene& s) { addRock(s, Vec3(0.0f, kRockY, 0.0f), c.hp); });
        climbOnto(level);
        level.hitHandler->HandlePlayerHit();
        EXPECT_EQ(countNamed(c.sparkles), 1);
        // The sum rules out a second grade showing along with the right one.
        EXPECT_EQ(countNamed("sparkles_easy") + countNamed("sparkles_medium") +
                      countNamed("sparkles_hard"),
                  1);
        GameObject* burst = findNamed("fragments");
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(firstBurstCount(*burst), c.fragments);
        EXPECT_NEAR(burst->transform().position().y, kRockY, 1e-4f);
        // The dust takes the rock's colour.
        GameObject* smoke = findNamed("smoke");
        ASSERT_NE(smoke, nullptr);
        EXPECT_NEAR(effectStartColor(*smoke).r, 0.8f, 1e-4f);
        EXPECT_NEAR(effectStartColor(*smoke).g, 0.4f, 1e-4f);
    }
}

TEST_F(MiningTest, TheDustAndSparklesShowOnTheStruckFaceNotOnTheClimber) {
    // Twenty hit points take four hits, which selects sparkles_easy, the name looked up below.
    build([](Scene& s) { addRock(s, Vec3(0.0f, kRockY, 0.0f), 20); });
    climbOnto(level);
    level.hitHandler->HandlePlayerHit();
    const Vec3 climber = player->transform().position();
    for (const char* name : {"smoke", "sparkles_easy"}) {
        SCOPED_TRACE(name);
        GameObject* flash = findNamed(name);
        ASSERT_NE(flash, nullptr);
        const Vec3 at = flash->transform().position();
        // Just in front of the rock's face (the unit rock at z = 0 faces the climber at -0.5),
        // within its outline, so the climber between it and the camera is not covered.
        EXPECT_LT(at.z, -0.5f);
        EXPECT_GT(at.z, -0.65f);
        EXPECT_LE(std::abs(at.x), 0.5f);
        EXPECT_LE(std::abs(at.y - kRockY), 0.5f);
        EXPECT_GT(at.z - climber.z, 0.2f);
    }
}

TEST_F(MiningTest, AGemIsPickedUpOnceItsRockIsBroken) {
    Gem* gem = nullptr;
    build([&](Scene& s) {
        addRock(s, Vec3(0.0f, kRockY, 0.0f), 5);
        // Shares its centre with the rock, so the block covers it until it breaks.
        gem = &addGem(s, Vec3(0.0f, kRockY, 0.0f));
    });
    climbOnto(level);
    // Far too slow to finish within this test's few frames, so an inactive drift means that it was
    // killed.
    const Tween drift = tween::moveX(gem->transform(), 0.3f, 100.0f);
    frames(3);
    // Still covered: neither picked up nor stopped.
    EXPECT_TRUE(player->CollectedGems.empty());
    EXPECT_TRUE(gem->isCollectable);
    EXPECT_TRUE(drift.isActive());

    level.hitHandler->HandlePlayerHit();  // 5 hit points, a strength of 5
    frames(2);
    ASSERT_EQ(player->CollectedGems.size(), 1u);
    EXPECT_EQ(player->CollectedGems[0].get(), gem);
    EXPECT_FALSE(gem->isCollectable);
    EXPECT_EQ(player->collectedMnyCount, gem->GetPrice());
    EXPECT_FLOAT_EQ(level.tray->collected_gem_count, 1.0f);
    // With the box gone, no later cast can find the gem and count it twice.
    EXPECT_FALSE(hasBoxCollider(gem->gameObject()));
    EXPECT_FALSE(drift.isActive());
    EXPECT_EQ(gem->transform().parent(), level.tray->center.get());
}

TEST_F(MiningTest, AFullTrayLeavesGemsInPlaceButStopsThem) {
    Gem* gem = nullptr;
    build([&](Scene& s) { gem = &addGem(s, Vec3(0.5f, kRockY + 1.0f, -0.2f)); });
    // Zero capacity makes even an empty tray full, and it has to be set before the climb brings
    // the gem into reach.
    level.tray->Capacity = 0.0f;
    climbOnto(level);
    const Vec3 at = gem->transform().position();
    // Started after the climb, when the gem was already in reach, so stopping cannot be limited to
    // the first contact.
    const Tween drift = tween::moveX(gem->transform(), at.x + 5.0f, 100.0f);
    frames(5);
    EXPECT_FALSE(drift.isActive());
    EXPECT_TRUE(player->CollectedGems.empty());
    EXPECT_TRUE(gem->isCollectable);
    EXPECT_TRUE(hasBoxCollider(gem->gameObject()));
    EXPECT_NEAR(gem->transform().position().x, at.x, 1e-4f);
}

TEST_F(MiningTest, ProgressAndTheNextLevelButtonPastEightyPercent) {
    build({});
    struct Case {
        int total, collected;
        float fraction;
        bool button;
    };
    // Exactly 80 of 100 is not enough. 801 of 1000 is, so the share is not cut to whole percents
    // first. A total of zero is not divided by: no money reads as 0, some money as 1.
    const Case cases[] = {{100, 0, 0.0f, false},     {100, 80, 0.8f, false}, {100, 81, 0.81f, true},
                          {1000, 801, 0.801f, true}, {0, 0, 0.0f, false},    {0, 10, 1.0f, true}};
    for (const Case& c : cases) {
        // The HUD adds up activations, so each case has to start from zero.
        level.hud->buttonShown = 0;
        player->SetAllGemMoney(c.total);
        player->LoadCollectedMoney(c.collected);
        ASSERT_FALSE(level.hud->progress.empty());
        EXPECT_NEAR(level.hud->progress.back(), c.fraction, 1e-6f) << c.total << " " << c.collected;
        EXPECT_EQ(level.hud->buttonShown, c.button ? 1 : 0) << c.total << " " << c.collected;
    }
}

TEST_F(MiningTest, PickingUpTheLastGemsPassesTheLevel) {
    Gem* gem = nullptr;
    build([&](Scene& s) { gem = &addGem(s, Vec3(0.5f, kRockY + 1.0f, -0.2f)); });
    // Comes before the climb because the gem is picked up during it; its price over an equal total
    // gives 1.
    player->SetAllGemMoney(gem->GetPrice());
    climbOnto(level);
    ASSERT_EQ(player->CollectedGems.size(), 1u);
    EXPECT_FLOAT_EQ(level.hud->progress.back(), 1.0f);
    EXPECT_EQ(level.hud->buttonShown, 1);
}

TEST_F(MiningTest, TheDescentSortsTheLoadSoTheShopTakesTheDearestFirst) {
    std::vector<Gem*> gems;
    const GemType kinds[] = {GemType(5), GemType(1), GemType(9), GemType(1)};
    build([&](Scene& s) {
        for (GemType k : kinds) {
            // Far from the wall, so the climb collects none of them and the load is exactly what
            // is pushed below.
            Gem& g = addGem(s, Vec3(-20.0f, 0.0f, -20.0f));
            g.type = k;
            gems.push_back(&g);
        }
    });
    EXPECT_EQ(player->GetGem(), nullptr);
    for (Gem* g : gems) {
        g->transform().setParent(&level.tray->transform());
        player->CollectedGems.push_back(g);
    }
    climbOnto(level);
    // The sort has to happen within this call, as no frame runs before the gems are taken.
    player->EnableMovementOnGround();
    ASSERT_LT(gems[1]->GetPrice(), gems[0]->GetPrice());
    ASSERT_LT(gems[0]->GetPrice(), gems[2]->GetPrice());
    // A load of 5, 1, 9, 1 comes out as 9, 5, 1, 1. Of the two equal gems the later one leaves
    // first, as when a stable ascending sort is emptied from its end.
    const std::vector<Gem*> expected = {gems[2], gems[0], gems[3], gems[1]};
    for (Gem* want : expected) {
        Gem* got = player->GetGem();
        EXPECT_EQ(got, want);
        if (got) {
            // Taking a gem also detaches it from the tray it was parented to above.
            EXPECT_EQ(got->transform().parent(), nullptr);
        }
    }
    EXPECT_EQ(player->GetGem(), nullptr);
}

}  // namespace
}  // namespace rf::test
