// The coins of a sale, as the player sees them on the HUD of a level: each flies from the shop
// into the coin icon of the money counter, straight on without passing it, and arrives inside
// the icon, on a portrait, a tall and a landscape screen with the game's lens for each.
#include <gtest/gtest.h>

#include <optional>

#include "camera/view_fit.h"
#include "hud/hud.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/hud_scene.h"
#include "tests/support/widget_on_screen.h"

namespace rf::content {
namespace {

class ShopAt final : public IHudLevel {
public:
    explicit ShopAt(Vec3 at) : at_(at) {}
    void LoadNextLevel() override {}
    void SellGemsOnLoadingLevel() override {}
    std::optional<Vec3> GemShopPosition() const override { return at_; }

private:
    Vec3 at_;
};

struct Shape {
    int w, h;
};

class CoinFlightTest : public test::HudScene<::testing::TestWithParam<Shape>> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        openHud(
            shape.w, shape.h,
            [this, shape](Scene& scene) {
                // The miner by the shop, seen as the camera follows him on the ground.
                GameObject& eye = scene.createObject("Main Camera");
                eye.setTag("MainCamera");
                eye.transform().setPosition(Vec3(-6.0f, 4.5f, -13.5f));
                eye.transform().setEulerAngles(Vec3(5.0f, 0, 0));
                camera = &eye.addComponent<Camera>();
                camera->setPixelSize(shape.w, shape.h);
                camera->fieldOfView = fitViewToAspect(camera->aspect(), 55.0f).fieldOfView;
            },
            [this](Scene&) { hud->level = &shop; });
    }
    GameObject* flyingCoin() {
        for (GameObject* o : Engine::get().activeScene()->rootObjects())
            if (o->name() == "Coin" && !o->isDestroyPending()) return o;
        return nullptr;
    }
    // The icon's rectangle in screen pixels (y up).
    UiRect icon() const { return test::widgetOnScreen(*hud->MoneyIcon); }
    // The coin's middle on the screen and its radius there, in pixels.
    std::pair<Vec2, float> onScreen(const GameObject& coin) const {
        const Vec3 at = coin.transform().position();
        const float radius =
            coin.getComponent<SpriteRenderer>()->size.x / 2 * coin.transform().lossyScale().x;
        const Vec3 middle = camera->worldToScreenPoint(at);
        const Vec3 edge = camera->worldToScreenPoint(at + camera->transform().right() * radius);
        return {Vec2(middle), glm::length(Vec2(edge) - Vec2(middle))};
    }

    ShopAt shop{Vec3(-7.3f, 1.0f, -4.9f)};
    Camera* camera = nullptr;
};

TEST_P(CoinFlightTest, ACoinFliesStraightIntoTheCounterIconAndEndsInsideIt) {
    hud->InstantianteMoney();
    const UiRect target = icon();
    const Vec2 middle(target.x + target.w / 2, target.y + target.h / 2);
    float before = 1e9f;
    GameObject* coin = flyingCoin();
    ASSERT_NE(coin, nullptr);
    for (int frame = 0; frame < 120 && !coin->transform().parent(); ++frame) {
        const float away = glm::length(onScreen(*coin).first - middle);
        EXPECT_LE(away, before + 0.5f) << "frame " << frame << ": the coin turned away";
        before = away;
        frames(1);
    }
    ASSERT_NE(coin->transform().parent(), nullptr) << "the coin never landed";
    const auto [at, radius] = onScreen(*coin);
    EXPECT_GE(at.x - radius, target.x - 1);
    EXPECT_LE(at.x + radius, target.right() + 1);
    EXPECT_GE(at.y - radius, target.y - 1);
    EXPECT_LE(at.y + radius, target.bottom() + 1);
    const Ref<GameObject> landed(coin);
    frames(10);
    EXPECT_FALSE(landed) << "the coin stayed on the icon";
}

INSTANTIATE_TEST_SUITE_P(Screens, CoinFlightTest,
                         ::testing::Values(Shape{720, 1280}, Shape{720, 1560}, Shape{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace rf::content
