#include <gtest/gtest.h>

#include <random>

#include "physics_fixture.h"
#include "platform/physics/box_sweep.h"

namespace rf::test {
namespace {

constexpr float kInf = PhysicsWorld::kUnlimited;
const Vec3 kForward(0, 0, 1);
const Vec3 kCube(1.0f);

class Queries : public PhysicsFixture {};

TEST_F(Queries, BoxCastReportsTheNearestColliderWithPointNormalAndDistance) {
    box("far", {0, 0, 9}, kCube);
    // The near face is at z 2.5 and the cast box's front starts at z 0.25, which leaves 2.25 to
    // travel. This box is neither the first nor the last one created, so creation order can't
    // produce the right answer by chance.
    BoxCollider& near = box("near", {0.2f, 0, 3}, kCube);
    box("middle", {0, 0, 6}, kCube);
    const auto hit = world().boxCast({0, 0, 0}, Vec3(0.25f), kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), &near);
    EXPECT_FLOAT_EQ(hit->distance, 2.25f);
    EXPECT_EQ(hit->normal, Vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(hit->point.z, 2.5f);
    // The moving box covers x -0.25..0.25, the block -0.3..0.7: the patch is centred at 0.
    EXPECT_FLOAT_EQ(hit->point.x, 0.0f);
}

TEST_F(Queries, BoxCastSkipsWhatItOverlapsAtTheStart) {
    box("around", {0, 0, 0}, Vec3(2.0f));
    BoxCollider& ahead = box("ahead", {0, 0, 5}, kCube);
    const auto hit = world().boxCast({0, 0, 0}, Vec3(0.25f), kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), &ahead);

    // With nothing else ahead, a start overlap gives no hit at all rather than a hit at distance
    // 0.
    box("only_around", {20, 0, 0}, Vec3(2.0f));
    EXPECT_FALSE(world().boxCast({20, 0, 0}, Vec3(0.25f), kForward).has_value());
}

TEST_F(Queries, BoxCastAllListsStartOverlapsFirstThenHitsByDistance) {
    // The farthest box is created first, so the expected order can only come from sorting.
    BoxCollider& far = box("far", {0, 0, 9}, kCube);
    BoxCollider& around = box("around", {0, 0, 0}, Vec3(2.0f));
    BoxCollider& near = box("near", {0, 0, 3}, kCube);
    box("beside", {5, 0, 3}, kCube);
    const auto hits = world().boxCastAll({0, 0, 0}, Vec3(0.25f), kForward);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.get(), &around);
    // A start overlap is listed here, unlike in boxCast, and carries distance 0, so the list as a
    // whole still rises by distance.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vec3(0.0f));
    EXPECT_EQ(hits[1].collider.get(), &near);
    EXPECT_FLOAT_EQ(hits[1].distance, 2.25f);
    EXPECT_EQ(hits[2].collider.get(), &far);
    EXPECT_FLOAT_EQ(hits[2].distance, 8.25f);
}

TEST_F(Queries, UnlimitedDistanceReachesAnyDistanceAndALimitCutsOff) {
    BoxCollider& distant = box("distant", {0, 0, 100000}, kCube);
    BoxCollider& near = box("near", {3, 0, 5}, kCube);
    // The box at x 3 covers 2.5 to 3.5 and is out of this cast's path, so only the distant one can
    // answer.
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &distant);
    EXPECT_FALSE(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward, 1000.0f).has_value());
    // The limit is inclusive: the face at z 4.5 is reached after exactly 4.25, while a limit of
    // 4.2 stops just short of it.
    EXPECT_EQ(world().boxCastAll({3, 0, 0}, Vec3(0.25f), kForward, 4.25f).size(), 1u);
    EXPECT_TRUE(world().boxCastAll({3, 0, 0}, Vec3(0.25f), kForward, 4.2f).empty());
    EXPECT_EQ(world().boxCast({3, 0, 0}, Vec3(0.25f), kForward, 4.25f)->collider.get(), &near);
    // A negative distance casts nowhere.
    EXPECT_FALSE(world().boxCast({3, 0, 0}, Vec3(0.25f), kForward, -1.0f).has_value());
}

TEST_F(Queries, MasksSelectLayersAndTheDefaultMaskSkipsIgnoreRaycast) {
    constexpr int kWallLayer = 7, kRockLayer = 6;
    box("wall", {0, 0, 3}, kCube, kWallLayer);
    BoxCollider& rock = box("rock", {0, 0, 6}, kCube, kRockLayer);
    BoxCollider& ignored = box("ignored", {5, 0, 3}, kCube, LayerMask::kIgnoreRaycast);
    const LayerBits breakable = LayerMask::bit(kRockLayer);
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward, kInf, breakable)->collider.get(),
              &rock);
    EXPECT_FALSE(world().boxCast({5, 0, 0}, Vec3(0.25f), kForward).has_value());
    EXPECT_EQ(world()
                  .boxCast({5, 0, 0}, Vec3(0.25f), kForward, kInf,
                           LayerMask::bit(LayerMask::kIgnoreRaycast))
                  ->collider.get(),
              &ignored);
    EXPECT_TRUE(world().overlapBox({0, 0, 3}, Vec3(0.1f), breakable).empty());
    EXPECT_EQ(world().boxCastAll({0, 0, 0}, Vec3(0.25f), kForward, kInf, breakable).size(), 1u);
}

TEST_F(Queries, TriggersAreHitUnlessTheQueryIgnoresThem) {
    BoxCollider& zone = box("zone", {0, 0, 3}, kCube, 0, true);
    BoxCollider& solid = box("solid", {0, 0, 6}, kCube);
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &zone);
    // The trigger option follows the mask in the parameter list, so the mask has to be given as
    // well.
    EXPECT_EQ(world()
                  .boxCast({0, 0, 0}, Vec3(0.25f), kForward, kInf, LayerMask::kEverything,
                           QueryTriggers::Ignore)
                  ->collider.get(),
              &solid);
    EXPECT_EQ(world().overlapBox({0, 0, 3}, Vec3(0.1f)).size(), 1u);
    EXPECT_TRUE(
        world()
            .overlapBox({0, 0, 3}, Vec3(0.1f), LayerMask::kEverything, QueryTriggers::Ignore)
            .empty());
}

TEST_F(Queries, OverlapFindsOverlappingBoxesButNotNeighboursSharingAFace) {
    BoxCollider& a = box("a", {0, 0, 0}, kCube);
    BoxCollider& b = box("b", {1, 0, 0}, kCube);
    box("c", {2, 0, 0}, kCube);
    // Exactly the size of block a: its neighbours only touch it.
    auto found = world().overlapBox({0, 0, 0}, Vec3(0.5f));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), &a);
    // This box spans x 0.4 to 0.6 and so reaches across the face at 0.5 that a and b share.
    found = world().overlapBox({0.5f, 0, 0}, Vec3(0.1f));
    ASSERT_EQ(found.size(), 2u);
    // Overlap results have no promised order, so both are accepted.
    EXPECT_TRUE((found[0].get() == &a && found[1].get() == &b) ||
                (found[0].get() == &b && found[1].get() == &a));
    EXPECT_TRUE(world().checkBox({1.2f, 0.3f, 0}, Vec3(0.1f)));
    EXPECT_FALSE(world().checkBox({0, 3, 0}, Vec3(1.0f)));
}

TEST_F(Queries, ZeroOrBrokenDirectionsFindNothing) {
    box("around", {0, 0, 0}, Vec3(2.0f));
    box("ahead", {0, 0, 5}, kCube);
    EXPECT_FALSE(world().boxCast({0, 0, 0}, Vec3(0.25f), Vec3(0.0f)).has_value());
    // Even the box around the start is left out: without a usable direction the start overlap
    // isn't reported either.
    EXPECT_TRUE(world().boxCastAll({0, 0, 0}, Vec3(0.25f), Vec3(0.0f)).empty());
    EXPECT_FALSE(world().boxCast({0, 0, 0}, Vec3(0.25f), Vec3(NAN, 0, 1)).has_value());
    // A long direction is the same direction.
    EXPECT_FLOAT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), {0, 0, 40})->distance, 4.25f);
}

TEST_F(Queries, DeactivatedAndDestroyedCollidersLeaveTheWorld) {
    BoxCollider& a = box("a", {0, 0, 3}, kCube);
    BoxCollider& b = box("b", {0, 0, 6}, kCube);
    // This hit is kept past the collider's destruction to see what its reference says afterwards.
    auto kept = world().boxCast({0, 0, 0}, Vec3(0.25f), kForward);
    a.gameObject().setActive(false);
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &b);
    a.gameObject().setActive(true);
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &a);

    scene.destroy(a.gameObject());
    // Destroying only takes effect at the flush, so the checks on a vanished collider have to come
    // after it.
    scene.flushDestroyed();
    EXPECT_FALSE(kept->collider.exists());
    EXPECT_EQ(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &b);
    // This removes the component alone; its game object stays in the scene.
    scene.destroy(b);
    scene.flushDestroyed();
    EXPECT_FALSE(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward).has_value());
    EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(Queries, AColliderPlacedRightAfterItsCreationIsFoundWhereItStands) {
    GameObject& o = scene.createObject("placed_late");
    auto& c = o.addComponent<BoxCollider>();
    // The position and size change after the collider was added, with no step or sync before the
    // cast. The near face ends up at z 7, which gives 6.75; a box remembered from its creation
    // would give another distance.
    o.transform().setPosition({0, 0, 8});
    c.setSize({2, 2, 2});
    const auto hit = world().boxCast({0, 0, 0}, Vec3(0.25f), kForward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_FLOAT_EQ(hit->distance, 6.75f);
}

TEST_F(Queries, AMovedColliderIsFoundAtItsNewPlaceAfterTheNextStep) {
    BoxCollider& c = box("mover", {0, 0, 3}, kCube);
    // The result is dropped; the cast makes the world answer once with the box at its old place
    // before it moves.
    world().boxCast({0, 0, 0}, Vec3(0.25f), kForward);
    c.transform().setPosition({10, 0, 3});
    steps(1);
    EXPECT_FALSE(world().boxCast({0, 0, 0}, Vec3(0.25f), kForward).has_value());
    EXPECT_EQ(world().boxCast({10, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &c);

    // Moving the parent moves the child's box too.
    GameObject& parent = scene.createObject("parent");
    c.transform().setParent(&parent.transform());
    // The child stood at x 10 under a parent at the origin, so the parent's move by -20 puts it at
    // x -10.
    parent.transform().setPosition({-20, 0, 0});
    // A sync is enough to pick up moved transforms; no physics step is needed.
    world().syncTransforms();
    EXPECT_EQ(world().boxCast({-10, 0, 0}, Vec3(0.25f), kForward)->collider.get(), &c);
    // A shape change shows at once.
    c.setSize({1, 1, 5});
    // A length of 5 around z 3 begins at z 0.5, so 0.25 is left to travel.
    EXPECT_FLOAT_EQ(world().boxCast({-10, 0, 0}, Vec3(0.25f), kForward)->distance, 0.25f);
}

TEST_F(Queries, CollidersWithBrokenTransformsHideNothingAndComeBackWhenMended) {
    std::vector<BoxCollider*> broken;
    for (int i = 0; i < 30; ++i) {
        // Ordered comparisons with NaN are false, so bounds merged with such a box could lose
        // their healthy neighbours. Broken boxes and walls are created in turn to put them close
        // together.
        broken.push_back(&box("broken" + std::to_string(i), {NAN, 0, float(i)}, kCube));
        box("wall" + std::to_string(i), {float(i) * 2, 0, 5}, kCube);
    }
    world().syncTransforms();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(world().checkBox({float(i) * 2, 0, 5}, Vec3(0.1f))) << i;
    // The walls at x 2 and x 4 end at 2.5 and 3.5, and a cast at x 3 covers 2.75 to 3.25. It
    // passes between them, so the mended box is the only one it can meet.
    broken[3]->transform().setPosition({3, 0, 2});
    steps(1);
    EXPECT_EQ(world().boxCast({3, 0, 0}, Vec3(0.25f), kForward)->collider.get(), broken[3]);
    broken[3]->transform().setPosition({INFINITY, 0, 0});
    steps(1);
    EXPECT_EQ(world().boxCast({3, 0, 0}, Vec3(0.25f), kForward)->collider.get(), nullptr);
    for (BoxCollider* b : broken) scene.destroy(b->gameObject());
    scene.flushDestroyed();
    // The 30 broken boxes were destroyed and the 30 walls remain, so colliders without a usable
    // place also have to be unregistered properly.
    EXPECT_EQ(world().colliderCount(), 30u);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(world().checkBox({float(i) * 2, 0, 5}, Vec3(0.1f)));
}

TEST_F(Queries, CollidersAnswerWithTheBoxAroundTheirTransformedShape) {
    BoxCollider& b = box("turned", {1, 2, 3}, {2, 1, 1});
    b.transform().setEulerAngles({0, 90, 0});
    b.transform().setLocalScale({1, 3, 1});
    // The quarter turn about y swaps the x and z sizes, 2 by 1 by 1 becoming 1 by 1 by 2, and the
    // scale then triples y.
    const Bounds bb = b.bounds();
    EXPECT_NEAR(bb.size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bb.size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(bb.size().z, 2.0f, 1e-5f);
    EXPECT_NEAR(bb.center.y, 2.0f, 1e-5f);

    GameObject& player = scene.createObject("player");
    player.transform().setLocalScale(Vec3(2.0f));
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.setRadius(0.25f);
    capsule.setHeight(1.8f);
    // The object's scale of 2 applies to both values: radius 0.25 gives a width of 1.0, and height
    // 1.8 gives 3.6.
    EXPECT_NEAR(capsule.bounds().size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(capsule.bounds().size().y, 3.6f, 1e-5f);
    capsule.setHeight(0.1f);  // never shorter than its caps
    // Two radii make 0.5, more than the height of 0.1, and the scale doubles that to 1.0.
    EXPECT_NEAR(capsule.bounds().size().y, 1.0f, 1e-5f);
    // Direction 2 lays the capsule along z, so the height of 2 shows there as 4 after scaling.
    capsule.setDirection(2);
    capsule.setHeight(2.0f);
    EXPECT_NEAR(capsule.bounds().size().z, 4.0f, 1e-5f);

    GameObject& gem = scene.createObject("gem");
    gem.transform().setPosition({0, 10, 0});
    auto& mesh = gem.addComponent<MeshCollider>();
    // These are two corners in local space, not a centre and a size. Their middle is at y 1, so
    // the object at y 10 has bounds from y 10 to 12, and the two checks below probe just inside
    // the top and just under the bottom.
    mesh.setMeshBounds({-1, 0, -0.5f}, {1, 2, 0.5f});
    EXPECT_EQ(mesh.bounds().center, Vec3(0, 11, 0));
    EXPECT_TRUE(world().checkBox({0, 11.9f, 0}, Vec3(0.05f)));
    EXPECT_FALSE(world().checkBox({0, 9.9f, 0}, Vec3(0.05f)));
}

TEST_F(Queries, CastsAgreeWithTestingEveryColliderInTurn) {
    // The fixed seed repeats the same layout on each run, so the query number printed on a failure
    // can be used to reproduce it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::vector<BoxCollider*> all;
    for (int i = 0; i < 600; ++i)
        all.push_back(&box("b" + std::to_string(i), {pos(rng), pos(rng), pos(rng)},
                           {size(rng), size(rng), size(rng)}, int(rng() % 3)));
    // Boxes are spread over layers 0 to 2, so leaving out layer 2 makes the mask matter in these
    // queries.
    const LayerBits mask = LayerMask::bit(0) | LayerMask::bit(1);
    for (int q = 0; q < 300; ++q) {
        const Vec3 from(pos(rng), pos(rng), pos(rng));
        const Vec3 dir = glm::normalize(Vec3(pos(rng), pos(rng), pos(rng)));
        const Vec3 half(size(rng) * 0.3f);
        // Odd queries are unlimited and even ones stop at 15, which covers both kinds of reach.
        const float reach = q % 2 ? kInf : 15.0f;
        Collider* expected = nullptr;
        float best = kInf;
        std::size_t all_hits = 0;
        for (BoxCollider* c : all) {
            if (!LayerMask::contains(mask, c->gameObject().layer())) continue;
            const auto s = sweepBox(c->bounds().aabb(), from, half, dir, reach);
            if (!s) continue;
            ++all_hits;
            // Start overlaps are counted above because boxCastAll lists them, but they can't be
            // the nearest hit because boxCast skips them.
            if (!s->startOverlap && s->distance < best) {
                best = s->distance;
                expected = c;
            }
        }
        const auto hit = world().boxCast(from, half, dir, reach, mask);
        ASSERT_EQ(hit.has_value(), expected != nullptr) << q;
        if (expected) {
            // The distance is compared rather than the collider, so two boxes at an equal distance
            // can't fail the test.
            EXPECT_FLOAT_EQ(hit->distance, best) << q;
        }
        const auto hits = world().boxCastAll(from, half, dir, reach, mask);
        ASSERT_EQ(hits.size(), all_hits) << q;
        for (std::size_t i = 1; i < hits.size(); ++i)
            EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
}

}  // namespace
}  // namespace rf::test
