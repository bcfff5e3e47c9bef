/*
 * Checks the behaviour of single tweens by stepping the engine by fixed amounts and comparing the
 * written values with ones worked out by hand. Plain values go through getter and setter
 * callbacks, transforms through their own position, rotation and scale, but both follow the same
 * path: wait out the delay, read the start, write a value per update, then complete once. Further
 * cases cover loops, kills, reused handles and callbacks that change the engine while it is
 * updating.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "platform/core/transform.h"
#include "tests/platform/tween/tween_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A float field with a getter and a setter, as game code would tween it.
struct Field {
    float value = 0;
    // Counts setter calls, which tells a tween that has not written from one that wrote the value
    // already there.
    int writes = 0;
    // Getter and setter point back at this object, so a Field must neither move nor die while a
    // tween uses it.
    std::function<float()> getter() {
        return [this] { return value; };
    }
    std::function<void(float)> setter() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCompletionComesOnceAtTheEnd) {
    Field f;
    int completions = 0;
    tween::value(f.getter(), f.setter(), 10.0f, 1.0f).onComplete([&] { ++completions; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        step(0.25f);
        seen.push_back(f.value);
        EXPECT_EQ(completions, i == 3 ? 1 : 0) << "step " << i;
    }
    // OutQuad is 1 - (1 - t)^2, so a quarter of the way to 10 is 10 * (1 - 0.5625) = 4.375.
    EXPECT_THAT(seen, Pointwise(FloatNear(1e-5f), std::vector<float>{4.375f, 7.5f, 9.375f, 10}));
    // Another full second checks that an ended tween neither completes again nor writes something
    // else.
    step(0.25f, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.value, 10.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    // Its length also sets how many steps the test runs, so the last entry must fall on the end of
    // the last loop.
    std::vector<float> everyQuarterSecond;  // one duration is 1 s
    float end;
};

// Where a Restart loop ends and another follows, the sample at 1 s is the new loop's 0, not the
// old loop's 1. Yoyo shows 1 there, since both loops meet at that value.
const LoopCase kLoopCases[] = {
    {"yoyo 2 runs forward then back",
     2,
     LoopType::Yoyo,
     Ease::Linear,
     {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
     0},
    {"yoyo 3 ends forward",
     3,
     LoopType::Yoyo,
     Ease::Linear,
     {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1},
     1},
    // The way back plays the curve backwards in time: fast near the end, slow near the start.
    {"yoyo 2 eased",
     2,
     LoopType::Yoyo,
     Ease::OutQuad,
     {0.4375f, 0.75f, 0.9375f, 1, 0.9375f, 0.75f, 0.4375f, 0},
     0},
    {"restart 2 jumps back",
     2,
     LoopType::Restart,
     Ease::Linear,
     {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1},
     1},
    {"0 loops count as 1", 0, LoopType::Yoyo, Ease::Linear, {0.25f, 0.5f, 0.75f, 1}, 1},
};

TEST_F(TweenTest, LoopsRunTheirCountAndEndWhereTheLastLoopEnds) {
    for (const LoopCase& c : kLoopCases) {
        Field f;
        bool completed = false;
        Tween t = tween::value(f.getter(), f.setter(), 1.0f, 1.0f)
                      .setEase(c.ease)
                      .setLoops(c.loops, c.type)
                      .onComplete([&] { completed = true; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.everyQuarterSecond.size(); ++i) {
            // Checked before each step, so completing even one step early fails.
            EXPECT_FALSE(completed) << c.name << " before step " << i;
            step(0.25f);
            seen.push_back(f.value);
        }
        EXPECT_THAT(seen, Pointwise(FloatNear(1e-5f), c.everyQuarterSecond)) << c.name;
        EXPECT_TRUE(completed) << c.name;
        EXPECT_FALSE(t.isActive()) << c.name;
        EXPECT_EQ(f.value, c.end) << c.name;
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    Field f;
    bool completed = false;
    Tween t = tween::value(f.getter(), f.setter(), 2.0f, 0.5f)
                  .setEase(Ease::Linear)
                  .setLoops(-1, LoopType::Yoyo)
                  .onComplete([&] { completed = true; });
    // 0.125 is exact in binary, so 801 steps add up without drift. 100 s hold 200 loops of 0.5 s,
    // and the eighth left over is a quarter of loop 200: 2 * 0.25 = 0.5.
    step(0.125f, 801);  // 100 s and one eighth: an even loop, a quarter of the way forward
    EXPECT_NEAR(f.value, 0.5f, 1e-4f);
    step(0.5f);  // the odd loop after it, a quarter of the way back
    EXPECT_NEAR(f.value, 1.5f, 1e-4f);
    EXPECT_TRUE(t.isActive());
    t.kill();
    step(0.125f);
    EXPECT_NEAR(f.value, 1.5f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
    Field f;
    tween::value(f.getter(), f.setter(), 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    step(0.25f);
    EXPECT_EQ(f.writes, 0);
    f.value = 6;  // changed by other code during the delay
    step(0.25f);  // the delay is over; nothing of the tween has played yet
    EXPECT_FLOAT_EQ(f.value, 6);
    step(0.5f);
    // Half way from 6 to 10. Had the start been read on creation, the value would be half way from
    // 0 to 10, which is 5.
    EXPECT_FLOAT_EQ(f.value, 8);
}

// The three tweens run side by side so that a plain kill, a completing kill and a completing kill
// of a Yoyo can be compared at the same moment.
TEST_F(TweenTest, KillStopsWithoutCompletingAndKillCompleteJumpsToTheEnd) {
    Field stopped, completedField, yoyo;
    int stoppedCalls = 0, completedCalls = 0, yoyoCalls = 0;
    Tween a = tween::value(stopped.getter(), stopped.setter(), 10.0f, 1.0f).onComplete([&] {
        ++stoppedCalls;
    });
    Tween b =
        tween::value(completedField.getter(), completedField.setter(), 10.0f, 1.0f).onComplete([&] {
            ++completedCalls;
        });
    Tween c = tween::value(yoyo.getter(), yoyo.setter(), 10.0f, 1.0f)
                  .setLoops(2, LoopType::Yoyo)
                  .onComplete([&] { ++yoyoCalls; });
    step(0.5f);
    const float stoppedAt = stopped.value;
    a.kill();
    b.kill(true);
    c.kill(true);
    EXPECT_EQ(completedField.value, 10.0f);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(yoyo.value, 0.0f);  // two Yoyo loops end back at the start
    EXPECT_EQ(yoyoCalls, 1);
    // Two more seconds show that neither kind of kill leaves anything running.
    step(0.5f, 4);
    EXPECT_EQ(stopped.value, stoppedAt);
    EXPECT_EQ(stoppedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    b.kill(true);  // on an ended tween: nothing
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(TweenTest, KillCompleteBeforeTheDelayEndsStillReachesTheEnd) {
    Transform& t = object();
    t.setPosition(Vec3(1, 2, 3));
    // At 0.5 s the move is still waiting and has not begun, so completing it has to skip the delay
    // and still touch nothing but x.
    Tween tw = tween::moveX(t, 5.0f, 1.0f).setDelay(2.0f);
    step(0.5f);
    tw.kill(true);
    EXPECT_EQ(t.position(), Vec3(5, 2, 3));
}

TEST_F(TweenTest, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
    Field first, second;
    Tween old = tween::value(first.getter(), first.setter(), 1.0f, 0.1f);
    step(0.25f);  // ends and frees its slot
    EXPECT_FALSE(old.isActive());
    Tween fresh = tween::value(second.getter(), second.setter(), 1.0f, 1.0f);
    // The precondition of this test: unless the slot is really reused, the calls below would prove
    // nothing.
    EXPECT_EQ(fresh.id().slot, old.id().slot);
    old.kill();
    // Setters on a stale handle do nothing but can still be chained. If they got through, the new
    // tween would be delayed past the step below.
    old.setLoops(-1).setDelay(5).onComplete([] { FAIL() << "reached through a stale handle"; });
    EXPECT_TRUE(fresh.isActive());
    step(1.0f);
    EXPECT_EQ(second.value, 1.0f);
    // A handle that was never given a tween counts as ended too.
    EXPECT_FALSE(Tween().isActive());
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstUpdate) {
    Field f;
    int calls = 0;
    // Endless loops of no length would never use up any time, so the duration of 0 must win over
    // the loop count. The write still waits for an update.
    tween::value(f.getter(), f.setter(), 4.0f, 0.0f).setLoops(-1).onComplete([&] { ++calls; });
    EXPECT_EQ(f.writes, 0);
    step(1.0f / 60);
    EXPECT_EQ(f.value, 4.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, IntColorAndFadeValues) {
    int coins = 0;
    tween::value<int>([&] { return coins; }, [&](int v) { coins = v; }, 10, 1.0f)
        .setEase(Ease::Linear);
    Color tint = Color(0, 0, 0, 1);
    tween::color([&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .setEase(Ease::Linear);
    Color sprite = Color(0.2f, 0.4f, 0.6f, 1);
    tween::fade([&] { return sprite; }, [&](Color c) { sprite = c; }, 0.1f, 1.0f)
        .setEase(Ease::Linear);
    // 0.26 is chosen to tell rounding from truncation: 2.6 becomes 3, where cutting off would give
    // 2.
    step(0.26f);
    EXPECT_EQ(coins, 3);  // 2.6 rounds to the nearest whole number
    EXPECT_NEAR(tint.r, 0.26f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.13f, 1e-5f);
    EXPECT_NEAR(tint.a, 1 - 0.26f, 1e-5f);
    // Another effect recolours the sprite while it fades: the fade keeps that colour.
    sprite.r = 0.9f;
    // This runs to 1.26 s, past the end, and the final values must be the exact targets rather
    // than values beyond them.
    step(1.0f);
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(tint, Color(1, 0.5f, 0, 0));
    // The fade writes only alpha onto the colour it reads at each step, so the red set in the
    // middle survives.
    EXPECT_EQ(sprite, Color(0.9f, 0.4f, 0.6f, 0.1f));
}

TEST_F(TweenTest, Vec3ValueAndOnUpdateAfterEveryWrite) {
    Vec3 offset(0, 5, -10);
    std::vector<float> seenInUpdate;
    tween::value<Vec3>([&] { return offset; }, [&](Vec3 v) { offset = v; }, Vec3(2, 5, -6), 1.0f)
        .setEase(Ease::Linear)
        .onUpdate([&] { seenInUpdate.push_back(offset.x); });
    step(0.5f, 2);
    // Each entry is the x already written in that step; a callback run before the write would
    // record 0 and 1.
    EXPECT_THAT(seenInUpdate, ElementsAreArray({1.0f, 2.0f}));
    EXPECT_EQ(offset, Vec3(2, 5, -6));
}

TEST_F(TweenTest, AFromToValueFeedsEachStepToItsCallbackAndAYoyoReturnsToTheStart) {
    // A block's flash: brightness 0.7 up by 0.05 and back, applied to a colour each step.
    std::vector<float> applied;
    bool completed = false;
    // This form takes its start as an argument and needs no getter, so there is no stored value to
    // read back.
    tween::value(0.7f, 0.75f, 0.08f, [&](float v) { applied.push_back(v); })
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { completed = true; });
    step(0.04f);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NEAR(applied[0], 0.7f + 0.05f * 0.75f, 1e-6f);  // OutQuad half way
    step(0.04f, 3);
    EXPECT_TRUE(completed);
    // Four steps of half a duration give one call each: 0.7375, 0.75, 0.7375 and 0.7. The last
    // must be exactly the start value.
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_FLOAT_EQ(applied[1], 0.75f);
    EXPECT_EQ(applied[3], 0.7f);
    for (float v : applied) EXPECT_LE(v, 0.75f + 1e-6f);
}

// Both tweens and the loop below change the same position in turn. A tween that wrote the whole
// vector from its own start would undo the sideways steps.
TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToOtherCode) {
    Transform& parent = object("parent");
    parent.setPosition(Vec3(0, 10, 0));
    Transform& t = object("child", &parent);
    t.setLocalPosition(Vec3(0, 0, 0));
    tween::moveY(t, 15.0f, 1.0f).setEase(Ease::Linear);  // world y
    tween::moveLocalZ(t, 4.0f, 1.0f).setEase(Ease::Linear);
    for (int i = 1; i <= 4; ++i) {
        t.setLocalPosition(t.localPosition() + Vec3(1, 0, 0));  // the player walks sideways
        step(0.25f);
    }
    expectVec3(t.position(), Vec3(4, 15, 4), 1e-5f, "world");
    // World y 15 under a parent at 10 is local y 5.
    expectVec3(t.localPosition(), Vec3(4, 5, 4), 1e-5f, "local");
}

TEST_F(TweenTest, WorldAndLocalPositionAndScaleReachTheirTargets) {
    Transform& parent = object("parent");
    parent.setPosition(Vec3(100, 0, 0));
    parent.setLocalScale(Vec3(2, 2, 2));
    Transform& a = object("a", &parent);
    Transform& b = object("b", &parent);
    // The target is in world space: under a parent at x = 100 with scale 2, world (1, 2, 3) is
    // local (-49.5, 1, 1.5). That conversion is why a is compared with a tolerance and b exactly.
    tween::move(a, Vec3(1, 2, 3), 0.5f);
    tween::moveLocal(b, Vec3(1, 2, 3), 0.5f);
    tween::scale(b, Vec3(0.15f, 0.15f, 0.15f), 0.5f);
    step(0.1f, 5);
    expectVec3(a.position(), Vec3(1, 2, 3), 1e-4f, "world");
    EXPECT_EQ(b.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(b.localScale(), Vec3(0.15f));
}

// The angle about y of a rotation that only turns about y, in degrees, -180..180.
float yawOf(const Quat& q) {
    // Turns the forward axis and measures where it points, which avoids the several Euler triples
    // that can describe one rotation.
    const Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * 180.0f / kPi;
}

struct TurnCase {
    const char* name;
    float from, to;
    float halfWay;  // yaw in -180..180 at half time
};

// The half-way yaw shows the direction taken: from 0 to 270 the short way is 90 degrees backwards,
// so it is -45, where the long way would pass 135.
const TurnCase kTurns[] = {
    {"350 to 10 goes through 0", 350, 10, 0},
    {"10 to 350 goes through 0", 10, 350, 0},
    {"0 to 270 turns -90", 0, 270, -45},
    {"170 to -170 goes through 180", 170, -170, 180},
};

TEST_F(TweenTest, RotationsTurnTheShortestWay) {
    for (const TurnCase& c : kTurns) {
        Transform& t = object(c.name);
        t.setEulerAngles(Vec3(0, c.from, 0));
        tween::rotate(t, Vec3(0, c.to, 0), 1.0f).setEase(Ease::Linear);
        step(0.5f);
        // The cosine of the difference treats 180 and -180 as equal, as their difference of 360
        // has cosine 1. The tolerance allows about a quarter of a degree.
        EXPECT_NEAR(std::cos((yawOf(t.rotation()) - c.halfWay) * kPi / 180), 1.0f, 1e-5f)
            << c.name << ": yaw " << yawOf(t.rotation());
        step(0.5f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(t.rotation(), quatFromEuler(Vec3(0, c.to, 0)))), 1.0f, 1e-6f)
            << c.name;
    }
}

TEST_F(TweenTest, QuaternionTargetOnTheFarHemisphereStillTurnsTheShortWay) {
    Transform& t = object();
    t.setLocalEulerAngles(Vec3(0, 350, 0));
    // Negating the quaternion keeps the rotation but flips its sign, so blending towards it
    // without choosing the nearer sign would go the long way round. The short way covers 20
    // degrees from -10, and a quarter of that reaches -5.
    tween::rotateLocal(t, -quatFromEuler(Vec3(0, 10, 0)), 1.0f).setEase(Ease::Linear);
    step(0.25f);
    EXPECT_NEAR(yawOf(t.localRotation()), -5.0f, 1e-3f);
}

TEST_F(TweenTest, LocalRotationUnderARotatedParent) {
    Transform& parent = object("parent");
    parent.setEulerAngles(Vec3(0, 90, 0));
    Transform& model = object("model", &parent);
    tween::rotateLocal(model, Vec3(0, 180, 0), 0.5f);
    // The parent turns during the same time, so the model's result holds only if its tween works
    // in local space.
    tween::rotate(parent, Vec3(30, 0, 0), 0.5f);
    step(0.25f, 2);
    EXPECT_NEAR(std::abs(glm::dot(model.localRotation(), quatFromEuler(Vec3(0, 180, 0)))), 1,
                1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(parent.rotation(), quatFromEuler(Vec3(30, 0, 0)))), 1, 1e-6f);
}

TEST_F(TweenTest, TweensCreatedByACallbackWaitForTheNextUpdate) {
    Field first, second;
    tween::value(first.getter(), first.setter(), 1.0f, 0.5f).onComplete([&] {
        tween::value(second.getter(), second.setter(), 1.0f, 1.0f).setEase(Ease::Linear);
    });
    step(0.5f);
    EXPECT_EQ(second.writes, 0);  // not advanced by the update that created it
    step(0.25f);
    // One quarter second of a one-second linear tween; counting the update that created it would
    // give 0.75.
    EXPECT_FLOAT_EQ(second.value, 0.25f);
}

TEST_F(TweenTest, ACallbackMayKillOtherTweensAndStartManyMore) {
    Field a, b;
    // Sized once up front, because the callbacks hold pointers to the elements and growing the
    // vector could move them.
    std::vector<Field> spawned(200);
    // Declared before the callback that captures it, and assigned after the killing tween has been
    // created, so the killer takes its turn first.
    Tween victim;
    tween::value(a.getter(), a.setter(), 1.0f, 0.25f).onComplete([&] {
        victim.kill();
        for (Field& f : spawned) tween::value(f.getter(), f.setter(), 1.0f, 0.25f);
    });
    victim = tween::value(b.getter(), b.setter(), 1.0f, 1.0f);
    step(0.25f);
    EXPECT_EQ(b.writes, 0);  // killed before its turn in the same update
    EXPECT_FALSE(victim.isActive());
    // The two original tweens are gone and the 200 new ones are counted although none has advanced
    // yet.
    EXPECT_EQ(TweenEngine::get().activeCount(), spawned.size());
    step(0.25f);
    for (const Field& f : spawned) EXPECT_EQ(f.value, 1.0f);
    EXPECT_EQ(TweenEngine::get().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksThatCompleteTheirOwnTweenOrRunTheEngineDoNotRecurse) {
    Field self, other;
    int completions = 0;
    Tween t;
    t = tween::value(self.getter(), self.setter(), 1.0f, 1.0f)
            .onUpdate([&] { t.kill(true); })
            .onComplete([&] {
                ++completions;
                TweenEngine::get().update(10.0f);  // ignored: the engine is mid-update
            });
    tween::value(other.getter(), other.setter(), 1.0f, 1.0f).setEase(Ease::Linear);
    step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(self.value, 1.0f);
    // Had the nested update of 10 s run, this would already be 1.
    EXPECT_FLOAT_EQ(other.value, 0.25f);
}

// Both tweens stay active and write the same axis in each update. They run in the order of
// creation, so the second write is the one that remains.
TEST_F(TweenTest, ALaterTweenOfTheSameValueWins) {
    Transform& t = object();
    tween::moveLocalY(t, -10.0f, 1.0f);
    tween::moveLocalY(t, 10.0f, 1.0f);
    step(1.0f);
    EXPECT_EQ(t.localPosition().y, 10.0f);
}

}  // namespace
}  // namespace rf::test
