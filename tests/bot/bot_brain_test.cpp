#include "bot/bot_brain.h"

#include <gtest/gtest.h>

namespace rf::bot {
namespace {

using Kind = Intent::Kind;

ZoneView zone(Vec3 center, Vec3 size) {
    ZoneView z;
    z.present = true;
    z.min = center - size * 0.5f;
    z.max = center + size * 0.5f;
    return z;
}

// A level like the shipped ones: the shop on the left, the jump zone along the whole foot of the
// wall, the tent on the right, the stall and the tent beyond the ground's sides with their zones
// reaching onto it, in front of the jump zone; the wall's face near z = 0 with the ground in
// front.
BotView level() {
    BotView v;
    v.inLevel = true;
    v.levelId = 1;
    v.time = 10.0;
    v.position = Vec3(0, 1, -6);
    v.wallClampX = Vec2(-3.5f, 3.5f);
    v.wallClampY = Vec2(1.2f, 13.5f);
    v.groundClampX = Vec2(-5.9f, 5.4f);
    v.groundClampZ = Vec2(-12, -3);
    v.castOffset = Vec2(0, -0.3f);
    v.toolPrice = 300;
    v.trayPrice = 500;
    v.shop = zone({-7.8f, 1.5f, -8.5f}, {4.4f, 3, 8.2f});
    v.jumpZone = zone({0, 0.75f, -3.17f}, {8, 1.5f, 0.5f});
    v.tent = zone({7.65f, 1, -8.5f}, {5.1f, 2, 8.2f});
    return v;
}

BotView onWall(Vec2 at) {
    BotView v = level();
    v.onGround = false;
    v.position = Vec3(at.x, at.y, -1.5f);
    return v;
}

// A gem in the middle of a block of one cell, or loose when it needs no swings.
GemTarget gem(std::uint64_t id, Vec2 at, int price, int swings) {
    GemTarget g{id, at, price, swings, {}};
    if (swings > 0) g.cover.push_back({at - Vec2(0.5f), at + Vec2(0.5f), swings});
    return g;
}

ButtonView button(Vec2 at) {
    return {true, true, at};
}

TEST(BotBrain, LiftsTheFingerWhenItHasNoSay) {
    struct Case {
        const char* name;
        BotView view;
        Phase phase;
    };
    BotView loading;
    BotView jumping = level();
    jumping.controllable = false;
    BotView descending = onWall({0, 2});
    descending.movingDown = true;
    BotView leaving = level();
    leaving.levelChangeStarted = true;
    leaving.nextLevelButton = button({400, 300});
    const Case cases[] = {
        {"loading scene", loading, Phase::Waiting},
        {"jump onto the wall", jumping, Phase::Waiting},
        {"climbing down", descending, Phase::Waiting},
        {"next level under way", leaving, Phase::Leaving},
    };
    for (const Case& c : cases) {
        BotBrain brain;
        const Intent i = brain.decide(c.view);
        EXPECT_EQ(i.kind, Kind::Lift) << c.name;
        EXPECT_EQ(brain.phase(), c.phase) << c.name;
    }
}

TEST(BotBrain, TapsTheNextLevelButtonOnceItStandsStill) {
    BotBrain brain;
    BotView v = onWall({0, 5});
    v.gems = {gem(1, {0, 5}, 100, 3)};
    v.nextLevelButton = button({450, 120});
    v.nextLevelButton.screen.x = 500;  // still sliding in
    EXPECT_NE(brain.decide(v).kind, Kind::Tap);
    v.time += 0.016;
    v.nextLevelButton.screen.x = 450;
    EXPECT_NE(brain.decide(v).kind, Kind::Tap);
    v.time += 0.016;
    const Intent i = brain.decide(v);
    ASSERT_EQ(i.kind, Kind::Tap);
    EXPECT_EQ(i.tapAt, Vec2(450, 120));
    EXPECT_EQ(brain.phase(), Phase::Leaving);
    // A button under something else is never tapped.
    BotBrain other;
    v.nextLevelButton.tappable = false;
    for (int f = 0; f < 3; ++f, v.time += 0.016) EXPECT_NE(other.decide(v).kind, Kind::Tap);
}

TEST(BotBrain, OnTheGroundSellsThenBuysThenGoesToTheWall) {
    struct Case {
        const char* name;
        int carried;
        bool shopBusy;
        int money;
        Vec3 at;
        Phase phase;
        Kind kind;
        Vec2 stickSign;  // the sign each axis of the stick must have (0: either)
    };
    const Case cases[] = {
        {"carrying: to the shop on the left",
         3,
         false,
         0,
         {0, 1, -6},
         Phase::ToShop,
         Kind::Steer,
         {-1, 0}},
        {"in the shop at the ground's left side: stand still while it sells",
         3,
         false,
         0,
         {-5.9f, 1, -6},
         Phase::Selling,
         Kind::Lift,
         {0, 0}},
        {"sold, coins still flying: wait",
         0,
         true,
         0,
         {-5.9f, 1, -6},
         Phase::Selling,
         Kind::Lift,
         {0, 0}},
        {"short of the shop: on towards it",
         3,
         false,
         0,
         {-5.0f, 1, -6},
         Phase::ToShop,
         Kind::Steer,
         {-1, -1}},
        {"money for the tool: to the tent on the right",
         0,
         false,
         300,
         {-5.9f, 1, -6},
         Phase::ToTent,
         Kind::Steer,
         {1, 0}},
        {"at the tent's side, money for the tool: buying",
         0,
         false,
         300,
         {5.4f, 1, -6},
         Phase::Buying,
         Kind::Lift,
         {0, 0}},
        {"no money: towards the jump zone",
         0,
         false,
         299,
         {-5.9f, 1, -9},
         Phase::ToWall,
         Kind::Steer,
         {1, 1}},
    };
    for (const Case& c : cases) {
        BotBrain brain;
        BotView v = level();
        v.carriedGems = c.carried;
        v.carriedValue = 100 * c.carried;
        v.shopBusy = c.shopBusy;
        v.money = c.money;
        v.position = c.at;
        const Intent i = brain.decide(v);
        EXPECT_EQ(brain.phase(), c.phase) << c.name;
        EXPECT_EQ(i.kind, c.kind) << c.name;
        if (c.stickSign.x != 0) {
            EXPECT_GT(i.stick.x * c.stickSign.x, 0) << c.name;
        }
        if (c.stickSign.y != 0) {
            EXPECT_GT(i.stick.y * c.stickSign.y, 0) << c.name;
        }
        EXPECT_LE(std::max(std::abs(i.stick.x), std::abs(i.stick.y)), 1.0f) << c.name;
    }
}

TEST(BotBrain, WalksRoundTheJumpZoneOnTheWayToTheShop) {
    // Straight from the right of the jump zone to the shop would cross it and send the miner
    // up the wall with its load: it first steps back from the wall.
    BotBrain brain;
    BotView v = level();
    v.position = Vec3(3.5f, 1, -3.6f);
    v.carriedGems = 2;
    const Intent i = brain.decide(v);
    ASSERT_EQ(i.kind, Kind::Steer);
    EXPECT_LT(i.stick.y, 0.0f);
    EXPECT_NEAR(i.stick.x, 0.0f, 1e-6f);
    // Once clear of it, straight to the shop.
    v.position = Vec3(3.5f, 1, -8.5f);
    const Intent j = brain.decide(v);
    EXPECT_LT(j.stick.x, 0.0f);
    EXPECT_NEAR(j.stick.y, 0.0f, 1e-6f);
}

TEST(BotBrain, BuysTheToolAtTheTentWhenItsButtonIsSteady) {
    BotBrain brain;
    BotView v = level();
    v.money = 800;
    v.position = v.tent.center();
    v.upgradePanelOpen = true;
    v.toolButton = button({200, 400});
    v.trayButton = button({340, 400});
    EXPECT_EQ(brain.decide(v).kind, Kind::Lift);
    EXPECT_EQ(brain.phase(), Phase::Buying);
    EXPECT_EQ(brain.wantedUpgrade(), Upgrade::Tool);
    v.time += 0.016;
    const Intent i = brain.decide(v);
    ASSERT_EQ(i.kind, Kind::Tap);
    EXPECT_EQ(i.tapAt, Vec2(200, 400));
    // The next tap waits for the purchase to show.
    v.time += 0.016;
    EXPECT_EQ(brain.decide(v).kind, Kind::Lift);
}

TEST(BotBrain, GivesUpBuyingWhenThePanelNeverComes) {
    BotBrain brain;
    BotView v = level();
    v.money = 800;
    v.position = v.tent.center();
    for (double t = 0; t <= BotBrain::kBuyingPatience + 0.1; t += 0.1) {
        v.time = 10.0 + t;
        brain.decide(v);
    }
    v.time += 0.1;
    brain.decide(v);
    EXPECT_EQ(brain.phase(), Phase::ToWall);
}

TEST(BotBrain, ChoosesTheUpgrade) {
    struct Case {
        const char* name;
        int money, toolPrice;
        bool toolMax, trayMax, trayWasFull;
        Upgrade expected;
    };
    // The tray's next level costs 500 throughout.
    const Case cases[] = {
        {"too poor for either", 299, 300, false, false, true, Upgrade::None},
        {"the tool first", 300, 300, false, false, false, Upgrade::Tool},
        {"the tool even with a tray that filled up", 800, 300, false, false, true, Upgrade::Tool},
        {"a tray that never filled is not worth it", 900, 1000, false, false, false, Upgrade::None},
        {"a full tray, cheap against the next tool", 500, 1000, false, false, true, Upgrade::Tray},
        {"a full tray, but dear against the next tool", 600, 800, false, false, true,
         Upgrade::None},
        {"tool at its last level", 500, 300, true, false, false, Upgrade::Tray},
        {"both at their last level", 99999, 300, true, true, true, Upgrade::None},
    };
    for (const Case& c : cases) {
        BotView v = level();
        v.money = c.money;
        v.toolPrice = c.toolPrice;
        v.toolMax = c.toolMax;
        v.trayMax = c.trayMax;
        EXPECT_EQ(BotBrain::chooseUpgrade(v, c.trayWasFull), c.expected) << c.name;
    }
}

TEST(BotBrain, ClimbsToTheGemThatPaysBestAndStandsStillInFrontOfIt) {
    BotBrain brain;
    BotView v = onWall({0, 2});
    // A dear gem behind a hard block, a cheap one close and soft, a middling one far up.
    v.gems = {gem(1, {1, 3}, 500, 400), gem(2, {-1, 2.5f}, 50, 5), gem(3, {2, 12}, 60, 10)};
    const Intent i = brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(2));
    EXPECT_EQ(brain.phase(), Phase::Climbing);
    ASSERT_EQ(i.kind, Kind::Steer);
    // The stand point puts the rock cast (0.3 below the miner) on the gem: (-1, 2.8).
    EXPECT_LT(i.stick.x, 0.0f);
    EXPECT_GT(i.stick.y, 0.0f);
    EXPECT_EQ(BotBrain::standPoint(v, v.gems[1]), Vec2(-1, 2.8f));
    v.position = Vec3(-1.05f, 2.85f, -1.5f);
    EXPECT_EQ(brain.decide(v).kind, Kind::Lift);
    EXPECT_EQ(brain.phase(), Phase::Mining);
}

TEST(BotBrain, StandPointsStayInsideTheWallClamps) {
    BotView v = onWall({0, 2});
    EXPECT_EQ(BotBrain::standPoint(v, gem(1, {-5, 0.5f}, 10, 1)), Vec2(-3.5f, 1.2f));
    EXPECT_EQ(BotBrain::standPoint(v, gem(1, {4, 20}, 10, 1)), Vec2(3.5f, 13.5f));
}

TEST(BotBrain, GivesUpATargetThatMakesNoProgress) {
    BotBrain brain;
    BotView v = onWall({0, 2.3f});
    v.gems = {gem(1, {0, 2}, 100, 4), gem(2, {3, 9}, 100, 8)};
    brain.decide(v);
    ASSERT_EQ(brain.target(), std::optional<std::uint64_t>(1));
    // Swings land: progress keeps the target.
    v.time += BotBrain::kStuckSeconds * 0.75;
    v.gems[0].swingsNeeded = 3;
    brain.decide(v);
    v.time += BotBrain::kStuckSeconds * 0.75;
    brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(1));
    // No swing lands any more.
    v.time += BotBrain::kStuckSeconds * 0.5;
    brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(2));
    // With nothing else left, the given-up gem is tried again.
    v.gems = {v.gems[0]};
    brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(1));
}

TEST(BotBrain, ClimbsDown) {
    struct Case {
        const char* name;
        bool trayHasRoom;
        int money, carried, swings;
        bool toolMax;
        bool descends;
    };
    const Case cases[] = {
        {"tray full", false, 0, 15, 1, false, true},
        {"nothing left to mine", true, 0, 2, -1, false, true},
        {"a hard gem and the tool in reach with the load", true, 100, 2, 12, false, true},
        {"a hard gem, tool in reach, money in the bank", true, 300, 0, 40, false, true},
        {"a hard gem, but the load does not pay the tool", true, 0, 1, 40, false, false},
        {"an easy gem: mine it first", true, 300, 2, 11, false, false},
        {"the tool is at its last level", true, 9000, 2, 400, true, false},
    };
    for (const Case& c : cases) {
        BotBrain brain;
        BotView v = onWall({0, 4});
        v.trayHasRoom = c.trayHasRoom;
        v.money = c.money;
        v.carriedGems = c.carried;
        v.carriedValue = 100 * c.carried;
        v.toolMax = c.toolMax;
        if (c.swings >= 0) v.gems = {gem(7, {1, 6}, 100, c.swings)};
        const Intent i = brain.decide(v);
        EXPECT_EQ(brain.phase() == Phase::Descending, c.descends) << c.name;
        if (c.descends) {
            ASSERT_EQ(i.kind, Kind::Steer) << c.name;
            EXPECT_EQ(i.stick.y, -1.0f) << c.name;
        }
    }
}

TEST(BotBrain, ClimbsStraightDownAnywhereAlongTheWall) {
    // The climb down lands clear of the jump zone anywhere along the wall (the level data are
    // checked for it): no step aside first.
    BotBrain brain;
    for (const float x : {-3.5f, -1.0f, 0.0f, 2.0f, 3.5f}) {
        BotView v = onWall({x, 5});
        v.trayHasRoom = false;
        EXPECT_EQ(brain.decide(v).stick, Vec2(0, -1)) << x;
        v.position.y = 1.6f;
        EXPECT_EQ(brain.decide(v).stick, Vec2(0, -1)) << x;
    }
}

TEST(BotBrain, SweepsSidewaysWhenTheFootOfTheWallLeadsNowhere) {
    // Hanging off the face at the lowest point without the walking zone taking it down: the
    // miner sweeps from side to side, so rock in front can press it back against the wall.
    BotBrain brain;
    BotView v = onWall({1, 1.2f});
    v.trayHasRoom = false;
    EXPECT_EQ(brain.decide(v).stick, Vec2(0, -1));
    v.time += BotBrain::kFootPatience + 0.1;
    EXPECT_EQ(brain.decide(v).stick, Vec2(1, -1));
    v.position.x = 3.5f;
    EXPECT_EQ(brain.decide(v).stick, Vec2(-1, -1));
    v.position.x = 0;
    EXPECT_EQ(brain.decide(v).stick, Vec2(-1, -1));
    v.position.x = -3.5f;
    EXPECT_EQ(brain.decide(v).stick, Vec2(1, -1));
}

TEST(BotBrain, SkipsGemsItsSwingCannotReach) {
    // Standing any lower would drop the miner into the walking zone; a gem in a block that lies
    // below the swing's reach from there is left alone.
    BotBrain brain;
    BotView v = onWall({0, 3});
    v.lowestSafeY = 2.0f;
    v.hitHalfSize = Vec2(0.6f, 0.6f);
    const GemTarget low = gem(1, {0, 0.5f}, 1000, 2);
    const GemTarget higher = gem(2, {2, 1.5f}, 10, 2);
    EXPECT_FALSE(BotBrain::reachable(v, low));
    EXPECT_TRUE(BotBrain::reachable(v, higher));
    GemTarget loose = low;
    loose.swingsNeeded = 0;
    loose.cover.clear();
    EXPECT_TRUE(BotBrain::reachable(v, loose));
    v.gems = {low, higher};
    brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(2));
    EXPECT_EQ(BotBrain::standPoint(v, higher).y, 2.0f);
}

TEST(BotBrain, PrefersAStandPointThatFreesSeveralGemsAtOnce) {
    // Every impact hits each block in front: between two neighbouring blocks both gems come
    // free in the time of one, which beats a single dearer gem elsewhere.
    BotBrain brain;
    BotView v = onWall({-1.5f, 5.3f});
    v.hitHalfSize = Vec2(0.6f, 0.6f);
    v.gems = {gem(1, {-3, 5}, 150, 10), gem(2, {0, 5}, 100, 10), gem(3, {1, 5}, 100, 10),
              gem(4, {0, 8}, 100, 11)};
    EXPECT_EQ(BotBrain::payoff(v, {0, 5.3f}, 10), 200);
    EXPECT_EQ(BotBrain::payoff(v, {0, 5.3f}, 9), 0);
    EXPECT_EQ(BotBrain::payoff(v, {-3, 5.3f}, 10), 150);
    brain.decide(v);
    ASSERT_TRUE(brain.target());
    EXPECT_TRUE(*brain.target() == 2 || *brain.target() == 3);
}

TEST(BotBrain, ANewLevelForgetsTheOldTargets) {
    BotBrain brain;
    BotView v = onWall({0, 2.3f});
    v.gems = {gem(1, {0, 2}, 100, 4)};
    brain.decide(v);
    v.time += BotBrain::kStuckSeconds + 1;
    v.gems.push_back(gem(2, {3, 3}, 10, 50));
    brain.decide(v);
    ASSERT_EQ(brain.target(), std::optional<std::uint64_t>(2));
    v.levelId = 2;
    brain.decide(v);
    EXPECT_EQ(brain.target(), std::optional<std::uint64_t>(1));
}

TEST(BotBrain, SameViewsSameDecisions) {
    auto run = [] {
        BotBrain brain;
        std::vector<Intent> out;
        BotView v = onWall({0, 2});
        v.gems = {gem(1, {1, 3}, 100, 4), gem(2, {-1, 3}, 100, 4)};
        for (int f = 0; f < 20; ++f, v.time += 0.016) {
            out.push_back(brain.decide(v));
            v.position.x += out.back().stick.x * 0.3f;
            v.position.y += out.back().stick.y * 0.3f;
        }
        return out;
    };
    const auto a = run(), b = run();
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].kind, b[k].kind);
        EXPECT_EQ(a[k].stick, b[k].stick);
    }
}

}  // namespace
}  // namespace rf::bot
