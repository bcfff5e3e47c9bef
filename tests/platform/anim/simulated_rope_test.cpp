/*
 * Tests the rope as a scene component, whose ends come from transforms or from fixed points. A
 * holder object carries the component and has both end objects as children, so hiding or copying
 * the holder takes the ends along. Engine ticks drive the simulation, and the tests read its
 * points and length afterwards. The main concerns are when ends are read again and what happens as
 * the holder is hidden, an end is destroyed or the rope is copied.
 */
#include "platform/anim/simulated_rope.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "tests/platform/anim/engine_fixture.h"

namespace rf::test {
namespace {

class SimulatedRopeTest : public EngineSceneTest {
protected:
    void build(float length) {
        load([&](Scene& s) {
            GameObject& holder = s.createObject("RopesHolder");
            top = &s.createObject("top", &holder.transform());
            // Both ends are children of the holder, and the holder stays at the origin, so their
            // local and world positions agree.
            bottom = &s.createObject("tray", &holder.transform());
            top->transform().setPosition(Vec3(0, 5, 0));
            bottom->transform().setPosition(Vec3(1, 2, 0));
            rope = &holder.addComponent<SimulatedRope>();
            rope->setStart(&top->transform());
            rope->setEnd(&bottom->transform());
            rope->setLength(length);
        });
    }
    GameObject* top = nullptr;
    GameObject* bottom = nullptr;
    SimulatedRope* rope = nullptr;
};

TEST_F(SimulatedRopeTest, HangsBetweenItsEndsAtTheLengthSet) {
    build(5.0f);
    frames(300);
    // Calling front() or back() on an empty vector is undefined, so the test stops here if there
    // are no points.
    ASSERT_FALSE(rope->points().empty());
    EXPECT_EQ(rope->points().front(), Vec3(0, 5, 0));
    EXPECT_EQ(rope->points().back(), Vec3(1, 2, 0));
    EXPECT_NEAR(rope->simulation()->currentLength(), 5.0f, 0.1f);
}

TEST_F(SimulatedRopeTest, NewLengthAtRunTimeIsReached) {
    build(4.0f);
    frames(60);
    // What the tray's rope driver does each frame: the rope as long as its ends are apart.
    bottom->transform().setPosition(Vec3(1, -3, 0));
    // From the top at (0, 5, 0) to the tray at (1, -3, 0) is sqrt(65), about 8.06, roughly double
    // the starting length of 4.
    const float gap = glm::length(Vec3(1, -8, 0));
    rope->setLength(gap);
    frames(300);
    EXPECT_FLOAT_EQ(rope->length(), gap);
    EXPECT_NEAR(rope->simulation()->currentLength(), gap, gap * 0.02f);
    EXPECT_EQ(rope->points().back(), Vec3(1, -3, 0));
}

TEST_F(SimulatedRopeTest, LengthLeftAtZeroTakesTheGapWhenFirstActive) {
    build(0.0f);
    // No tick has run, so the gap of sqrt(10), about 3.16, must be taken while the scene loads.
    EXPECT_NEAR(rope->length(), glm::length(Vec3(1, -3, 0)), 1e-5f);
}

TEST_F(SimulatedRopeTest, ShownAgainItStartsStraightBetweenItsNewEnds) {
    build(4.0f);
    frames(60);
    rope->gameObject().setActive(false);
    top->transform().setLocalPosition(Vec3(10, 5, 0));
    bottom->transform().setLocalPosition(Vec3(10, 1, 0));
    rope->gameObject().setActive(true);
    // Again no tick runs: points still at their old x near 0 to 1 would show that reactivation
    // kept the earlier shape.
    for (const Vec3& p : rope->points()) EXPECT_NEAR(p.x, 10.0f, 1e-5f);
}

TEST_F(SimulatedRopeTest, KeepsTheLastEndWhenItsTransformIsDestroyed) {
    build(4.0f);
    frames(10);
    // The pointer bottom must not be used after this. The rope keeps simulating for 60 frames from
    // the last position it read.
    Engine::get().activeScene()->destroy(*bottom);
    frames(60);
    EXPECT_EQ(rope->points().back(), Vec3(1, 2, 0));
}

TEST_F(SimulatedRopeTest, FixedPointsServeWithoutTransforms) {
    SimulatedRope* fixed = nullptr;
    load([&](Scene& s) {
        fixed = &s.createObject("rope").addComponent<SimulatedRope>();
        fixed->setStartPoint(Vec3(0, 0, 0));
        fixed->setEndPoint(Vec3(0, 0, 3));
        fixed->setLength(3.5f);
    });
    frames(120);
    EXPECT_EQ(fixed->points().back(), Vec3(0, 0, 3));
    // The gap is 3 and the length 3.5, so the rope has slack; 0.07 is 2% of the length.
    EXPECT_NEAR(fixed->simulation()->currentLength(), 3.5f, 0.07f);
}

TEST_F(SimulatedRopeTest, ACopyHangsFromItsOwnEnds) {
    build(5.0f);
    frames(10);
    // The copied rope has to refer to the copied end objects. If it kept the originals, its first
    // point would stay at x = 0 instead of 20.
    GameObject& copy = Engine::get().activeScene()->instantiate(rope->gameObject());
    copy.transform().setPosition(Vec3(20, 0, 0));
    frames(2);
    const SimulatedRope* copied = copy.getComponent<SimulatedRope>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->points().front(), Vec3(20, 5, 0));
    EXPECT_EQ(rope->points().front(), Vec3(0, 5, 0));
}

}  // namespace
}  // namespace rf::test
