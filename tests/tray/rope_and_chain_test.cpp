/*
 * Checks how a rope and a chain of links follow a player who is moved by hand. Each fixture adds
 * its objects to the carry scene, whose loading also runs the first frame, so the components are
 * already set up when a test starts. A test then sets the player's position, ticks fixed physics
 * steps and compares where the followers end up.
 */
#include "platform/anim/simulated_rope.h"
#include "tests/tray/carry_fixture.h"
#include "tray/bag.h"
#include "tray/rope.h"

namespace rf::test {
namespace {

class ClimbingRopeTest : public CarryTest {
protected:
    void SetUp() override {
        CarryTest::SetUp();
        load([](Scene& s) {
            GameObject& anchor = s.createObject("anchor");
            anchor.transform().setPosition(Vec3(0.0f, 10.0f, 0.2f));
            // As a child of the anchor it slides along with it, and its world position starts at
            // (0, 9.7, 0.2).
            GameObject& start = s.createObject("start", &anchor.transform());
            start.transform().setLocalPosition(Vec3(0.0f, -0.3f, 0.0f));
            GameObject& roller = s.createObject("roller");
            roller.transform().setPosition(Vec3(0.0f, 10.4f, 0.3f));
            GameObject& spin = s.createObject("spin", &roller.transform());
            // The carry scene creates the player before it calls this function, so the lookup
            // finds it.
            GameObject& player = *s.find("player");
            SimulatedRope& simulated = s.createObject("rope").addComponent<SimulatedRope>();
            simulated.setStart(&start.transform());
            simulated.setEnd(&player.transform());
            Rope& rope = s.createObject("rope driver").addComponent<Rope>();
            rope.mainRope_cursor = &simulated;
            rope.startPoint = &start.transform();
            rope.targetObj = &player.transform();
            rope.RopeHolder = &anchor.transform();
            rope.rail_cylinder = &roller.transform();
            rope.rail_cyl_rot = &spin.transform();
        });
        rope_ = scene_->findComponent<Rope>();
        ASSERT_NE(rope_, nullptr);
    }
    Transform& anchor() const { return *rope_->RopeHolder; }
    Transform& roller() const { return *rope_->rail_cylinder; }
    Rope* rope_ = nullptr;
};

TEST_F(ClimbingRopeTest, TheRopeIsAsLongAsItsEndsAreApart) {
    for (const Vec3& at : {Vec3(0, 5, -1), Vec3(1.5f, 2, -1), Vec3(-1, 9, -0.5f)}) {
        player().setPosition(at);
        frames(1);
        // Measured after the frame, from where the rope's start then stands. For the first
        // position that is the length of (0, 4.7, 1.2), about 4.85.
        const float apart = distance(at, rope_->startPoint->position());
        EXPECT_FLOAT_EQ(rope_->distance_1_mr, apart);
        EXPECT_FLOAT_EQ(rope_->mainRope_cursor->length(), apart);
    }
}

TEST_F(ClimbingRopeTest, TheAnchorStaysWhileThePlayerIsWithinTwoUnitsSideways) {
    const Quat spun = rope_->rail_cyl_rot->localRotation();
    // The limit itself still counts as within reach, hence 2.0. Going from 1.9 to -1.9 moves the
    // player 3.8 units, yet the anchor stays, since the distance that matters is the one to the
    // anchor at x = 0.
    for (float x : {1.9f, -1.9f, 2.0f}) {
        player().setPosition(Vec3(x, 3.0f, -1.0f));
        seconds(1.0f);
        EXPECT_EQ(anchor().position(), Vec3(0.0f, 10.0f, 0.2f));
        EXPECT_EQ(roller().position(), Vec3(0.0f, 10.4f, 0.3f));
        EXPECT_EQ(rope_->rail_cyl_rot->localRotation(), spun);
    }
}

TEST_F(ClimbingRopeTest, FartherAwayTheAnchorAndTheRollerSlideAfterThePlayerAlongTheRail) {
    player().setPosition(Vec3(6.0f, 3.0f, -1.0f));
    frames(1);
    EXPECT_GT(anchor().position().x, 0.0f);
    // After one frame the anchor is on its way but has not jumped to the player.
    EXPECT_LT(anchor().position().x, 6.0f);
    seconds(2.0f);
    // Once sliding, the anchor goes all the way to the player's x instead of stopping two units
    // short, while its height and depth stay as they were.
    EXPECT_NEAR(distance(anchor().position(), Vec3(6.0f, 10.0f, 0.2f)), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(roller().position(), Vec3(6.0f, 10.4f, 0.3f)), 0.0f, 1e-4f);
    // The roller turned about its own z axis only.
    const Quat spin = rope_->rail_cyl_rot->localRotation();
    EXPECT_GT(rotationGap(spin, Quat(1, 0, 0, 0)), 1e-4f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(spin.y, 0.0f, 1e-6f);
}

class TrailingChainTest : public CarryTest {
protected:
    void SetUp() override {
        CarryTest::SetUp();
        load([](Scene& s) {
            GameObject& holder = s.createObject("links");
            for (int i = 0; i < 3; ++i) {
                GameObject& link = s.createObject("link", &holder.transform());
                link.transform().setPosition(Vec3(0.0f, 5.0f - 0.5f * float(i + 1), -1.2f));
            }
            Bag& bag = s.createObject("bag").addComponent<Bag>();
            bag.MainObj = s.find("player");
            bag.FollowersHolder = &holder;
            bag.Speed = 2.0f;
        });
        bag_ = scene_->findComponent<Bag>();
        ASSERT_NE(bag_, nullptr);
        // The test hands over only the holder; the bag has filled its list from the holder's
        // children by now.
        ASSERT_EQ(bag_->Followers.size(), 3u);
    }
    Vec3 link(int i) const { return bag_->Followers[std::size_t(i)]->transform().position(); }
    Bag* bag_ = nullptr;
};

TEST_F(TrailingChainTest, EachLinkTrailsOneSlowerAndALinkWithoutRateStays) {
    // An offset is the player's position minus the link's at the start: (0, 5, -1) - (0, 4, -1.2)
    // = (0, 1, 0.2).
    EXPECT_NEAR(distance(bag_->offsets[1], Vec3(0.0f, 1.0f, 0.2f)), 0.0f, 1e-6f);
    player().setPosition(Vec3(5.0f, 5.0f, -1.0f));
    frames(1);
    // One frame closes rate x frame time of each gap: 2 x 0.02 and 1 x 0.02 of 5 units.
    EXPECT_NEAR(link(0).x, 0.2f, 1e-5f);
    // The gap is measured to the player, not to the link ahead: following link 0 would have moved
    // this one far less than 0.1.
    EXPECT_NEAR(link(1).x, 0.1f, 1e-5f);
    EXPECT_EQ(link(2).x, 0.0f);
    // Long enough for the slower link: each frame leaves 0.98 of its gap, and after 1000 frames
    // almost nothing of the 5 units remains.
    seconds(20.0f);
    EXPECT_NEAR(distance(link(0), Vec3(5.0f, 4.5f, -1.2f)), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(link(1), Vec3(5.0f, 4.0f, -1.2f)), 0.0f, 1e-3f);
    // The rates run 2, 1, 0 down the chain, so the third link never leaves its starting place.
    EXPECT_EQ(link(2), Vec3(0.0f, 3.5f, -1.2f));
}

}  // namespace
}  // namespace rf::test
