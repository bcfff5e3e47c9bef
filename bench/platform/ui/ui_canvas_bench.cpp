// A HUD of the game's size (about 60 widgets: bars, labels, buttons, a slider, a panel of
// upgrade buttons) laid out and turned into a draw list, as every frame does.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/ui_builder.h"

namespace rf {
namespace {

// The widgets come to 59 create calls: 4 bars with 10 children each make 44, then the slider, the
// panel, 6 buttons with a label each, and the pop-up.
struct Hud {
    Hud() : scene("bench", 0, true), canvas(createCanvas(scene)) {
        canvas.setInput(&input);
        input.setScreenSize(720, 1280);
        // The two mappings undo each other at 100 pixels to a world unit and pass the depth
        // through unchanged.
        canvas.camera.screenToWorld = [](Vec2 s, float d) { return Vec3(s * 0.01f, d); };
        canvas.camera.worldToScreen = [](const Vec3& w) { return Vec3(w.x * 100, w.y * 100, w.z); };
        GameObject& root = canvas.gameObject();
        for (int bar = 0; bar < 4; ++bar) {
            UiImage& back = createImage(root, "Bar",
                                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150.0f * bar}, {-40, 130}},
                                        Color(0, 0, 0, 0.5f), 30);
            for (int i = 0; i < 5; ++i) {
                createImage(back.gameObject(), "Icon",
                            UiLayout::at({0, 0.5f}, {30 + 200.0f * i, 0}, {90, 90}), Color::white(),
                            45)
                    .sprite = "disc";
                // Each value starts 100 units to the right of its icon, and each pair 200 after
                // the last.
                createLabel(back.gameObject(), "Value",
                            UiLayout::at({0, 0.5f}, {130 + 200.0f * i, 0}, {100, 90}),
                            std::to_string(1000 * i), 48);
            }
        }
        createSlider(root, "Progress", UiLayout::at({0.5f, 1}, {0, -700}, {800, 50}),
                     Color::black(), Color::white(), 25)
            .setValue(0.4f);
        UiImage& panel =
            createImage(root, "Panel", UiLayout::at({0.5f, 0.5f}, {0, -471}, {1000, 800}),
                        Color(1, 1, 1, 0.9f), 40);
        // Two rows of three: i = 4 gives column 1 and row 1, so x = 0 and y = -150.
        for (int i = 0; i < 6; ++i) {
            UiButton& b = createButton(
                panel.gameObject(), "Upgrade",
                UiLayout::at({0.5f, 0.5f}, {-300 + 300.0f * (i % 3), 150 - 300.0f * (i / 3)},
                             {250, 250}),
                Color(0.2f, 0.6f, 1), [] {});
            createLabel(b.gameObject(), "Price", UiLayout::fill(20), "300", 56).shrinkToFit = true;
        }
        // The followed point (3, 4, 10) maps to pixel (300, 400) at depth 10, inside the 720x1280
        // screen.
        createLabel(root, "PopUp", UiLayout::at({0, 0}, {0, 0}, {200, 80}), "$30", 40)
            .gameObject()
            .getComponent<RectTransform>()
            ->followWorld = Vec3(3, 4, 10);
    }

    // The order of the members matters. The canvas is made from the scene, so the scene comes
    // before it; the input comes before the scene so that it is destroyed after the canvas that
    // holds its address.
    TouchInput input;
    Scene scene;
    UiCanvas& canvas;
};

void BM_HudLayoutAndDrawList(benchmark::State& state) {
    Hud hud;
    UiDrawList list;
    for (auto _ : state) {
        // The list is reused between frames and must be emptied first, or the commands would pile
        // up and the counter below would grow with the iterations.
        list.clear();
        hud.canvas.buildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_HudLayoutAndDrawList);

void BM_HudHitTest(benchmark::State& state) {
    Hud hud;
    // Hit tests need placed widgets, and no draw list is built here, so the layout is done once,
    // outside the timing.
    hud.canvas.layout();
    float x = 0;
    for (auto _ : state) {
        // The point sweeps the width in steps of 7 at a fixed height: it reaches 721, goes back to
        // 0 and starts again, so both hits and misses can occur.
        x = x > 720 ? 0 : x + 7;
        benchmark::DoNotOptimize(hud.canvas.hitTest({x, 400}));
    }
}
BENCHMARK(BM_HudHitTest);

}  // namespace
}  // namespace rf
