// The game camera over the real level 1 in a real window, on phone-shaped screens: how much of
// the frame is flat ground, the band along the bottom edge where the ground is all there is.
// The ground is drawn in a key colour that nothing else has, so the count cannot mistake the
// hills or the path for it. The pictures are kept beside the test binary. Without a display there
// is nothing to draw into, and the test is skipped.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "content/game_content.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "ui/camera_controller.h"

namespace rf::content {
namespace {

struct Framing {
    const char* name;
    int width;
    int height;
    bool onWall;
    Vec3 miner;  // where the followed character stands
};

// Low on the wall, the worst case for ground under the wall; on the ground at the shop.
const Framing kFramings[] = {
    {"wall_low_720x1280", 720, 1280, true, Vec3(0.5f, 2.2f, -1.6f)},
    {"wall_low_720x1560", 720, 1560, true, Vec3(0.5f, 2.2f, -1.6f)},
    {"shop_720x1280", 720, 1280, false, Vec3(-7.4f, 1.0f, -4.9f)},
    {"shop_720x1560", 720, 1560, false, Vec3(-7.4f, 1.0f, -4.9f)},
};

// Pure magenta, unlit: near the camera nothing else in the level comes close to it.
bool isKey(const unsigned char* p) {
    return p[0] > 200 && p[1] < 70 && p[2] > 200;
}

class FramingPicture : public ::testing::TestWithParam<Framing> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        const Framing& f = GetParam();
        if (!window_.open(f.width, f.height, "framing")) GTEST_SKIP() << "no display to draw into";
        test::resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        registerScenes();
    }
    void TearDown() override { test::resetEngine(); }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            window_.pollEvents();
            Engine::get().tick(1.0f / 60);
            // The lens reads the screen's shape from the renderer, as in the game.
            Renderer::get().drawScene(*Engine::get().activeScene(), window_.widthPx(),
                                      window_.heightPx());
        }
    }

    DesktopWindow window_;
    test::TempDataFolder data_{"rf_framing_picture"};
};

TEST_P(FramingPicture, FlatGroundTakesLittleOfTheFrame) {
    const Framing& f = GetParam();
    Engine::get().loadScene(1);
    run(3);
    Scene& scene = *Engine::get().activeScene();
    GameObject* ground = scene.find("Ground");
    ASSERT_NE(ground, nullptr);
    ground->getComponent<MeshRenderer>()->setMaterial(Material::unlit(Color(1, 0, 1), "key"));
    CameraController* camera = CameraController::instance.get();
    ASSERT_NE(camera, nullptr);
    // A stand-in keeps the view still where the test puts it; the character, who would fill the
    // bottom rows, is taken out of the picture.
    ASSERT_NE(Player::instance.get(), nullptr);
    Player::instance->gameObject().setActive(false);
    GameObject& stand = scene.createObject("stand_in");
    stand.transform().setPosition(f.miner);
    camera->FollowTarget = &stand.transform();
    if (f.onWall)
        camera->LookAtPlayer_OnWall();
    else
        camera->LookAtPlayer_OnGround();
    run(150);
    Renderer::get().drawScene(scene, window_.widthPx(), window_.heightPx());
    EXPECT_TRUE(saveScreenshot(std::filesystem::current_path() / fmt::format("{}.png", f.name),
                               window_.widthPx(), window_.heightPx()));
    const int w = window_.widthPx(), h = window_.heightPx();
    std::vector<unsigned char> rgba(std::size_t(w) * std::size_t(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Rows from the bottom edge up that are almost all ground: the band the player sees as an
    // empty floor under the action.
    int band = 0;
    for (int y = 0; y < h; ++y, ++band) {
        int key = 0;
        for (int x = 0; x < w; ++x) key += isKey(&rgba[(std::size_t(y) * w + x) * 4]) ? 1 : 0;
        if (key < w * 9 / 10) break;
    }
    const float share = float(band) / float(h);
    std::printf("%s: the bottom %.3f of the frame is flat ground\n", f.name, share);
    EXPECT_LT(share, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, FramingPicture, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::content
