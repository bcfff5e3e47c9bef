// Every pass uploads its instances into one buffer and each mesh's vertex array keeps pointing
// at its slice while the slice stays put. A count that changes moves the slices after it; a
// renderer made again reuses buffer names: the picture must follow both, never a stale slice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "tests/support/scene_in_window.h"

namespace rf {
namespace {

class InstanceSlices : public test::SceneInWindow {
protected:
    void SetUp() override {
        open(320, 480, "instance slices test", [this](Scene& s) { build(s); });
    }
    void build(Scene& scene) {
        // Blocks of one shared mesh make one batch of many instances; blocks of meshes of
        // their own make batches of one, each in a colour of its own.
        const auto shared = share(makeBox(Vec3(0.8f)));
        for (int x = -2; x <= 2; ++x) {
            GameObject& o = scene.createObject("Shared");
            o.transform().setPosition(Vec3(float(x), 2.0f, 2.0f));
            renderers_.push_back(&o.addComponent<MeshRenderer>(
                shared, Material::lit(Color(0.2f + 0.15f * float(x + 2), 0.3f, 0.8f))));
        }
        for (int x = -2; x <= 2; ++x) {
            GameObject& o = scene.createObject("Own");
            o.transform().setPosition(Vec3(float(x), 0.5f, 2.0f));
            o.addComponent<MeshRenderer>(
                share(makeBox(Vec3(0.8f))),
                Material::lit(Color(0.9f, 0.2f + 0.15f * float(x + 2), 0.1f)));
        }
        GameObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
        sun.addComponent<Light>();
        GameObject& cam = scene.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(Vec3(0.0f, 3.0f, -6.0f));
        cam.transform().setEulerAngles(Vec3(15.0f, 0.0f, 0.0f));
        cam.addComponent<Camera>();
    }
    std::vector<MeshRenderer*> renderers_;
};

TEST_F(InstanceSlices, APictureFollowsMovedSlicesAndANewRenderer) {
    const std::vector<unsigned char> all = drawnPixels();
    EXPECT_EQ(drawnPixels(), all) << "a frame that keeps every slice in place";
    renderers_[1]->enabled = false;
    renderers_[3]->enabled = false;
    const std::vector<unsigned char> fewer = drawnPixels();
    EXPECT_NE(fewer, all);
    renderers_[1]->enabled = true;
    renderers_[3]->enabled = true;
    EXPECT_TRUE(drawnPixels() == all)
        << "the slices moved back; a stale pointer shows other colours";
    renderers_[1]->enabled = false;
    renderers_[3]->enabled = false;
    EXPECT_TRUE(drawnPixels() == fewer);

    // Made again in the same context, the new buffers may get the old names, while the vertex
    // arrays still point at the old buffers, which hold the last frame's instances.
    renderers_[1]->enabled = true;
    renderers_[3]->enabled = true;
    EXPECT_TRUE(drawnPixels() == all);
    Renderer::get().shutdown();
    ASSERT_TRUE(Renderer::get().init());
    renderers_[2]->setColor(Color(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(drawnPixels() == all) << "drawn from the old renderer's instances";
}

}  // namespace
}  // namespace rf
