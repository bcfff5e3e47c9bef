#pragma once
// A scene of a test's own drawn in a real window, for the renderer's tests that compare whole
// pictures frame by frame. Skipped without a display.
//
//     class MyPicture : public rf::test::SceneInWindow {
//         void SetUp() override { open(320, 480, "my test", [this](Scene& s) { build(s); }); }
//     };
//     const std::vector<unsigned char> before = drawnPixels();
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace rf::test {

class SceneInWindow : public ::testing::Test {
protected:
    // A window of this size without vsync, so a test draws as fast as it asks, and `build`'s
    // scene loaded in it. Call from SetUp; a test without a display is skipped.
    void open(int width, int height, const std::string& title, SceneBuilder build) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window_ = std::make_unique<DesktopWindow>();
        ASSERT_TRUE(window_->open(width, height, title));
        window_->setVsync(false);
        Engine::get().registerScene(0, title, std::move(build));
        Engine::get().loadScene(0);
    }
    void TearDown() override {
        Engine::get().shutdown();
        if (window_) window_->close();
    }

    // Draws the active scene and returns its RGBA pixels, the bottom row first; the frame is
    // swapped out after, so the next one starts afresh.
    std::vector<unsigned char> drawnPixels() {
        const int w = window_->widthPx();
        const int h = window_->heightPx();
        Renderer::get().drawScene(*Engine::get().activeScene(), w, h);
        std::vector<unsigned char> pixels(std::size_t(w) * std::size_t(h) * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        window_->swap();
        return pixels;
    }

private:
    std::unique_ptr<DesktopWindow> window_;
};

}  // namespace rf::test
