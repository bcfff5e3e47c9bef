// The upgrade tent in the real levels, drawn in a real window on phone and landscape screens:
// how much of the frame it takes in the wall view, with the climber low at the wall's end
// nearest the tent, and that it is back, whole, once he walks on the ground towards it. What
// the tent takes is what its presence changes: the same frame is drawn again with the tent
// taken away and the pixels that differ clearly are counted, so a faint ghost counts for
// little and a solid roof for all it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "camera/camera_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "player/player.h"
#include "tests/support/every_level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

// Phones upright, a tall 19.5:9 one, and a landscape window, where the tent's roof came nearest
// to the middle of the frame.
const PhoneScreen kScreens[] = {
    {"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

// Above this the frame plainly shows the tent: a difference no dithering or fog would make.
constexpr int kClearDifference = 40;

// In the wall view the tent may leave a sliver at the frame's edge, no more: the roof that cut
// into the mining was a fifth to a quarter of a landscape frame and a tenth of a portrait one.
constexpr float kMostInWallView = 0.02f;
// Walking to it, a few metres off, the tent is one of the big things on the screen.
constexpr float kLeastOnTheWayThere = 0.06f;

class TentInView : public test::EveryLevelInWindow {
protected:
    // The share of the frame that the tent changes clearly, from the view as it stands.
    float tentShare(GameObject& tent, const std::string& name) {
        const auto [with, without] = picturesWithAndWithout(tent, name, "tent");
        long changed = 0;
        for (std::size_t i = 0; i < with.size(); i += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(with[i + c] - without[i + c]));
            changed += most > kClearDifference ? 1 : 0;
        }
        return float(changed) / float(width() * height());
    }
};

TEST_P(TentInView, StaysOutOfTheWallViewAndShowsOnTheWayToIt) {
    const auto& [level, screen] = GetParam();
    const std::string name = fmt::format("level{}_{}", level, screen.name);
    Engine::get().loadScene(level);
    run(3);
    Scene& scene = *Engine::get().activeScene();
    GameObject* tent = scene.find("tent_model");
    GameObject* zone = scene.find("tent");
    CameraController* camera = CameraController::instance.get();
    Player* player = Player::instance.get();
    ASSERT_TRUE(tent && zone && camera && player);
    // A stand-in takes the climber's place where the test puts it; the character himself is
    // out of the picture, and out of the tent's zone.
    const float wallEnd = player->x_wall_right_clamp;
    const float low = player->y_wall_clamp_min + 1.0f;
    player->gameObject().setActive(false);
    GameObject& stand = scene.createObject("stand_in");
    camera->FollowTarget = &stand.transform();

    stand.transform().setPosition(Vec3(wallEnd, low, -1.6f));
    camera->LookAtPlayer_OnWall();
    run(150);
    const float onWall = tentShare(*tent, fmt::format("tent_{}_wall", name));

    // Down from the wall, on the way to the tent, a few steps short of its zone.
    const Vec3 door = zone->transform().position();
    stand.transform().setPosition(Vec3(door.x - 3.0f, 1.0f, door.z));
    camera->LookAtPlayer_OnGround();
    run(120);
    const float walking = tentShare(*tent, fmt::format("tent_{}_walking", name));

    std::printf("%s: the tent takes %.3f of the wall view, %.3f of the walk to it\n", name.c_str(),
                onWall, walking);
    EXPECT_LT(onWall, kMostInWallView);
    EXPECT_GT(walking, kLeastOnTheWayThere);
}

INSTANTIATE_TEST_SUITE_P(Levels, TentInView, test::everyLevelOn(kScreens), test::levelOnScreenName);

}  // namespace
}  // namespace rf::content
