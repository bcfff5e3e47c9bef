#include "hud/loading_wait_bar.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/engine_reset.h"

namespace rf {
namespace {

// The wait fills the bar from where it starts to its share, never back, and a showing again
// starts again from the start.
TEST(LoadingWaitBar, FillsFromItsStartToItsShareOverTheWaitAndStartsAgainWhenShownAgain) {
    struct Case {
        float from;
        float share;
    };
    for (const Case c : {Case{0.0f, 0.8f}, Case{0.4f, 0.8f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.share);
        test::resetEngine();
        LoadingWaitBar* wait = nullptr;
        Engine::get().registerScene(1, "loading", [&](Scene& scene) {
            UiCanvas& canvas = createCanvas(scene);
            UiSlider& bar = createSlider(canvas.gameObject(), "Bar", UiLayout::fill(),
                                         Color::black(), Color::white());
            wait = &canvas.gameObject().addComponent<LoadingWaitBar>();
            wait->bar = &bar;
            wait->from = c.from;
            wait->waitShare = c.share;
        });
        Engine::get().loadScene(1);
        EXPECT_FLOAT_EQ(wait->bar->value(), c.from);
        std::vector<float> values;
        for (int i = 0; i < 150; ++i) {
            Engine::get().tick(1.0f / 60);
            values.push_back(wait->bar->value());
        }
        // Half-way through the wait, more than half of the way to its share.
        EXPECT_GT(values[59], c.from + 0.6f * (c.share - c.from));
        EXPECT_LT(values[59], c.from + 0.9f * (c.share - c.from));
        EXPECT_FLOAT_EQ(values.back(), c.share);
        for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
        // Something further along (the load) is never pulled back.
        wait->bar->setValue(0.95f);
        Engine::get().tick(1.0f / 60);
        EXPECT_GE(wait->bar->value(), 0.95f);
        wait->gameObject().setActive(false);
        wait->gameObject().setActive(true);
        Engine::get().tick(1.0f / 60);
        EXPECT_LT(wait->bar->value(), c.from + 0.1f);
        test::resetEngine();
    }
}

}  // namespace
}  // namespace rf
