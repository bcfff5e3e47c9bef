// What the driver costs before any scene: a frame that only clears and swaps, and one that also
// covers the 720x1280 window once with a flat colour or with a texture. Every pass of a frame
// that touches the whole screen pays at least the fill; the block benchmark reads against these.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/backend/desktop/desktop_window.h"
#include "platform/render/shader.h"
#include "platform/render/shaders.h"

namespace rf {
namespace {

// The scaled scene's own upscale program is the textured fill; the flat fill shares its
// vertex stage.
const char* const kFlat = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(vUv, 0.5, 1.0); }
)";

enum class Fill { None, Flat, Textured };

void screenFill(benchmark::State& state, Fill fill) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    // One window for all cases: each case measures the same surface.
    static DesktopWindow window;
    if (!window.open(720, 1280, "bench")) {
        state.SkipWithError("no window");
        return;
    }
    window.setVsync(false);
    {
        Shader program;
        if (!program.build("fill", shaders::kUpscaleVertex,
                           fill == Fill::Textured ? shaders::kUpscaleFragment : kFlat)) {
            state.SkipWithError("the fill program does not build");
            return;
        }
        // A 360x640 picture, as a scene drawn at half size would be.
        std::vector<unsigned char> pixels(360 * 640 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (unsigned char)(i * 7);
        GLuint texture = 0, vao = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 360, 640, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenVertexArrays(1, &vao);
        using Clock = std::chrono::steady_clock;
        std::vector<double> frameMs;
        auto frame = [&] {
            const auto t0 = Clock::now();
            window.pollEvents();
            glViewport(0, 0, window.widthPx(), window.heightPx());
            glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (fill != Fill::None) {
                program.use();
                glUniform1i(program.uniform("uScene"), 0);
                glBindVertexArray(vao);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
            window.swap();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        };
        for (int i = 0; i < 10; ++i) frame();
        frameMs.clear();
        for (auto _ : state) frame();
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p95_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &texture);
    }
}

BENCHMARK_CAPTURE(screenFill, clear_and_swap, Fill::None)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(screenFill, flat_colour, Fill::Flat)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(screenFill, texture, Fill::Textured)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();

}  // namespace
}  // namespace rf
