#pragma once
// A live scene with one canvas fed by its own TouchInput, and a frame helper that runs the
// canvas the way the engine does: input, update (clicks), lateUpdate (layout).
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/ui_builder.h"

namespace rf {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : scene("ui test", 0, true), canvas(createCanvas(scene)) {
        canvas.setInput(&input);
        setScreen(1080, 1920);
    }

    void setScreen(int width, int height) {
        input.setScreenSize(width, height);
        canvas.layout();
    }
    GameObject& root() { return canvas.gameObject(); }

    void frame() {
        input.beginFrame();
        canvas.update();
        canvas.lateUpdate();
    }
    // Pointer events take screen pixels with y up, like the game reads them.
    void feed(PointerAction action, Vec2 screen) {
        Vec2 window = input.toWindow(screen);
        input.feedPointer(1, action, window.x, window.y);
    }
    void tap(Vec2 screen) {
        feed(PointerAction::Down, screen);
        frame();
        feed(PointerAction::Up, screen);
        frame();
        frame();
    }

    UiDrawList draw() {
        UiDrawList list;
        canvas.buildDrawList(list);
        return list;
    }
    template <class T>
    static std::vector<T> commandsOf(const UiDrawList& list) {
        std::vector<T> out;
        for (const auto& c : list.commands)
            if (auto* t = std::get_if<T>(&c)) out.push_back(*t);
        return out;
    }

    TouchInput input;
    Scene scene;
    UiCanvas& canvas;
};

inline void expectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

}  // namespace rf
