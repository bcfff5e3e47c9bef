// Price pop-ups by the frame's edges, as the game shows them: the level's own wall view through
// the game camera on a portrait phone, a tall one and a landscape window, the HUD and its
// pop-up template as the level scenes get them. Prices rise on alternate sides of the miner
// the camera keeps in the middle, so that the long ones reach towards the sides; what they
// draw (the gem's sprite and each glyph of the price) stays inside the frame from the frame
// they show on until they are gone, the fading drift and a price added to one included.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "camera/camera_controller.h"
#include "content/camera/add_camera.h"
#include "content/camera/camera_level_data.h"
#include "content/game_content.h"
#include "content/shop/shop_level_data.h"
#include "content/wall/wall_level_data.h"
#include "gems/gem.h"
#include "hud/hud.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/drawn_box.h"
#include "tests/support/engine_reset.h"
#include "tests/support/phone_screen.h"
#include "tests/support/still_climber.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {
    {"720x1560", 720, 1560, {}}, {"720x1280", 720, 1280, {}}, {"1280x720", 1280, 720, {}}};

struct Prices {
    const char* name;
    std::vector<GemType> gems;  // one burst, in the order the tray stacks them
    // A hint covers the screen from the burst's first price on: the others can only be added
    // to it, and the sum has more digits than the first.
    bool sum = false;
};

const Prices kPrices[] = {
    {"short", {GemType::Red_Small, GemType::Red_Medium, GemType::Red_Small, GemType::Red_Large}},
    {"long",
     {GemType::Pink_Large, GemType::Green_Large, GemType::Pink_Medium, GemType::Purple_Medium,
      GemType::Pink_Large, GemType::Blue_Large}},
    {"sum", {GemType::Purple_Large, GemType::Pink_Large, GemType::Pink_Large}, true},
};

struct EdgeCase {
    PhoneScreen screen;
    Prices prices;
    float minerHeight;  // on the wall, low where the view rises to show the path
};

std::vector<EdgeCase> edgeCases() {
    std::vector<EdgeCase> out;
    for (const PhoneScreen& s : kScreens)
        for (const Prices& p : kPrices)
            for (const float height : {2.2f, 7.0f}) out.push_back({s, p, height});
    return out;
}

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.screen.name << " " << c.prices.name << " at " << c.minerHeight;
}

std::string caseName(const ::testing::TestParamInfo<EdgeCase>& info) {
    const EdgeCase& c = info.param;
    return fmt::format("{}_{}_{}", c.screen.name, c.prices.name,
                       c.minerHeight < 5.0f ? "low" : "high");
}

nlohmann::json levelThree() {
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, 3));
    return nlohmann::json::parse(in);
}

class PopUpEdgeTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    void SetUp() override {
        const EdgeCase& c = GetParam();
        test::resetEngine();
        TweenEngine::install();
        fillExecutionOrder();
        input.setScreenSize(c.screen.width, c.screen.height);
        const nlohmann::json level = levelThree();
        const CameraLevelData view = parseCameraLevelData(level, "level3");
        trayFromMiner = -parseCarryLevelData(level, "level3").offsetOnWall;
        Engine::get().registerScene(1, "edge", [this, c, view](Scene& scene) {
            GameObject& miner = scene.createObject("miner");
            miner.transform().setPosition(Vec3(0.0f, c.minerHeight, -1.6f));
            miner.addComponent<test::StillClimber>();
            miner_ = &miner.transform();
            camera_ = &addCamera(scene, view, miner.transform());
            hud = &addHud(scene);
            scene.findComponent<UiCanvas>(true)->setInput(&input);
        });
        Engine::get().loadScene(1);
        frames(1);
        camera_->LookAtPlayer_OnWall();
        frames(120);  // the view has settled on the wall
    }
    void TearDown() override { test::resetEngine(); }

    Camera& lens() { return *camera_->lens; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            lens().setPixelSize(GetParam().screen.width, GetParam().screen.height);
            Engine::get().tick(1.0f / 60);
        }
    }
    std::vector<GameObject*> popUps() {
        std::vector<GameObject*> out;
        for (GameObject* o : Engine::get().activeScene()->rootObjects())
            if (o->name() == "Sell_Pop_Up" && !o->isDestroyPending()) out.push_back(o);
        return out;
    }
    Gem& gemOf(GemType type) {
        GameObject& o = Engine::get().templates().createObject("gem");
        Gem& gem = o.addComponent<Gem>();
        gem.type = type;
        return gem;
    }

    TouchInput input;
    UIManager* hud = nullptr;
    Vec3 trayFromMiner{0.0f};
    Ref<Transform> miner_;
    Ref<CameraController> camera_;
};

TEST_P(PopUpEdgeTest, WhatAPriceDrawsStaysInsideTheFrameAllItsWay) {
    const EdgeCase& c = GetParam();
    GameObject* hint = nullptr;
    if (c.prices.sum) {
        // Anchored in the middle: a widget stretched over the whole screen is a backdrop, not
        // something to keep off.
        const Vec2 screen = hud->canvas->canvasSize() - Vec2(8.0f);
        hint = &createImage(hud->canvas->gameObject(), "Hint",
                            UiLayout::at({0.5f, 0.5f}, {0, 0}, screen), Color::white())
                    .gameObject();
        hint->setActive(false);
    }
    // As the tray stacks a block's gems: each at its place on the tray, a random step aside and
    // up, and 4 units towards the camera; in a sum the others follow the first a little later.
    Random random(17);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < c.prices.gems.size(); ++i) {
        const Gem& gem = gemOf(c.prices.gems[i]);
        total += gem.GetPrice();
        const Vec3 onTray =
            miner_->position() + trayFromMiner + Vec3(random.range(-0.4f, 0.4f), 0.0f, 0.0f);
        hud->InstantiateSellPopUp(
            gem, onTray + Vec3(random.range(-1.0f, 1.0f), random.range(0.0f, 1.0f), -4.0f),
            c.prices.sum && i > 0 ? 0.2f : 0.0f);
    }
    const float width = float(c.screen.width);
    const float height = float(c.screen.height);
    std::map<ObjectId, std::int64_t> read;
    for (int frame = 0; frame < 480; ++frame) {
        frames(1);
        for (GameObject* o : popUps()) {
            if (hint && !hint->activeSelf()) hint->setActive(true);
            const WorldText* text = o->getComponentInChildren<WorldText>();
            read[o->instanceId()] = std::stoll(text->text.substr(1));
            const std::optional<ScreenBox> box = test::drawnBox(lens(), *o);
            if (!box) continue;
            const std::string at = fmt::format("frame {}, \"{}\"", frame, text->text);
            EXPECT_GE(box->min.x, 0.0f) << at << ": cut by the left edge";
            EXPECT_LE(box->max.x, width) << at << ": cut by the right edge";
            EXPECT_GE(box->min.y, 0.0f) << at << ": cut by the bottom edge";
            EXPECT_LE(box->max.y, height) << at << ": cut by the top edge";
        }
        if (HasFailure()) break;
    }
    EXPECT_TRUE(popUps().empty()) << "all gone in eight seconds";
    std::int64_t shown = 0;
    for (const auto& [id, price] : read) shown += price;
    // In a sum the others are added only where the longer price still fits; else they are left
    // out once the hint has stood too long.
    if (c.prices.sum)
        EXPECT_GE(shown, c.prices.gems.empty() ? 0 : gemPrice(c.prices.gems.front()));
    else
        EXPECT_EQ(shown, total) << "every price shows";
}

INSTANTIATE_TEST_SUITE_P(Edges, PopUpEdgeTest, ::testing::ValuesIn(edgeCases()), caseName);

}  // namespace
}  // namespace rf::content
