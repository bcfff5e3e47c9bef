/*
 * Checks that a scene's draw list gathers its canvases from the lowest sortOrder to the highest
 * and leaves out those that are disabled or on inactive objects. Each canvas carries one label
 * with its own name, so the texts show the order.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/ui_builder.h"

namespace rf {
namespace {

TEST(UiCanvasRegistryTest, SceneDrawListStacksEnabledCanvasesBySortOrder) {
    TouchInput input;
    input.setScreenSize(1080, 1920);
    Scene scene("canvases", 0, true);
    auto makeCanvas = [&](const char* text, int sortOrder) -> UiCanvas& {
        UiCanvas& canvas = createCanvas(scene, text);
        canvas.setInput(&input);
        canvas.sortOrder = sortOrder;
        createLabel(canvas.gameObject(), "Label", UiLayout::fill(), text, 40);
        return canvas;
    };
    // Creating "loading" before "hud" proves that sortOrder decides; "debug" ties with "loading"
    // at 10 and follows it by creation order.
    makeCanvas("loading", 10);
    UiCanvas& hud = makeCanvas("hud", 0);
    UiCanvas& debug = makeCanvas("debug", 10);

    auto texts = [&] {
        UiDrawList list;
        buildUiDrawList(scene, list);
        std::vector<std::string> out;
        for (const auto& c : list.commands) out.push_back(std::get<UiText>(c).text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"hud", "loading", "debug"}));
    debug.setEnabled(false);
    hud.gameObject().setActive(false);
    EXPECT_EQ(texts(), (std::vector<std::string>{"loading"}));
    hud.gameObject().setActive(true);
    EXPECT_EQ(texts(), (std::vector<std::string>{"hud", "loading"}));
}

}  // namespace
}  // namespace rf
