// The HUD drawn over a real level under a real GL context: the picture is written next to the
// test binary for people to look at, and checked for the panels the player must see. Without a
// display (plain headless runs) there is nothing to draw into, and the test is skipped.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

#include "content/game_content.h"
#include "gems/gem.h"
#include "hud/hud.h"
#include "hud/hud_style.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::content {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The colour of the framebuffer pixel at a point of the 1080 x 1920 reference screen (y down).
Color pixelAt(float x, float y) {
    const float s = float(kWidth) / 1080.0f;
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(int(x * s), int(kHeight - y * s), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f);
}

// A game a few minutes in: the tool affordable, the tray not yet.
class ShownEconomy final : public IHudEconomy {
public:
    std::int32_t Money() const override { return 1250; }
    std::int32_t ToolLevel() const override { return 1; }
    std::int32_t TrayLevel() const override { return 1; }
    std::int32_t GetToolUpgradePrice() const override { return 500; }
    std::int32_t GetTrayUpgradePrice() const override { return 1500; }
    bool isToolMaxLevel() const override { return false; }
    bool isTrayMaxLevel() const override { return false; }
    void UpgradeTool() override {}
    void UpgradeTray() override {}
};

class ShopBesideTheWall final : public IHudLevel {
public:
    explicit ShopBesideTheWall(Vec3 at) : at_(at) {}
    void LoadNextLevel() override {}
    void SellGemsOnLoadingLevel() override {}
    std::optional<Vec3> GemShopPosition() const override { return at_; }

private:
    Vec3 at_;
};

float distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class HudScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Like the other window tests: without a display they skip, even where the window
        // library could draw offscreen (the sanitizer run relies on it).
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        if (!window_.open(kWidth, kHeight, "hud")) GTEST_SKIP() << "no display to draw into";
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
        }
    }
    // Draws the active scene and keeps the picture beside the test binary.
    void draw(const std::string& name) {
        Renderer::get().drawScene(*Engine::get().activeScene(), window_.widthPx(),
                                  window_.heightPx());
        const std::string path = std::filesystem::current_path() / name;
        EXPECT_TRUE(saveScreenshot(path, window_.widthPx(), window_.heightPx()));
    }

    DesktopWindow window_;
    test::TempDataFolder data_{"rf_hud_screenshot"};
};

TEST_F(HudScreenshotTest, TheHudOverALevelShowsItsPanels) {
    Engine::get().loadScene(1);
    UIManager& hud = addHud(*Engine::get().activeScene());
    ShownEconomy economy;
    hud.economy = &economy;
    hud.SetMoneyText(1250);
    hud.SetLevelTexts(3);
    hud.SetToolPriceText(500);
    hud.SetTrayPriceText(1500);
    hud.UpdateProgress(0.64f);
    hud.SetNextLevelButtonActiveStatus(true);
    hud.SetUpgradePanelActiveStatus(true);
    hud.CheckUpgradePrices();
    // A gem stacked on the tray and, a moment later, a coin on its way from the shop.
    const Vec3 view = Camera::main()->transform().position();
    ShopBesideTheWall shop(Vec3(view.x - 5, 1, -3));
    hud.level = &shop;
    GameObject& gemObject = Engine::get().templates().createObject("gem");
    Gem& gem = gemObject.addComponent<Gem>();
    gem.type = GemType::Blue_Large;
    run(35);
    hud.InstantiateSellPopUp(gem, Vec3(view.x + 2, 3, -4), 0);
    run(15);
    hud.InstantianteMoney();
    run(10);
    draw("hud_screenshot.png");
    // Points inside each panel, clear of its texts and icons.
    EXPECT_LT(distance(pixelAt(440, 70), hudStyle::kPanel), 0.35f) << "money panel";
    EXPECT_LT(distance(pixelAt(105, 125), Color::hex(0xf2b320)), 0.6f) << "coin";
    EXPECT_LT(distance(pixelAt(800, 662), hudStyle::kNext), 0.2f) << "next-level button";
    EXPECT_LT(distance(pixelAt(540, 1920 - 471 + 440), hudStyle::kPanel), 0.35f) << "upgrade panel";
}

TEST_F(HudScreenshotTest, TheLoadingScreenCoversTheLevel) {
    Engine::get().loadScene(1);
    UIManager& hud = addHud(*Engine::get().activeScene());
    hud.LoadingPanel->setActive(true);
    hud.loading_slider->gameObject().setActive(true);
    hud.loading_slider->setValue(0.6f);
    run(2);
    draw("loading_screenshot.png");
    EXPECT_LT(distance(pixelAt(60, 1800), hudStyle::kLoadingBack), 0.1f);
    EXPECT_LT(distance(pixelAt(400, 1440), hudStyle::kGold), 0.2f) << "the bar's filled part";
    EXPECT_LT(distance(pixelAt(800, 1440), hudStyle::kBarBack), 0.2f) << "the bar's empty part";
}

}  // namespace
}  // namespace rf::content
