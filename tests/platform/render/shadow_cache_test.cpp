#include "platform/render/shadow_cache.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"

namespace rf {
namespace {

constexpr int kMap = 1024;

// Views differ in position alone, so a box that changes under the same sun does so because the
// camera moved.
ViewVolume viewAt(const Vec3& position) {
    ViewVolume v;
    v.position = position;
    v.aspect = 9.0f / 16.0f;
    v.reach = 30.0f;
    return v;
}

const Vec3 kSunDirection = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));

// A cache that has drawn its first frame of `casters`.
struct Fixture {
    ShadowCache cache;
    // The casters point at these members, so a Fixture must stay where it was built: a copy's
    // casters would still refer to the old meshes.
    Mesh mesh, other;
    std::vector<ShadowCaster> casters;

    Fixture() {
        cache.fit(viewAt(Vec3(0, 5, -20)), kSunDirection, kMap);
        // Keys start at 1 because 0 marks a caster without identity. Casters stand 3 units apart,
        // so casters[2] has key 3 and x = 6.
        for (int i = 0; i < 10; ++i) casters.push_back(caster(std::uint64_t(i + 1), float(i) * 3));
        // Nothing has been drawn yet, so the first plan has to be full; it also gives later plans
        // something to compare with.
        EXPECT_TRUE(cache.plan(casters).full);
    }
    ShadowCaster caster(std::uint64_t key, float x) const {
        ShadowCaster c;
        c.key = key;
        c.mesh = &mesh;
        c.model = glm::translate(Mat4(1.0f), Vec3(x, 0, 0));
        // Set by hand at 10 texels per unit instead of being projected, which keeps expected
        // values readable: x = 6 gives columns 60 to 68. Neighbours are 30 texels apart, so their
        // rectangles do not merge.
        c.rect = {int(x) * 10, 0, int(x) * 10 + 8, 8};
        return c;
    }
    // One more frame with the same view and sun: the box stays, and whatever is redrawn comes from
    // the casters.
    ShadowPlan next() {
        cache.fit(viewAt(Vec3(0, 5, -20)), kSunDirection, kMap);
        return cache.plan(casters);
    }
};

TEST(ShadowCache, UnchangedCastersRedrawNothing) {
    Fixture f;
    for (int frame = 0; frame < 3; ++frame) {
        const ShadowPlan p = f.next();
        EXPECT_FALSE(p.full);
        EXPECT_TRUE(p.redraw.empty());
    }
}

TEST(ShadowCache, ChangesRedrawWhereTheCasterWasAndIs) {
    struct Case {
        const char* what;
        void (*change)(Fixture&);
        std::vector<TexelRect> expected;
    };
    // A moved caster needs two rectangles, the one it left (x = 6, from 60) and the one it entered
    // (x = 50, from 500). A new mesh or a removal in place needs one.
    const Case cases[] = {
        {"moved",
         [](Fixture& f) { f.casters[2] = f.caster(3, 50.0f); },
         {{60, 0, 68, 8}, {500, 0, 508, 8}}},
        {"other mesh", [](Fixture& f) { f.casters[1].mesh = &f.other; }, {{30, 0, 38, 8}}},
        {"mesh edited in place",
         [](Fixture& f) {
             f.mesh.markChanged();
             // All casters share this mesh, yet one alone receives the new version, so a single
             // rectangle is expected. The comparison uses the version stored in the caster, which
             // must be refreshed each frame.
             f.casters[4].meshVersion = f.mesh.version();
         },
         {{120, 0, 128, 8}}},
        {"gone", [](Fixture& f) { f.casters.erase(f.casters.begin() + 5); }, {{150, 0, 158, 8}}},
        {"new", [](Fixture& f) { f.casters.push_back(f.caster(99, 70.0f)); }, {{700, 0, 708, 8}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        c.change(f);
        const ShadowPlan p = f.next();
        EXPECT_FALSE(p.full) << c.what;
        EXPECT_EQ(p.redraw, c.expected) << c.what;
        EXPECT_TRUE(f.next().redraw.empty()) << c.what << ": settled the frame after";
    }
}

TEST(ShadowCache, UnnamedCastersRedrawThisFrameAndTheNext) {
    Fixture f;
    // Key 0 can't be matched with the frame before, so such a caster is redrawn even when it
    // stands still.
    ShadowCaster particle = f.caster(0, 80.0f);
    f.casters.push_back(particle);
    EXPECT_EQ(f.next().redraw, (std::vector<TexelRect>{{800, 0, 808, 8}}));
    f.casters.pop_back();
    EXPECT_EQ(f.next().redraw, (std::vector<TexelRect>{{800, 0, 808, 8}}))
        << "the texels it left must be cleared";
    EXPECT_TRUE(f.next().redraw.empty());
}

TEST(ShadowCache, LargeChangesAndLostMapsRedrawEverything) {
    {
        Fixture f;
        for (ShadowCaster& c : f.casters) c.rect = {0, 0, kMap, kMap * 3 / 4};
        f.casters[0].model = glm::translate(Mat4(1.0f), Vec3(0, 1, 0));
        const ShadowPlan p = f.next();
        EXPECT_FALSE(p.full) << "the static map keeps what stands still";
        EXPECT_EQ(p.redraw, (std::vector<TexelRect>{{0, 0, kMap, kMap}}))
            << "three quarters of the map: copied whole";
        EXPECT_EQ(p.staticRedraw, (std::vector<TexelRect>{{0, 0, 8, 8}}))
            << "where the moved caster stood";
    }
    {
        Fixture f;
        f.cache.invalidate();
        EXPECT_TRUE(f.next().full) << "after a frame without the map";
        EXPECT_FALSE(f.next().full);
    }
}

TEST(ShadowCache, MovingCastersLeaveTheStaticMapUntilTheyRest) {
    Fixture f;
    f.casters.push_back(f.caster(0, 80.0f));  // a particle
    ShadowPlan p = f.next();
    EXPECT_EQ(p.still, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}))
        << "named casters drawn whole went into the static map; a particle never does";
    f.casters.pop_back();
    f.next();

    f.casters[2] = f.caster(3, 50.0f);
    p = f.next();
    EXPECT_EQ(p.staticRedraw, (std::vector<TexelRect>{{60, 0, 68, 8}})) << "taken out where it was";
    EXPECT_EQ(p.redraw, (std::vector<TexelRect>{{60, 0, 68, 8}, {500, 0, 508, 8}}));
    EXPECT_EQ(p.still[2], 0) << "drawn over the copy while it moves";
    for (std::uint64_t frame = 1; frame < ShadowCache::kSettleFrames; ++frame) {
        p = f.next();
        ASSERT_TRUE(p.staticRedraw.empty() && p.redraw.empty()) << "frame " << frame;
        ASSERT_EQ(p.still[2], 0);
    }
    p = f.next();
    EXPECT_EQ(p.still[2], 1) << "at rest it joins the static map";
    EXPECT_EQ(p.staticRedraw, (std::vector<TexelRect>{{500, 0, 508, 8}}));
    EXPECT_EQ(p.redraw, (std::vector<TexelRect>{{500, 0, 508, 8}}));

    f.casters.erase(f.casters.begin() + 7);
    p = f.next();
    EXPECT_EQ(p.staticRedraw, (std::vector<TexelRect>{{210, 0, 218, 8}})) << "a still one gone";
    EXPECT_EQ(p.redraw, (std::vector<TexelRect>{{210, 0, 218, 8}}));
}

TEST(ShadowCache, TheBoxStaysWhileTheViewIsInsideIt) {
    ShadowCache cache;
    const ShadowBox first = cache.fit(viewAt(Vec3(0, 5, -20)), kSunDirection, kMap);
    // With no casters at all, a full plan can come only from the box or from a map not yet drawn.
    const std::vector<ShadowCaster> none;
    EXPECT_TRUE(cache.plan(none).full);
    const ShadowBox nudged = cache.fit(viewAt(Vec3(0.5f, 5, -20)), kSunDirection, kMap);
    // Compared exactly, since depths already in the map are valid only under the very matrix they
    // were drawn with.
    EXPECT_EQ(nudged.viewProj, first.viewProj);
    EXPECT_FALSE(cache.plan(none).full);

    const ShadowBox moved = cache.fit(viewAt(Vec3(40, 5, -20)), kSunDirection, kMap);
    EXPECT_NE(moved.viewProj, first.viewProj);
    EXPECT_TRUE(cache.plan(none).full) << "a new box redraws everything";

    const Vec3 evening = glm::normalize(Vec3(-0.6f, -0.4f, 0.5f));
    // The camera stays put here, so the sun's direction alone causes the new box.
    cache.fit(viewAt(Vec3(40, 5, -20)), evening, kMap);
    EXPECT_TRUE(cache.plan(none).full) << "the sun turned";
}

TEST(ShadowBoxFit, CoversTheViewAndSitsOnWholeTexels) {
    const ViewVolume v = viewAt(Vec3(3.3f, 7.1f, -18.2f));
    const ShadowBox b = fitShadowBox(v, kSunDirection, kMap, 0.15f, 80.0f);
    // The same fit without margin, as the measure: the margin must widen the box on both sides of
    // both axes.
    const ShadowBox tight = fitShadowBox(v, kSunDirection, kMap, 0.0f, 80.0f);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_LT(b.box.min[axis], tight.box.min[axis]);
        EXPECT_GT(b.box.max[axis], tight.box.max[axis]);
        const float texel = b.box.size()[axis] / float(kMap);
        // The box's edge counted in texels must be a whole number. Otherwise the grid would shift
        // by fractions when the box moves and shadow edges would flicker.
        const float corner = b.box.min[axis] / texel;
        EXPECT_NEAR(corner, std::round(corner), 1e-3f);
    }
    EXPECT_GE(b.box.max.z - tight.box.max.z, 0.0f);
    // A point in the middle of the view lands inside the map's clip volume.
    const Vec3 middle = v.position + v.rotation * Vec3(0, 0, 10);
    // The sun's rays are parallel, so w stays 1 and the coordinates can be read without dividing.
    const Vec4 clip = b.viewProj * Vec4(middle, 1.0f);
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(clip[axis]), 1.0f);
}

// The map's texel rows run along world X and its columns along world Y, so the shadows of a
// block's level and upright edges fall along them; every point of a sun's ray shares its
// texel; the map is not mirrored (the shadow pass culls by winding); and its axes never come
// so close that texels stretch out of shape, whatever the sun does.
TEST(ShadowBoxFit, RowsRunAlongWorldXAndColumnsAlongWorldYAcrossTheRays) {
    struct Case {
        const char* sun;
        Vec3 direction;
        bool aligned;  // rows along X and columns along Y
    };
    // Alignment needs X and Y to land on the map in clearly different directions. With the sun
    // overhead, Y runs along the rays and shrinks to a point; with no z in the direction, X and Y
    // fall on one line. Those rows skip the alignment check but must pass the others.
    const Case cases[] = {
        {"the game's", quatFromEuler(Vec3(50.0f, -35.0f, 0.0f)) * Vec3(0, 0, 1), true},
        {"high", kSunDirection, true},
        {"evening", glm::normalize(Vec3(-0.6f, -0.4f, 0.5f)), true},
        {"overhead", Vec3(0, -1, 0), false},
        {"low along the wall", glm::normalize(Vec3(0.9f, -0.2f, 0.1f)), false},
        {"in the wall's plane", glm::normalize(Vec3(0.6f, -0.8f, 0.0f)), false},
    };
    const ViewVolume view = viewAt(Vec3(1, 5, -12));
    for (const Case& c : cases) {
        const ShadowBox b = fitShadowBox(view, c.direction, kMap, 0.15f, 80.0f);
        auto map = [&](const Vec3& p) { return Vec3(b.viewProj * Vec4(p, 1.0f)); };
        const Vec3 p(0.7f, 3.2f, -0.4f), at = map(p);
        const Vec3 alongRay = map(p + 5.0f * c.direction);
        EXPECT_NEAR(alongRay.x, at.x, 1e-5f) << c.sun;
        EXPECT_NEAR(alongRay.y, at.y, 1e-5f) << c.sun;
        EXPECT_GT(alongRay.z, at.z) << c.sun << ": farther down the ray is deeper";
        if (c.aligned) {
            EXPECT_NEAR(map(p + Vec3(3, 0, 0)).y, at.y, 1e-5f) << c.sun;
            EXPECT_NEAR(map(p + Vec3(0, 3, 0)).x, at.x, 1e-5f) << c.sun;
        }
        const glm::mat3 axes(b.lightView);
        EXPECT_GT(glm::determinant(axes), 0.0f) << c.sun;
        // The rows of the view's rotation part are the map's axes in world space.
        const Vec3 x = glm::row(axes, 0), y = glm::row(axes, 1);
        EXPECT_NEAR(glm::length(x), 1.0f, 1e-5f) << c.sun;
        EXPECT_NEAR(glm::length(y), 1.0f, 1e-5f) << c.sun;
        // For unit vectors this length is the sine of the angle between them; 0.7 keeps the axes
        // at least about 44 degrees apart.
        EXPECT_GT(glm::length(glm::cross(x, y)), 0.7f) << c.sun;
    }
}

TEST(ShadowTexels, BoundsMapToTexelsWithOneTexelToSpare) {
    ShadowBox b;
    b.mapSize = 100;
    // 20 units across 100 texels. x from 0 to 1 covers texels 50 to 55 and becomes 49 to 56 with
    // the spare one; y up to 2 ends at 60 + 1. In the second case -9.9 lies at 0.5, rounds up to 1
    // and gains one to end at 2.
    b.box = {Vec3(-10, -10, -50), Vec3(10, 10, 50)};
    // 5 texels per unit.
    EXPECT_EQ(casterTexels(b, {Vec3(0, 0, 0), Vec3(1, 2, 1)}), (TexelRect{49, 49, 56, 61}));
    EXPECT_EQ(casterTexels(b, {Vec3(-30, -30, 0), Vec3(-9.9f, 30, 1)}), (TexelRect{0, 0, 2, 100}))
        << "clamped to the map";
}

TEST(MergeRects, OverlapsMergeAndTooManyBecomeTheirBounds) {
    const std::vector<TexelRect> apart = {{0, 0, 4, 4}, {10, 10, 14, 14}};
    EXPECT_EQ(mergeRects(apart, 8), apart);
    // The first and third do not touch, but the first two join into {0, 0, 6, 6}, which reaches
    // the third. Merging must therefore repeat until nothing overlaps.
    EXPECT_EQ(mergeRects({{0, 0, 4, 4}, {2, 2, 6, 6}, {5, 5, 9, 9}}, 8),
              (std::vector<TexelRect>{{0, 0, 9, 9}}))
        << "a chain merges through";
    // Three separate rectangles exceed the limit of 2, so one rectangle around them all replaces
    // them.
    EXPECT_EQ(mergeRects({{0, 0, 1, 1}, {3, 3, 4, 4}, {6, 6, 7, 7}}, 2),
              (std::vector<TexelRect>{{0, 0, 7, 7}}));
    EXPECT_TRUE(mergeRects({{5, 5, 5, 9}}, 8).empty()) << "empty rectangles go";
}

}  // namespace
}  // namespace rf
