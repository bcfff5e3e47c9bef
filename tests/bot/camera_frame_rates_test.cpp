// The camera through the shipped levels at the frame rates a phone runs at, the bot playing: at
// 15, 30 and 60 frames a second the miner stays whole on the screen all the way (the walk, the
// climb, the mining, the descent), the shop's name reads whole beside him while he sells, and in
// the tent he stands above the upgrade panel, once the view has come round to each place. The
// follow closes its share of the gap per elapsed time, so the three rates trace one path: at 60
// frames a second it is the path of a share per frame, and at 15 and 30 the camera stands where
// it stands at 60 at the same moment of a plain walk, within a few hundredths of a unit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "bot/autoplay.h"
#include "camera/camera_controller.h"
#include "camera/readable_sign.h"
#include "economy/player_stats.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "player/player.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"

namespace rf::bot {
namespace {

struct PlayedRun {
    int scene;
    int framesPerSecond;
    int width;
    int height;
};

std::string runName(const ::testing::TestParamInfo<PlayedRun>& info) {
    const PlayedRun& r = info.param;
    return fmt::format("level{}_{}fps_{}x{}", r.scene, r.framesPerSecond, r.width, r.height);
}

std::vector<PlayedRun> allRuns() {
    std::vector<PlayedRun> runs;
    for (int scene = 1; scene <= 4; ++scene)
        for (const int fps : {15, 30, 60})
            for (const Vec2 size : {Vec2(720, 1560), Vec2(1280, 720)})
                runs.push_back({scene, fps, int(size.x), int(size.y)});
    return runs;
}

// The miner's meshes on the screen, from the corners of their world boxes.
std::optional<ScreenBox> minerOnScreen(const Player& player, const Camera& camera) {
    std::optional<ScreenBox> span;
    for (const MeshRenderer* r : player.gameObject().getComponentsInChildren<MeshRenderer>()) {
        const Aabb box = r->worldBounds();
        if (!box.valid() || !r->gameObject().activeInHierarchy()) continue;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 s = camera.worldToScreenPoint(box.corner(corner));
            if (s.z <= 0.0f) return std::nullopt;
            if (!span) span = ScreenBox{Vec2(s), Vec2(s)};
            span->min = glm::min(span->min, Vec2(s));
            span->max = glm::max(span->max, Vec2(s));
        }
    }
    return span;
}

bool inFrame(const ScreenBox& box, const PlayedRun& run) {
    return box.min.x >= 0.0f && box.min.y >= 0.0f && box.max.x <= float(run.width) &&
           box.max.y <= float(run.height);
}

std::string describe(const ScreenBox& box) {
    return fmt::format("x {:.0f}-{:.0f} y {:.0f}-{:.0f}", box.min.x, box.max.x, box.min.y,
                       box.max.y);
}

class CameraFrameRates : public test::ShippedScenesHeadless<::testing::TestWithParam<PlayedRun>> {
protected:
    void SetUp() override {
        startScenes({.width = GetParam().width, .height = GetParam().height, .seed = 1});
        Engine::get().loadScene(GetParam().scene);
    }
    void frame(Autoplay& bot) {
        if (Camera* lens = Camera::main()) lens->setPixelSize(GetParam().width, GetParam().height);
        bot.beforeFrame(Engine::get().activeScene(), Time::time());
        TouchInput::instance().beginFrame();
        Engine::get().tick(1.0f / float(GetParam().framesPerSecond));
    }

    test::TempDataFolder data_{"rf_camera_frame_rates"};
};

// How long the view has to come round to a place once he is in it: the tent's view tween takes
// a second, the shop's name is framed by the follow.
constexpr double kSettleSeconds = 1.0;
constexpr double kPlaySeconds = 75.0;

TEST_P(CameraFrameRates, TheMinerAndWhatHeIsDoingStayOnTheScreen) {
    const PlayedRun& run = GetParam();
    Autoplay bot;
    // Enough money for the tool from the start: the bot buys it in the tent first.
    bool funded = false;
    double inShopSince = -1.0, inTentSince = -1.0;
    int shopFrames = 0, tentFrames = 0;
    std::string minerOut, signOut, underPanel;
    while (Time::time() < kPlaySeconds) {
        frame(bot);
        const CameraController* camera = CameraController::instance.get();
        const Player* player = Player::instance.get();
        const Camera* lens = Camera::main();
        const UIManager* hud = UIManager::instance.get();
        if (!camera || !player || !lens || !hud) continue;
        if (!funded && PlayerStats::instance) {
            PlayerStats::instance->ChangeMoneyCount(5000);
            funded = true;
        }
        const double now = Time::time();
        const auto at = [&](const ScreenBox& box) {
            return fmt::format("{:.2f} s ({}): {}", now, phaseName(bot.brain().phase()),
                               describe(box));
        };
        const std::optional<ScreenBox> miner = minerOnScreen(*player, *lens);
        ASSERT_TRUE(miner) << now << " s: the miner is behind the camera";
        if (minerOut.empty() && !inFrame(*miner, run)) minerOut = at(*miner);

        bool inShop = false;
        for (const FramedSign& framed : camera->framedSigns) {
            if (!framed.sign || !framed.zone ||
                !framed.zone->bounds().contains(player->transform().position()))
                continue;
            inShop = true;
            if (inShopSince < 0.0) inShopSince = now;

            ++shopFrames;
            const std::optional<ScreenBox> board = framed.sign->boardOnScreen(*lens);
            ASSERT_TRUE(board) << now << " s: the shop's name is behind the camera";
            if (signOut.empty() && !inFrame(*board, run)) signOut = at(*board);
        }
        if (!inShop) inShopSince = -1.0;

        const GameObject* panel = hud->UpgradePanel.get();
        if (camera->viewAtUpgrade() && panel && panel->activeInHierarchy()) {
            if (inTentSince < 0.0) inTentSince = now;
            if (now - inTentSince >= kSettleSeconds) {
                ++tentFrames;
                const UiRect& r = panel->getComponent<RectTransform>()->canvasRect();
                const float top = hud->canvas->canvasToScreen(Vec2(0.0f, r.y + r.h)).y;
                if (underPanel.empty() && miner->min.y < top)
                    underPanel = at(*miner) + fmt::format(", the panel's top at {:.0f}", top);
            }
        } else {
            inTentSince = -1.0;
        }
    }
    EXPECT_EQ(minerOut, "") << "the miner left the frame";
    EXPECT_EQ(signOut, "") << "the shop's name left the frame";
    EXPECT_EQ(underPanel, "") << "the miner went under the upgrade panel";
    // The run went where it is meant to look.
    EXPECT_GT(shopFrames, 0) << "he never sold";
    EXPECT_GT(tentFrames, 0) << "he never stood in the tent";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CameraFrameRates, ::testing::ValuesIn(allRuns()), runName);

}  // namespace
}  // namespace rf::bot
