// Frame time of a wall of blocks with the sun's shadow at 720x1280 in the real window: the
// whole frame (engine tick, draw, buffer swap), vsync off. Run under xvfb-run with a screen at
// least 720x1280 and LP_NUM_THREADS=2 for the phone-like bar.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

namespace rf {
namespace {

// One case of the benchmark. The last two fields have defaults, so a case names them only when it
// departs from a full-size scene with shadows.
struct WallSetup {
    int cols;
    int rows;
    // Chooses between two camera places: false stands at a fixed 22 units, true backs off in
    // proportion to the number of rows.
    bool wholeWallInView;
    float sceneScale = 1.0f;
    bool shadows = true;
};

// Fills the scene with cols x rows blocks that share five meshes and seven materials, so there are
// at most 35 mesh and material pairs however large the wall is. Needs at least one row, because
// the band index divides by it.
void buildWall(Scene& scene, const WallSetup& w) {
    std::vector<std::shared_ptr<Mesh>> versions;
    for (int v = 0; v < 5; ++v) {
        BoxShape shape{Vec3(0.98f), 0.06f};
        shape.colorJitter = 0.08f;
        shape.openBack = true;
        // Each version has two non-zero chips, four entries apart. For v = 1 these are entries 3
        // and 7 with 0.14; v = 4 uses entries 0 and 4 like v = 0, but with 0.26 instead of 0.1.
        for (int c = 0; c < 8; ++c) shape.chips[c] = (c + v) % 4 == 0 ? 0.1f + 0.04f * v : 0.0f;
        versions.push_back(share(makeBox(shape)));
    }
    std::vector<std::shared_ptr<Material>> bands;
    for (int b = 0; b < 7; ++b) {
        // Hue climbs from 0.08 to 0.68 while the value falls from 0.9 to 0.42, so no two bands
        // share a colour.
        auto m = Material::lit(hsvToRgb(0.08f + 0.1f * b, 0.5f, 0.9f - 0.08f * b));
        bands.push_back(m);
    }
    for (int y = 0; y < w.rows; ++y)
        for (int x = 0; x < w.cols; ++x) {
            GameObject& o = scene.createObject("Block");
            o.transform().setPosition(Vec3(float(x) - w.cols * 0.5f, float(y) + 0.5f, 0.0f));
            // One step in x shifts the version by 2 and one step in y by 3 (mod 5), so a block
            // never has the mesh of the one beside or above it. The band is an integer division:
            // with 30 rows, rows 0 to 4 give band 0, row 5 gives 35 / 30 = 1 and row 29 gives 203
            // / 30 = 6, the last valid index.
            o.addComponent<MeshRenderer>(versions[(x * 7 + y * 3) % 5], bands[y * 7 / w.rows]);
        }
    GameObject& ground = scene.createObject("Ground");
    ground
        .addComponent<MeshRenderer>(share(makePlane(Vec2(200.0f), 24)),
                                    Material::lit(Color::hex(0x8fd16a)))
        .castShadows = false;
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
    sun.addComponent<Light>().shadows = w.shadows;
    GameObject& cam = scene.createObject("Camera");
    cam.setTag("MainCamera");
    // The game's view: the player's part of the wall; or far enough back to see all of it.
    const float distance = w.wholeWallInView ? float(w.rows) * 1.05f : 22.0f;
    // For 100 rows seen whole, the camera is 105 units back at height 50, half the height of the
    // wall.
    const float height = w.wholeWallInView ? float(w.rows) * 0.5f : 8.0f;
    cam.transform().setPosition(Vec3(0.0f, height, -distance));
    cam.transform().setEulerAngles(Vec3(6.0f, 0.0f, 0.0f));
    // The far plane follows the distance, so the wall stays inside it in both views: 22 gives 66
    // and 105 gives 315.
    cam.addComponent<Camera>().farClip = distance * 3.0f;
}

// Runs one case from opening the window to closing it. Ten untimed frames come first, then the
// timed loop; the counters are worked out from per-frame samples kept here, because the benchmark
// library itself reports only an average over the iterations.
void drawBlocks(benchmark::State& state, WallSetup setup) {
    // SkipWithError only marks the run as failed and does not leave the function, so each early
    // exit also returns before the timing loop.
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    DesktopWindow window;
    if (!window.open(720, 1280, "bench")) {
        state.SkipWithError("no window");
        return;
    }
    window.setVsync(false);
    Renderer::get().setSceneScale(setup.sceneScale);
    // Only the presence of the variable counts, so even an empty value turns pass timing on.
    const bool passTiming = std::getenv("RF_PASS_TIMING") != nullptr;
    Renderer::get().setPassTiming(passTiming);
    Engine& engine = Engine::get();
    engine.registerScene(0, "wall", [setup](Scene& s) { buildWall(s, setup); });
    engine.loadScene(0);
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    // The rendering is finished before the swap so that the two can be told apart.
    std::vector<double> frameMs, renderMs, presentMs;
    std::vector<double> gatherMs, shadowMs, opaqueMs, skyMs, blendedMs, resolveMs, uiMs;
    // Takes one sample for every series, so all of them stay the same length. The time from t0 to
    // t1 covers events, tick and drawing, and the time after t1 covers the swap.
    auto frame = [&] {
        const auto t0 = Clock::now();
        window.pollEvents();
        engine.tick(1.0f / 60.0f);
        Renderer::get().drawScene(*engine.activeScene(), window.widthPx(), window.heightPx());
        // glFinish blocks until the drawing is done. Without it t1 could mark only the submission
        // of commands, and their cost would show up as present time.
        glFinish();
        const auto t1 = Clock::now();
        window.swap();
        renderMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        presentMs.push_back(since(t1));
        frameMs.push_back(since(t0));
        const FrameStats& st = Renderer::get().lastFrame();
        gatherMs.push_back(st.gatherMs);
        shadowMs.push_back(st.shadowMs);
        opaqueMs.push_back(st.opaqueMs);
        skyMs.push_back(st.skyMs);
        blendedMs.push_back(st.blendedMs);
        resolveMs.push_back(st.resolveMs);
        uiMs.push_back(st.uiMs);
    };
    for (int i = 0; i < 10; ++i) frame();  // uploads and warm caches
    // The warm-up samples are dropped from every series, or the slow first frames would count in
    // the percentiles.
    frameMs.clear();
    renderMs.clear();
    presentMs.clear();
    for (auto* v : {&gatherMs, &shadowMs, &opaqueMs, &skyMs, &blendedMs, &resolveMs, &uiMs})
        v->clear();
    for (auto _ : state) frame();
    // Takes the samples by value, so sorting leaves the caller's series in frame order. With 240
    // samples, p = 0.50 picks index 120; the min keeps p = 1 on the last element. The series must
    // not be empty.
    auto pct = [](std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
    };
    state.counters["p50_ms"] = pct(frameMs, 0.50);
    state.counters["p95_ms"] = pct(frameMs, 0.95);
    // The rate of the median frame, not the mean rate: a median of 16 ms reads as 62.5.
    state.counters["fps_p50"] = 1000.0 / pct(frameMs, 0.50);
    state.counters["render_p50_ms"] = pct(renderMs, 0.50);
    state.counters["present_p50_ms"] = pct(presentMs, 0.50);
    if (passTiming) {
        state.counters["gather_p50_ms"] = pct(gatherMs, 0.50);
        state.counters["shadow_p50_ms"] = pct(shadowMs, 0.50);
        state.counters["opaque_p50_ms"] = pct(opaqueMs, 0.50);
        state.counters["sky_p50_ms"] = pct(skyMs, 0.50);
        state.counters["blended_p50_ms"] = pct(blendedMs, 0.50);
        state.counters["resolve_p50_ms"] = pct(resolveMs, 0.50);
        state.counters["ui_p50_ms"] = pct(uiMs, 0.50);
    }
    // These counts describe the last frame alone and are not averaged over the run.
    state.counters["draw_calls"] = Renderer::get().lastFrame().drawCalls;
    state.counters["instances"] = Renderer::get().lastFrame().instances;
    state.counters["shadow_casters"] = Renderer::get().lastFrame().shadowCasters;
    state.counters["shadow_casters_drawn"] = Renderer::get().lastFrame().shadowCastersDrawn;
    engine.shutdown();
    // Scale and pass timing belong to the shared renderer and would otherwise carry over into the
    // next benchmark.
    Renderer::get().setSceneScale(1.0f);
    Renderer::get().setPassTiming(false);
    window.close();
}

// 20 x 30 = 600 blocks. Real time is used because the CPU time of this thread would leave out the
// waits in glFinish and in the swap.
BENCHMARK_CAPTURE(drawBlocks, blocks600, WallSetup{20, 30, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(drawBlocks, blocks600_scene_at_half, WallSetup{20, 30, false, 0.5f})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
// The scale is spelled out at its default only to reach the shadows field behind it.
BENCHMARK_CAPTURE(drawBlocks, blocks600_without_shadows, WallSetup{20, 30, false, 1.0f, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(drawBlocks, blocks5000, WallSetup{50, 100, false})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(drawBlocks, blocks5000_scene_at_half, WallSetup{50, 100, false, 0.5f})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
BENCHMARK_CAPTURE(drawBlocks, blocks5000_all_in_view, WallSetup{50, 100, true})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->UseRealTime();

}  // namespace
}  // namespace rf
