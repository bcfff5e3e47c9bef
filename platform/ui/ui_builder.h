#pragma once
// Short-hands for building a HUD in code: each creates a widget object under `parent` with its
// RectTransform set from a UiLayout and returns the component the game keeps:
//     UiCanvas& canvas = createCanvas(scene);
//     UiLabel& money = createLabel(canvas.gameObject(), "Money",
//                                  UiLayout::at({1, 1}, {-40, -40}, {300, 90}), "0", 64);
//     createButton(canvas.gameObject(), "Next", UiLayout::at({1, 0.5f}, {-86, 0}, {300, 140}),
//                  Color::hex(0x3cb043), [] { /* load the next level */ });
#include <functional>
#include <string>

#include "platform/ui/ui_canvas.h"

namespace rf {

struct UiLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    // Anchors and pivot at one point of the parent (e.g. {1, 1} is the top-right corner).
    static UiLayout at(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    // The whole parent, inset by a margin on every side.
    static UiLayout fill(float margin = 0) {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
    }
};

UiCanvas& createCanvas(Scene& scene, std::string name = "Canvas");
GameObject& createWidget(GameObject& parent, std::string name, const UiLayout& layout);
UiImage& createImage(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                     float cornerRadius = 0);
UiLabel& createLabel(GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                     float fontSize, Color color = Color::white(),
                     TextAlign align = TextAlign::Center);
// A rounded image that clicks.
UiButton& createButton(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                       std::function<void()> onClick, float cornerRadius = 24);
// The slider's object is the background image; its child "Fill" is the fill image.
UiSlider& createSlider(GameObject& parent, std::string name, const UiLayout& layout,
                       Color background, Color fill, float cornerRadius = 0);

}  // namespace rf
