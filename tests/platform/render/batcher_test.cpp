// Instanced batches: renderers that share a mesh and a look must end in one draw, and nothing
// that differs in anything but colour may be merged.
#include <gtest/gtest.h>

#include "platform/render/batcher.h"
#include "platform/render/mesh_builder.h"

namespace rf {
namespace {

TEST(Batcher, SameMeshAndLookShareOneBatchWithPerInstanceColours) {
    const Mesh box = makeBox(Vec3(1.0f));
    auto red = Material::lit(Color(1, 0, 0));
    auto blue = Material::lit(Color(0, 0, 1));
    Batcher b;
    b.begin();
    for (int i = 0; i < 1000; ++i)
        b.add(box, 0, i % 2 ? *red : *blue,
              composeTrs(Vec3(float(i), 0, 0), Quat(1, 0, 0, 0), Vec3(1)));
    const auto batches = b.nonEmpty();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0]->instances.size(), 1000u);
    EXPECT_EQ(batches[0]->instances[1].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(batches[0]->instances[2].color, Vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(batches[0]->instances[7].model[3].x, 7.0f);
}

TEST(Batcher, AnythingBeyondColourSplitsBatches) {
    const Mesh box = makeBox(Vec3(1.0f));
    const Mesh gem = makeGem(GemShape{});
    const Material base = *Material::lit(Color::white());
    auto variant = [&](auto change) {
        Material m = base;
        change(m);
        return m;
    };
    const std::vector<Material> looks = {
        base,
        variant([](Material& m) { m.shading = Shading::Unlit; }),
        variant([](Material& m) { m.blend = BlendMode::Transparent; }),
        variant([](Material& m) { m.specular = 0.5f; }),
        variant([](Material& m) { m.shininess = 64.0f; }),
        variant([](Material& m) { m.texture = textures::rockNoise(); }),
    };
    Batcher b;
    b.begin();
    for (const Material& m : looks) {
        b.add(box, 0, m, Mat4(1.0f));
        b.add(box, 0, m, Mat4(1.0f));
    }
    b.add(gem, 0, base, Mat4(1.0f));
    b.add(box, 1, base, Mat4(1.0f));
    EXPECT_EQ(b.nonEmpty().size(), looks.size() + 2);
    EXPECT_EQ(b.instanceCount(), looks.size() * 2 + 2);
}

TEST(Batcher, EmissionAndOverrideColourTravelPerInstance) {
    const Mesh box = makeBox(Vec3(1.0f));
    Material glow = *Material::lit(Color::white());
    glow.emission = Color(0.2f, 0.4f, 0.6f);
    Batcher b;
    b.begin();
    b.add(box, 0, glow, Mat4(1.0f), Color(0.1f, 0.2f, 0.3f, 0.5f));
    const auto batches = b.nonEmpty();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->instances[0].color, Vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(batches[0]->instances[0].emission, Vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Batcher, EachFrameStartsEmptyAndUnusedBatchesGo) {
    auto a = std::make_unique<Mesh>(makeBox(Vec3(1.0f)));
    const Mesh other = makeSphere(0, 1.0f);
    const Material m;
    Batcher b;
    b.begin();
    b.add(*a, 0, m, Mat4(1.0f));
    b.add(other, 0, m, Mat4(1.0f));
    b.begin();
    EXPECT_TRUE(b.nonEmpty().empty());
    b.add(other, 0, m, Mat4(1.0f));
    b.begin();  // the box's batch was unused for a whole frame
    b.begin();
    b.add(other, 0, m, Mat4(1.0f));
    a.reset();
    const auto batches = b.nonEmpty();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->key.mesh, &other);
}

// The opaque pass goes nearest first so that the depth test spares the shading of what is
// hidden: a batch counts as near as its nearest instance, measured to the mesh's centre (a
// ground plane's instance sits at its middle, not at its near edge).
TEST(Batcher, NearestFirstOrdersBatchesByTheirNearestInstance) {
    const Mesh box = makeBox(Vec3(1.0f));
    const Mesh gem = makeGem(GemShape{});
    Mesh ground = makePlane(Vec2(100.0f, 100.0f));
    // Its vertices moved 40 along z: the centre, not the origin, says how far it is.
    for (Vertex& v : ground.vertices) v.position.z += 40.0f;
    ground.recalculateBounds();
    const Material look = *Material::lit(Color::white());
    auto at = [](float z) { return composeTrs(Vec3(0, 0, z), Quat(1, 0, 0, 0), Vec3(1)); };
    Batcher b;
    b.begin();
    b.add(ground, 0, look, at(0.0f));  // centre 40 away
    b.add(box, 0, look, at(30.0f));
    b.add(gem, 0, look, at(50.0f));
    b.add(gem, 0, look, at(5.0f));  // the gems' nearest is 5 away
    b.add(box, 0, look, at(12.0f));
    const auto order = b.nearestFirst(Vec3(0.0f));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->key.mesh, &gem);
    EXPECT_EQ(order[1]->key.mesh, &box);
    EXPECT_EQ(order[2]->key.mesh, &ground);
    // From the far side: the far gem at 50, the ground's centre at 60, the far box at 70.
    const auto back = b.nearestFirst(Vec3(0, 0, 100.0f));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0]->key.mesh, &gem);
    EXPECT_EQ(back[1]->key.mesh, &ground);
    EXPECT_EQ(back[2]->key.mesh, &box);
}

}  // namespace
}  // namespace rf
