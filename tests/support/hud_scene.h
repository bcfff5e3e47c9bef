#pragma once
// The level's HUD in a scene of its own, headless, on a screen of the test's size: the counters,
// buttons, panels and templates as the level scenes get them, laid out frame by frame as the game
// lays them out. What a test needs beside the HUD (a camera it must find, the settings screen)
// goes into the same scene as it is built.
//
//     class MyTest : public rf::test::HudScene<> {
//     protected:
//         void SetUp() override {
//             openHud(720, 1280, {}, [](Scene& scene) { addSettingsHud(scene); });
//         }
//     };
#include <gtest/gtest.h>

#include <functional>

#include "hud/hud.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/widget_on_screen.h"

namespace rf::test {

template <class Base = ::testing::Test>
class HudScene : public Base {
protected:
    using Build = std::function<void(Scene&)>;

    // Builds the scene on a `width` x `height` screen and runs its first frame: `before` adds what
    // the HUD finds as it is made, `after` what stands beside it, with `hud` made by then.
    void openHud(int width, int height, const Build& before = {}, const Build& after = {}) {
        resetEngine();
        TweenEngine::install();
        input.setScreenSize(width, height);
        Engine::get().registerScene(1, "hud", [this, before, after](Scene& scene) {
            if (before) before(scene);
            hud = &addHud(scene);
            if (after) after(scene);
        });
        Engine::get().loadScene(1);
        frames(1);
    }
    void TearDown() override {
        input.setSafeInsets({});
        resetEngine();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            Engine::get().tick(1.0f / 60);
        }
    }
    static Scene& scene() { return *Engine::get().activeScene(); }

    // A widget by name, or by a path of names under `under`; a failure when there is none.
    static GameObject* widget(const char* name, const GameObject* under = nullptr) {
        GameObject* object = nullptr;
        if (!under) {
            object = scene().find(name);
        } else if (Transform* t = under->transform().find(name)) {
            object = &t->gameObject();
        }
        if (!object) ADD_FAILURE() << "no " << name;
        return object;
    }
    // Its rectangle in screen pixels (y up) as the last frame laid it out; a failure, and an empty
    // rectangle, when there is none or it stands on no canvas.
    static UiRect placed(const char* name, const GameObject* under = nullptr) {
        const GameObject* object = widget(name, under);
        if (!object) return {};
        if (!canvasOf(*object)) ADD_FAILURE() << name << " is on no canvas";
        return widgetOnScreen(*object);
    }

    TouchInput& input = TouchInput::instance();
    UIManager* hud = nullptr;
};

}  // namespace rf::test
