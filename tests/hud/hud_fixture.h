#pragma once
// A level scene with only a HUD: a canvas in front of a simple camera, every widget the HUD
// manager drives, its templates, and stand-ins for the money, the upgrades, the level change and
// the shop. Frames run through the engine, so tweens, routines and layout happen as in the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "economy/upgrade_tables.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/engine_reset.h"
#include "tray/tray_capacity.h"

namespace rf::test {

// The upgrade rules as the game has them, over plain numbers.
class FakeEconomy final : public IHudEconomy {
public:
    std::int32_t money = 0;
    std::int32_t toolLevel = 0;
    std::int32_t trayLevel = 0;
    std::map<int, int> toolPrices = makeToolPriceTable();
    std::map<int, int> trayPrices = makeTrayPriceTable();
    std::map<int, int> toolPower = makeToolPowerTable();
    int toolPurchases = 0;
    int trayPurchases = 0;

    std::int32_t Money() const override { return money; }
    std::int32_t ToolLevel() const override { return toolLevel; }
    std::int32_t TrayLevel() const override { return trayLevel; }
    std::int32_t GetToolUpgradePrice() const override { return priceAt(toolPrices, toolLevel); }
    std::int32_t GetTrayUpgradePrice() const override { return priceAt(trayPrices, trayLevel); }
    bool isToolMaxLevel() const override { return !toolPrices.count(toolLevel + 1); }
    bool isTrayMaxLevel() const override { return !trayPrices.count(trayLevel + 1); }
    std::optional<std::int32_t> ToolPowerAt(std::int32_t level) const override {
        const auto it = toolPower.find(level);
        return it != toolPower.end() ? std::optional<std::int32_t>(it->second) : std::nullopt;
    }
    std::optional<std::int32_t> TrayCapacityAt(std::int32_t level) const override {
        if (level < 0 || level > kLastTrayLevel) return std::nullopt;
        return kTrayCapacity[std::size_t(level)];
    }
    void UpgradeTool() override {
        if (money < GetToolUpgradePrice() || toolLevel >= kLastToolLevel) return;
        money -= GetToolUpgradePrice();
        ++toolLevel;
        ++toolPurchases;
    }
    void UpgradeTray() override {
        if (money < GetTrayUpgradePrice()) return;
        money -= GetTrayUpgradePrice();
        ++trayLevel;
        ++trayPurchases;
    }
};

class FakeLevel final : public IHudLevel {
public:
    int levelChanges = 0;
    int sales = 0;
    std::optional<Vec3> shop;
    std::function<void()> onLevelChange;

    void LoadNextLevel() override {
        ++levelChanges;
        if (onLevelChange) onLevelChange();
    }
    void SellGemsOnLoadingLevel() override { ++sales; }
    std::optional<Vec3> GemShopPosition() const override { return shop; }
};

// Screen pixels map to the world at 1/100 of a unit, depth along +z: world positions of
// widgets are easy to predict.
inline UiCamera flatCamera() {
    UiCamera camera;
    camera.screenToWorld = [](Vec2 s, float depth) { return Vec3(s.x / 100, s.y / 100, depth); };
    camera.worldToScreen = [](const Vec3& w) { return Vec3(w.x * 100, w.y * 100, w.z); };
    return camera;
}

class HudFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        resetEngine();
        TweenEngine::install();
        input.setScreenSize(1080, 1920);
        Engine::get().registerScene(1, "hud", [this](Scene& scene) {
            if (beforeHud) beforeHud(scene);
            buildHud(scene);
        });
        Engine::get().registerScene(2, "next", [](Scene& scene) { scene.createObject("next"); });
    }
    void TearDown() override { resetEngine(); }

    // Loads the HUD scene and runs its first frame.
    void open() {
        Engine::get().loadScene(1);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(kFrame);
    }
    void runFor(double seconds) {
        const double end = Time::time() + seconds - 1e-6;
        while (Time::time() < end) Engine::get().tick(kFrame);
    }

    Scene& scene() { return *Engine::get().activeScene(); }
    UIManager& hud() { return *UIManager::instance; }
    static RectTransform& rect(const Ref<GameObject>& o) {
        return *o->getComponent<RectTransform>();
    }

    void buildHud(Scene& scene) {
        UiCanvas& canvas = createCanvas(scene);
        canvas.setInput(&input);
        canvas.camera = flatCamera();
        GameObject& root = canvas.gameObject();
        auto& ui = scene.createObject("UIManager").addComponent<UIManager>();
        ui.economy = &economy;
        ui.level = &levelLinks;
        ui.canvas = &canvas;
        ui.MoneyCount_txt =
            &createLabel(root, "Money", UiLayout::at({0, 1}, {200, -100}, {300, 90}), "0", 64);
        ui.Progress_player_lvl = &createLabel(
            root, "LevelNow", UiLayout::at({0.5f, 1}, {-300, -250}, {200, 60}), "", 40);
        ui.Decor_player_Level = &createLabel(
            root, "LevelNext", UiLayout::at({0.5f, 1}, {300, -250}, {200, 60}), "", 40);
        ui.progress_slider =
            &createSlider(root, "Progress", UiLayout::at({0.5f, 1}, {0, -250}, {400, 40}),
                          Color::black(), Color::white());

        UiImage& panel =
            createImage(root, "UpgradePanel", UiLayout::at({0.5f, 0.5f}, {0, -1000}, {900, 600}),
                        Color::white());
        panel.gameObject().setActive(false);
        ui.UpgradePanel = &panel.gameObject();
        GameObject& toolSlot = createWidget(panel.gameObject(), "ToolSlot",
                                            UiLayout::at({0.25f, 0.5f}, {0, 0}, {300, 200}));
        GameObject& traySlot = createWidget(panel.gameObject(), "TraySlot",
                                            UiLayout::at({0.75f, 0.5f}, {0, 0}, {300, 200}));
        UiButton& tool = createButton(toolSlot, "UpgradeTool", UiLayout::fill(), Color::white(),
                                      [&ui] { ui.UpgradeTool(); });
        UiButton& tray = createButton(traySlot, "UpgradeTray", UiLayout::fill(), Color::white(),
                                      [&ui] { ui.UpgradeTray(); });
        ui.UpgradeToolButton = &tool.gameObject();
        ui.UpgradeTrayButton = &tray.gameObject();
        ui.tool_upgrd_txt_holder = &createWidget(toolSlot, "ToolTexts", UiLayout::fill());
        ui.tray_upgrd_txt_holder = &createWidget(traySlot, "TrayTexts", UiLayout::fill());
        ui.tool_upgrd_price_txt =
            &createLabel(*ui.tool_upgrd_txt_holder, "ToolPrice", UiLayout::fill(), "", 40);
        ui.tray_upgrd_price_txt =
            &createLabel(*ui.tray_upgrd_txt_holder, "TrayPrice", UiLayout::fill(), "", 40);
        ui.Tool_Upgrade_lvl =
            &createLabel(*ui.tool_upgrd_txt_holder, "ToolLevel", UiLayout::fill(), "", 40);
        ui.Tray_Upgrade_lvl =
            &createLabel(*ui.tray_upgrd_txt_holder, "TrayLevel", UiLayout::fill(), "", 40);

        GameObject& holder =
            createWidget(root, "NextLevelHolder", UiLayout::at({1, 0.5f}, {400, 0}, {300, 140}));
        holder.setActive(false);
        ui.NextLevelHolder = &holder;
        ui.NextLevelButton =
            &createButton(holder, "NextLevel", UiLayout::fill(), Color::white(), [&ui] {
                 ui.LoadNextLevel();
             }).gameObject();
        ui.HideRocks_button =
            &createButton(root, "HideRocks", UiLayout::at({0, 0}, {100, 100}, {120, 120}),
                          Color::white(), [&ui] { ui.HideRocks(); })
                 .gameObject();

        UiImage& loading = createImage(root, "LoadingPanel", UiLayout::fill(), Color::black());
        loading.gameObject().setActive(false);
        ui.LoadingPanel = &loading.gameObject();
        UiSlider& loadingSlider = createSlider(loading.gameObject(), "LoadingSlider",
                                               UiLayout::at({0.5f, 0.3f}, {0, 0}, {600, 40}),
                                               Color::black(), Color::white());
        loadingSlider.gameObject().setActive(false);
        ui.loading_slider = &loadingSlider;
        UiImage& black = createImage(root, "BlackPanel", UiLayout::fill(), Color(0, 0, 0, 0));
        black.gameObject().setActive(blackPanelActive);
        ui.BlackPanel = &black.gameObject();

        Scene& templates = Engine::get().templates();
        GameObject& inactiveRoot = templates.createObject("InactiveButton");
        inactiveRoot.addComponent<RectTransform>().stretch();
        inactiveRoot.addComponent<UiImage>().color = Color(0.5f, 0.5f, 0.5f);
        inactiveRoot.addComponent<UiButton>();
        createLabel(inactiveRoot, "Price", UiLayout::fill(), "", 40);
        ui.InactiveButton = &inactiveRoot;

        // Shaped as the game's: the gem left of its place, the price from there to the right.
        GameObject& popUp = templates.createObject("Sell_Pop_Up");
        GameObject& icon = templates.createObject("Icon", &popUp.transform());
        icon.transform().setLocalPosition(Vec3(-0.3f, 0, 0));
        SpriteRenderer& sprite = icon.addComponent<SpriteRenderer>();
        sprite.color = Color(1.0f, 0.5f, 0.5f);
        sprite.size = {0.46f, 0.46f};
        GameObject& price = templates.createObject("Price", &popUp.transform());
        price.transform().setLocalPosition(Vec3(-0.03f, 0, 0));
        WorldText& text = price.addComponent<WorldText>();
        text.fontSize = 0.42f;
        text.align = TextAlign::Left;
        ui.Sell_Pop_Up = &popUp;
        for (int i = 0; i < 7; ++i) ui.Gem_Sell_Sprites.push_back(std::make_shared<Texture>(1, 1));

        ui.money_obj = &templates.createObject("Coin");

        GameObject& floating = templates.createObject("PopUpText");
        floating.addComponent<RectTransform>().sizeDelta = {300, 80};
        floating.addComponent<UiLabel>();
        ui.PopUp_txt = &floating;
    }

    TouchInput input;
    FakeEconomy economy;
    FakeLevel levelLinks;
    bool blackPanelActive = false;
    std::function<void(Scene&)> beforeHud;
};

}  // namespace rf::test
