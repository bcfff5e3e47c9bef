/*
 * Runs one LoadingWaitBar in a bare scene, ticks the engine at 60 frames a second and records the
 * bar after each tick. The values must climb to 1 without a step back, and switching the object
 * off and on must start the fill over. The engine is shared by the whole process, so it is reset
 * before the scene is registered and again at the end.
 */
#include "ui/loading_wait_bar.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/engine_reset.h"

namespace rf {
namespace {

TEST(LoadingWaitBar, FillsOverTheWaitAndStartsAgainWhenShownAgain) {
    test::resetEngine();
    LoadingWaitBar* wait = nullptr;
    Engine::get().registerScene(1, "loading", [&](Scene& scene) {
        UiCanvas& canvas = createCanvas(scene);
        UiSlider& bar = createSlider(canvas.gameObject(), "Bar", UiLayout::fill(), Color::black(),
                                     Color::white());
        wait = &canvas.gameObject().addComponent<LoadingWaitBar>();
        wait->bar = &bar;
    });
    Engine::get().loadScene(1);
    std::vector<float> values;
    for (int i = 0; i < 150; ++i) {
        Engine::get().tick(1.0f / 60);
        values.push_back(wait->bar->value());
    }
    // Index 59 is the sixtieth tick, one second in; the 150 ticks reach 2.5 s, past the end of the
    // wait.
    EXPECT_GT(values[59], 0.6f);  // half-way through the wait, more than half full
    EXPECT_LT(values[59], 0.9f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    wait->gameObject().setActive(false);
    wait->gameObject().setActive(true);
    Engine::get().tick(1.0f / 60);
    EXPECT_LT(wait->bar->value(), 0.1f);
    test::resetEngine();
}

}  // namespace
}  // namespace rf
