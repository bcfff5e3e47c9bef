#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace rf {
namespace {

// A camera looking down +z from the origin, 100 screen pixels to a world unit at any depth:
// simple enough to check by hand, and a real inverse pair.
class UiWorldTest : public UiFixture {
protected:
    UiWorldTest() {
        canvas.planeDistance = 5;
        canvas.camera.screenToWorld = [](Vec2 s, float depth) {
            return Vec3(s.x / 100, s.y / 100, depth);
        };
        canvas.camera.worldToScreen = [](const Vec3& w) { return Vec3(w.x * 100, w.y * 100, w.z); };
    }
};

TEST_F(UiWorldTest, WidgetTransformsSitAtTheirPivotsInTheWorld) {
    auto& panel = createWidget(root(), "Panel", UiLayout::at({1, 1}, {0, 0}, {400, 200}));
    auto& money = createLabel(panel, "Money", UiLayout::at({0, 0}, {50, 20}, {100, 50}), "0", 40);
    setScreen(540, 960);
    // The label's pivot: panel from canvas (680, 1720); label's corner at +(50, 20) units; half
    // that in pixels.
    Vec2 screen = canvas.widgetScreenPosition(*money.gameObject().getComponent<RectTransform>());
    EXPECT_NEAR(screen.x, 365, 1e-3f);
    EXPECT_NEAR(screen.y, 870, 1e-3f);
    Vec3 world = money.gameObject().transform().position();
    EXPECT_NEAR(world.x, 3.65f, 1e-4f);
    EXPECT_NEAR(world.y, 8.70f, 1e-4f);
    EXPECT_NEAR(world.z, 5, 1e-4f);
    Vec3 asked = canvas.widgetWorldPosition(*money.gameObject().getComponent<RectTransform>());
    EXPECT_NEAR(glm::distance(asked, world), 0, 1e-4f);

    // A 3D object parented to the label keeping its world pose follows the label.
    GameObject& coin = scene.createObject("Coin");
    coin.transform().setPosition(world + Vec3(0, -0.5f, 0.5f));
    coin.transform().setParent(&money.gameObject().transform());
    panel.getComponent<RectTransform>()->anchoredPosition.x = -200;
    canvas.layout();
    EXPECT_NEAR(coin.transform().position().x, 2.65f, 1e-4f);
    EXPECT_NEAR(coin.transform().position().y, 8.20f, 1e-4f);
}

TEST_F(UiWorldTest, WorldFollowingWidgetsSitAtTheProjectedPoint) {
    auto& popUp = createLabel(root(), "PopUp", UiLayout::at({0, 0}, {0, 0}, {200, 100}), "$30", 40);
    auto& rect = *popUp.gameObject().getComponent<RectTransform>();
    rect.pivot = {0.5f, 0.5f};
    rect.followWorld = Vec3(3, 4, 10);
    setScreen(540, 960);
    auto runs = commandsOf<UiText>(draw());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].position.x, 300, 1e-3f);
    EXPECT_NEAR(runs[0].position.y, 960 - 400, 1e-3f);
    expectRectNear(rect.canvasRect(), {500, 750, 200, 100});

    rect.followWorld = Vec3(3, 4, -1);
    EXPECT_TRUE(commandsOf<UiText>(draw()).empty()) << "behind the camera";
    EXPECT_FALSE(rect.laidOut());
}

TEST_F(UiWorldTest, WithoutACameraTransformsAreLeftAlone) {
    canvas.camera = {};
    auto& label = createLabel(root(), "Label", UiLayout::at({0, 0}, {0, 0}, {100, 100}), "x", 40);
    label.gameObject().transform().setPosition({1, 2, 3});
    auto& rect = *label.gameObject().getComponent<RectTransform>();
    rect.followWorld = Vec3(9, 9, 9);
    canvas.layout();
    EXPECT_EQ(label.gameObject().transform().position(), Vec3(1, 2, 3));
    expectRectNear(rect.canvasRect(), {0, 0, 100, 100});  // anchored as usual
}

}  // namespace
}  // namespace rf
