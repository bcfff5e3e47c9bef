#pragma once
// The shipped levels drawn in a real window of a test's screen size, for tests that judge the
// picture the player gets: each picture is kept beside the test binary as a PNG, and its pixels
// come back for counting. Without a display there is nothing to draw into, and the test is
// skipped.
//
//     class MyPicture : public rf::test::LevelInWindow<Screen> {
//     protected:
//         void SetUp() override { open(GetParam().width, GetParam().height); }
//     };
//
// A window per test: its size is the test's screen, and nothing drawn or set in one test's
// context reaches the next.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {

template <class Param>
class LevelInWindow : public ::testing::TestWithParam<Param> {
protected:
    void open(int width, int height) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        if (!window_.open(width, height, "level picture"))
            GTEST_SKIP() << "no display to draw into";
        resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        // The effects move as in the game: without it a blast or a sale shows no particles.
        installRenderFrameHook();
        content::registerScenes();
    }
    void TearDown() override { resetEngine(); }

    // The lens reads the screen's shape from the renderer, as in the game: one drawing before
    // the frames tells it, and the frames between need not be drawn.
    void run(int frames) {
        draw();
        for (int frame = 0; frame < frames; ++frame) {
            window_.pollEvents();
            Engine::get().tick(1.0f / 60);
        }
    }
    void draw() { Renderer::get().drawScene(*Engine::get().activeScene(), width(), height()); }
    // Draws the active scene, keeps the picture as `name`.png and returns its RGBA pixels, the
    // bottom row first.
    std::vector<unsigned char> picture(const std::string& name) {
        draw();
        EXPECT_TRUE(
            saveScreenshot(std::filesystem::current_path() / (name + ".png"), width(), height()));
        return readPixels();
    }
    // The same without keeping a picture, for frames drawn only to be compared.
    std::vector<unsigned char> pixels() {
        draw();
        return readPixels();
    }
    // Draws the view with `object` and again with it taken away, keeping both pictures as
    // `name`.png and `name`_without_`what`.png; `object` is back when they are taken.
    struct WithAndWithout {
        std::vector<unsigned char> with;
        std::vector<unsigned char> without;
    };
    WithAndWithout picturesWithAndWithout(GameObject& object, const std::string& name,
                                          const std::string& what) {
        WithAndWithout frames;
        frames.with = picture(name);
        object.setActive(false);
        frames.without = picture(name + "_without_" + what);
        object.setActive(true);
        return frames;
    }

    int width() const { return window_.widthPx(); }
    int height() const { return window_.heightPx(); }

private:
    std::vector<unsigned char> readPixels() const {
        std::vector<unsigned char> rgba(std::size_t(width()) * std::size_t(height()) * 4);
        glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    DesktopWindow window_;
    TempDataFolder data_{"rf_level_in_window"};
};

}  // namespace rf::test
