// A sale at full speed: every frame one more coin leaves the shop for the money counter and one
// more price pop-up rises over the tray, so about sixty pop-ups and a dozen coins are alive at
// once. Measures whole engine frames with the HUD's canvas, tweens and routines.
#include <benchmark/benchmark.h>

#include "gems/gem.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_builder.h"

namespace rf {
namespace {

class ShopAt final : public IHudLevel {
public:
    void LoadNextLevel() override {}
    void SellGemsOnLoadingLevel() override {}
    std::optional<Vec3> GemShopPosition() const override { return Vec3(-12, 0, 0); }
};

void buildHud(Scene& scene, TouchInput& input, ShopAt& shop) {
    UiCanvas& canvas = createCanvas(scene);
    canvas.setInput(&input);
    canvas.camera.screenToWorld = [](Vec2 s, float d) { return Vec3(s * 0.01f, d); };
    canvas.camera.worldToScreen = [](const Vec3& w) { return Vec3(w.x * 100, w.y * 100, w.z); };
    auto& ui = scene.createObject("UIManager").addComponent<UIManager>();
    ui.level = &shop;
    ui.canvas = &canvas;
    ui.MoneyCount_txt = &createLabel(canvas.gameObject(), "Money",
                                     UiLayout::at({0, 1}, {200, -100}, {300, 90}), "0", 64);
    Scene& templates = Engine::get().templates();
    GameObject& popUp = templates.createObject("Sell_Pop_Up");
    templates.createObject("Icon", &popUp.transform()).addComponent<SpriteRenderer>();
    templates.createObject("Price", &popUp.transform()).addComponent<WorldText>();
    ui.Sell_Pop_Up = &popUp;
    ui.Gem_Sell_Sprites.assign(7, textures::disc());
    ui.money_obj = &templates.createObject("Coin");
    ui.money_obj->addComponent<SpriteRenderer>();
}

void BM_SaleFrame(benchmark::State& state) {
    TouchInput input;
    input.setScreenSize(720, 1280);
    ShopAt shop;
    TweenEngine::install();
    Engine::get().registerScene(1, "sale", [&](Scene& s) { buildHud(s, input, shop); });
    Engine::get().loadScene(1);
    GameObject& gemObject = Engine::get().templates().createObject("gem");
    Gem& gem = gemObject.addComponent<Gem>();
    gem.type = GemType::Blue_Large;
    for (int i = 0; i < 120; ++i) Engine::get().tick(1.0f / 60);  // reach the steady state
    for (auto _ : state) {
        UIManager::instance->InstantianteMoney();
        UIManager::instance->InstantiateSellPopUp(gem, Vec3(0, 4, -4), 0);
        Engine::get().tick(1.0f / 60);
    }
    state.counters["objects"] = double(Engine::get().activeScene()->objectCount());
    TweenEngine::get().killAll();
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
}
BENCHMARK(BM_SaleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
