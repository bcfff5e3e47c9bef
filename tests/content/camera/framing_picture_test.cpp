// The game camera over the real level 1 in a real window, on phone-shaped screens: how much of
// the frame is flat ground, the band along the bottom edge where the ground is all there is,
// and how much of the miner the tent view shows. What is counted is drawn in a key colour that
// nothing else has, so the count cannot mistake the hills or the path for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "camera/camera_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "player/player.h"
#include "tests/support/level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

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
const Color kKey(1, 0, 1);
bool isKey(const unsigned char* p) {
    return p[0] > 200 && p[1] < 70 && p[2] > 200;
}

void paintKey(GameObject& object) {
    for (MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>(true))
        r->setMaterial(Material::unlit(kKey, "key"));
}

long keyPixels(const std::vector<unsigned char>& rgba) {
    long key = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) key += isKey(&rgba[i]) ? 1 : 0;
    return key;
}

class FramingPicture : public test::LevelInWindow<Framing> {
protected:
    void SetUp() override { open(GetParam().width, GetParam().height); }
};

class TentPicture : public test::LevelInWindow<PhoneScreen> {
protected:
    void SetUp() override { open(GetParam().width, GetParam().height); }
};

TEST_P(FramingPicture, FlatGroundTakesLittleOfTheFrame) {
    const Framing& f = GetParam();
    Engine::get().loadScene(1);
    run(3);
    Scene& scene = *Engine::get().activeScene();
    GameObject* ground = scene.find("Ground");
    ASSERT_NE(ground, nullptr);
    paintKey(*ground);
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
    const std::vector<unsigned char> rgba = picture(f.name);
    const int w = width(), h = height();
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

// The miner at the tent's bench: the share of him that the tent view shows, against the same
// view with the tent taken away.
TEST_P(TentPicture, TheTentViewShowsTheMiner) {
    Engine::get().loadScene(1);
    run(3);
    Scene& scene = *Engine::get().activeScene();
    Player* player = Player::instance.get();
    GameObject* tent = scene.find("tent_model");
    GameObject* zone = scene.find("tent");
    ASSERT_TRUE(player && tent && zone);
    paintKey(player->gameObject());
    player->transform().setPosition(zone->transform().position());
    run(120);
    const long seen = keyPixels(picture(fmt::format("tent_{}", GetParam().name)));
    tent->setActive(false);
    const long whole = keyPixels(picture(fmt::format("tent_{}_without_tent", GetParam().name)));
    const int frame = width() * height();
    std::printf("%s: %ld of the miner's %ld pixels in sight\n", GetParam().name, seen, whole);
    ASSERT_GT(whole, frame / 100) << "the view does not frame the miner";
    EXPECT_GT(float(seen), 0.75f * float(whole));
}

const PhoneScreen kScreens[] = {{"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}};

INSTANTIATE_TEST_SUITE_P(PhoneScreens, TentPicture, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

INSTANTIATE_TEST_SUITE_P(PhoneScreens, FramingPicture, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::content
