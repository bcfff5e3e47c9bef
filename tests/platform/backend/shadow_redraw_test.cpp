// The shadow map keeps its texels between frames and redraws only where casters changed: the
// picture must be exactly what a full redraw gives, also where a caster has just left.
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

class ShadowRedraw : public test::SceneInWindow {
protected:
    void SetUp() override {
        open(360, 640, "shadow test", [this](Scene& s) { build(s); });
    }
    void build(Scene& scene) {
        const auto block = share(makeBox(Vec3(1.0f)));
        for (int x = -3; x <= 3; x += 2) {
            GameObject& o = scene.createObject("Block");
            o.transform().setPosition(Vec3(float(x), 0.5f, 2.0f));
            o.addComponent<MeshRenderer>(block, Material::lit(Color::hex(0xd9b36c)));
        }
        GameObject& mover = scene.createObject("Mover");
        mover.addComponent<MeshRenderer>(block, Material::lit(Color::hex(0x3060c0)));
        mover_ = &mover.transform();
        GameObject& ground = scene.createObject("Ground");
        ground
            .addComponent<MeshRenderer>(share(makePlane(Vec2(60.0f), 4)),
                                        Material::lit(Color::hex(0x8fd16a)))
            .castShadows = false;
        GameObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
        sun_ = &sun.addComponent<Light>();
        GameObject& cam = scene.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(Vec3(0.0f, 6.0f, -10.0f));
        cam.transform().setEulerAngles(Vec3(25.0f, 0.0f, 0.0f));
        cam.addComponent<Camera>();
    }
    Transform* mover_ = nullptr;
    Light* sun_ = nullptr;
};

TEST_F(ShadowRedraw, KeptTexelsMatchAFullRedraw) {
    mover_->setPosition(Vec3(-2.0f, 1.5f, -2.0f));
    const std::vector<unsigned char> first = drawnPixels();
    const int casters = Renderer::get().lastFrame().shadowCasters;
    std::vector<unsigned char> kept;
    for (int step = 1; step <= 4; ++step) {
        mover_->setPosition(Vec3(-2.0f + 1.2f * float(step), 1.5f, -2.0f));
        kept = drawnPixels();
        EXPECT_LT(Renderer::get().lastFrame().shadowCastersDrawn, casters)
            << "only the casters near the moving one are drawn again";
    }
    EXPECT_NE(kept, first) << "the moving block and its shadow show elsewhere";

    // A frame without shadows loses the map; the next one draws it whole.
    sun_->shadows = false;
    drawnPixels();
    sun_->shadows = true;
    const std::vector<unsigned char> full = drawnPixels();
    EXPECT_EQ(Renderer::get().lastFrame().shadowCastersDrawn, casters);
    EXPECT_TRUE(kept == full) << "the kept map differs from a full redraw";
}

}  // namespace
}  // namespace rf
