// Opens the real window (under Xvfb in CI), draws the render demo scene and checks the picture:
// the HUD panel, the button, the wall's blocks and the sky where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/render/demo_scene.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace rf {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Pixels outside the picture read as an impossible colour, so a check there fails.
    Color at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
        const unsigned char* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
};

Picture loadPng(const std::string& path) {
    Picture pic;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
    if (!data) return pic;
    pic.rgba.assign(data, data + std::size_t(pic.width) * pic.height * 4);
    stbi_image_free(data);
    return pic;
}

class DesktopRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        window_ = std::make_unique<DesktopWindow>();
        ASSERT_TRUE(window_->open(540, 960, "render test"));
        installRenderFrameHook();
        Engine::get().registerScene(0, "render demo", buildRenderDemoScene);
        Engine::get().loadScene(0);
    }
    void TearDown() override {
        Engine::get().shutdown();
        if (window_) window_->close();
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            window_->pollEvents();
            TouchInput::instance().beginFrame();
            Engine::get().tick(1.0f / 60.0f);
            Renderer::get().drawScene(*Engine::get().activeScene(), window_->widthPx(),
                                      window_->heightPx());
            if (i + 1 < n) window_->swap();
        }
    }
    std::string shoot(const std::string& name) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(saveScreenshot(path, window_->widthPx(), window_->heightPx()));
        window_->swap();
        return path;
    }
    std::unique_ptr<DesktopWindow> window_;
};

// A face of rock under a ledge that stands out of it, and a post standing out beside, in the
// game's sun, seen from where the climbing camera sits.
void buildLedgeScene(Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(Vec3(0.0f, 0.5f, -6.0f));
    camera.addComponent<Camera>();
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
    sun.addComponent<Light>();
    const auto rock = Material::lit(Color(0.9f, 0.85f, 0.75f), "rock");
    auto box = [&](const Vec3& size, const Vec3& centre) {
        GameObject& o = scene.createObject("Block");
        o.transform().setPosition(centre);
        o.addComponent<MeshRenderer>(share(makeBox(size)), rock);
    };
    box(Vec3(8.0f, 6.0f, 1.0f), Vec3(0.0f, 1.0f, 0.5f));     // the face at z = 0
    box(Vec3(5.0f, 0.3f, 0.6f), Vec3(0.0f, 2.65f, -0.3f));   // bottom edge at y = 2.5
    box(Vec3(0.3f, 2.5f, 0.6f), Vec3(1.0f, -0.25f, -0.3f));  // left edge at x = 0.85
}

// Where a line of pixels crosses from one end's brightness to the other's, in pixels from its
// start, between the two pixels around the half-way brightness; -1 when it never crosses.
float crossing(const std::vector<float>& line) {
    const float half = 0.5f * (line.front() + line.back());
    for (std::size_t i = 1; i < line.size(); ++i)
        if ((line[i - 1] - half) * (line[i] - half) <= 0.0f && line[i - 1] != line[i])
            return float(i - 1) + (half - line[i - 1]) / (line[i] - line[i - 1]);
    return -1.0f;
}

// The largest distance of the points (i, at[i]) from their least-squares line.
float deviationFromLine(const std::vector<float>& at) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        n += 1;
        sx += double(i);
        sy += at[i];
        sxx += double(i) * double(i);
        sxy += double(i) * at[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double offset = (sy - slope * sx) / n;
    double worst = 0;
    for (std::size_t i = 0; i < at.size(); ++i)
        worst = std::max(worst, std::abs(at[i] - (offset + slope * double(i))));
    return float(worst);
}

TEST_F(DesktopRender, DemoSceneShowsHudBlocksAndSky) {
    runFrames(20);
    const Picture pic = loadPng(shoot("rf_render_demo.png"));
    ASSERT_EQ(pic.width, window_->widthPx());
    ASSERT_EQ(pic.height, window_->heightPx());

    // The HUD's top panel is a dark translucent blue over the scene, left of its coin.
    const Color panel = pic.at(36, 62);
    EXPECT_LT(panel.r, 0.35f);
    EXPECT_GT(panel.b, panel.r);
    // The orange button near the bottom, left of its label.
    const Color button = pic.at(130, 827);
    EXPECT_GT(button.r, 0.8f);
    EXPECT_GT(button.g, 0.45f);
    EXPECT_LT(button.b, 0.3f);

    // A sandstone block of the third row, found through the camera: warm and lit.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vec3 s = cam->worldToScreenPoint(Vec3(-2.0f, 2.5f, -0.49f));
    const Color block = pic.at(int(s.x), pic.height - 1 - int(s.y));
    EXPECT_GT(block.r, block.b + 0.15f);
    EXPECT_GT(block.r, 0.45f);

    // Sky beside the wall, above the horizon: blue over red.
    const Vec3 sky = cam->worldToScreenPoint(Vec3(-5.6f, 11.0f, 0.0f));
    const Color skyColor = pic.at(int(sky.x), pic.height - 1 - int(sky.y));
    EXPECT_GT(skyColor.b, skyColor.r + 0.2f);
    EXPECT_GT(skyColor.b, 0.8f);

    // Not blank: many distinct colours.
    std::set<unsigned> distinct;
    for (std::size_t i = 0; i < pic.rgba.size(); i += 4 * 97)
        distinct.insert(pic.rgba[i] | pic.rgba[i + 1] << 8 | pic.rgba[i + 2] << 16);
    EXPECT_GT(distinct.size(), 200u);
}

// The shadow filters, multisampling and a scaled scene each take another path to the screen (a
// program variant, a multisampled target resolved into the scene texture, an upscale): each
// must still show the same scene, only its edges may differ.
TEST_F(DesktopRender, EveryShadowFilterAndSampleCountShowsTheSameScene) {
    struct Case {
        int taps, samples;
        float scale;
    };
    const Case cases[] = {{1, 0, 1.0f}, {2, 0, 1.0f}, {4, 0, 1.0f},
                          {1, 4, 1.0f}, {4, 4, 1.0f}, {4, 4, 0.75f}};
    Renderer& r = Renderer::get();
    auto shot = [&](const Case& c) {
        r.setShadowTaps(c.taps);
        r.setMultisample(c.samples);
        r.setSceneScale(c.scale);
        Engine::get().loadScene(0);
        runFrames(3);
        return loadPng(shoot("rf_render_paths.png"));
    };
    const Picture reference = shot(cases[0]);
    ASSERT_FALSE(reference.rgba.empty());
    for (const Case& c : cases) {
        const Picture pic = shot(c);
        ASSERT_EQ(pic.rgba.size(), reference.rgba.size());
        EXPECT_EQ(r.shadowTaps(), c.taps);
        EXPECT_EQ(r.multisample() > 0, c.samples > 0) << "llvmpipe has multisampling";
        double sum = 0;
        std::size_t far = 0;
        for (std::size_t i = 0; i < pic.rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(int(pic.rgba[i + k]) - int(reference.rgba[i + k]));
                sum += d;
                far += d > 64;
            }
        const double pixels = double(pic.rgba.size() / 4);
        EXPECT_LT(sum / (pixels * 3), 3.0)
            << "taps " << c.taps << ", samples " << c.samples << ", scale " << c.scale;
        EXPECT_LT(double(far) / pixels, 0.02)
            << "taps " << c.taps << ", samples " << c.samples << ", scale " << c.scale;
    }
    r.setShadowTaps(1);
    r.setMultisample(0);
    r.setSceneScale(1.0f);
}

// The shadows of a ledge's edge and of a post's side on the face below run straight with the one
// bilinear compare a software renderer can afford: no steps along the shadow map's texels.
TEST_F(DesktopRender, ShadowEdgesOfLedgesAndPostsRunStraight) {
    Renderer& r = Renderer::get();
    r.setShadowTaps(1);
    r.setMultisample(0);
    r.setSceneScale(1.0f);
    Engine::get().registerScene(1, "ledge", buildLedgeScene);
    Engine::get().loadScene(1);
    runFrames(2);
    const Picture pic = loadPng(shoot("rf_shadow_edges.png"));
    ASSERT_FALSE(pic.rgba.empty());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto pixel = [&](const Vec3& world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return Vec2(s.x, float(pic.height - 1) - s.y);
    };
    auto brightness = [&](int x, int y) {
        const Color c = pic.at(x, y);
        return c.r + c.g + c.b;
    };
    struct Case {
        const char* edge;
        Vec3 from, to;   // the part of the face the shadow's edge crosses, in shadow at `from`
        bool alongRows;  // the edge runs across the picture: one crossing per pixel column
    };
    // The sun's shadow falls 0.87 down and 0.42 left per 0.6 of depth: the ledge's edge at
    // y = 1.63, the post's at x = 0.43.
    const Case cases[] = {
        {"ledge", Vec3(-1.5f, 2.1f, 0.0f), Vec3(1.5f, 1.2f, 0.0f), true},
        {"post", Vec3(0.75f, -0.2f, 0.0f), Vec3(0.15f, -1.5f, 0.0f), false},
    };
    for (const Case& c : cases) {
        const Vec2 a = pixel(c.from), b = pixel(c.to);
        const int across0 =
            int(std::ceil(std::min(c.alongRows ? a.x : a.y, c.alongRows ? b.x : b.y)));
        const int across1 = int(std::max(c.alongRows ? a.x : a.y, c.alongRows ? b.x : b.y));
        std::vector<float> edge;
        for (int k = across0; k <= across1; ++k) {
            std::vector<float> line;
            const int start = int(c.alongRows ? a.y : a.x), end = int(c.alongRows ? b.y : b.x);
            for (int t = start; t != end; t += end > start ? 1 : -1)
                line.push_back(c.alongRows ? brightness(k, t) : brightness(t, k));
            ASSERT_GT(line.back(), line.front() + 0.3f) << c.edge << ": lit beyond the shadow";
            const float at = crossing(line);
            ASSERT_GE(at, 0.0f) << c.edge;
            edge.push_back(at);
        }
        ASSERT_GT(edge.size(), 50u) << c.edge;
        const float deviation = deviationFromLine(edge);
        EXPECT_LT(deviation, 0.5f)
            << c.edge << " shadow steps along the texels: " << deviation << " px off its line";
    }
    Engine::get().loadScene(0);
}

// Every pixel of a panel shows what its rounded shape and outline give at the pixel's centre,
// blended over what lies below, to the rounding of an 8-bit colour.
TEST_F(DesktopRender, PanelsShowTheirRoundedShapeAndOutlineToThePixel) {
    const int w = window_->widthPx(), h = window_->heightPx();
    struct Panel {
        UiRect rect;
        float radius, outline;
        Color color, outlineColor;
        const char* sprite;
    };
    const Color ink(0.1f, 0.1f, 0.12f, 1.0f);
    const Panel panels[] = {
        {{0, 0, float(w), float(h)}, 0, 0, Color(0.1f, 0.2f, 0.3f, 1.0f), ink, ""},
        {{40.3f, 50.7f, 300.2f, 120.4f}, 24, 3, Color(0.9f, 0.6f, 0.2f, 1.0f), ink, ""},
        {{60, 300, 400, 200}, 40, 0, Color(0.2f, 0.8f, 0.4f, 0.6f), ink, ""},
        {{100.5f, 600.25f, 250, 150}, 16, 2, Color(0.7f, 0.3f, 0.9f, 0.8f), ink, "white"},
        {{380, 60, 40, 40}, 10, 1.5f, Color(1.0f, 1.0f, 1.0f, 1.0f), ink, ""},
        {{300, 820, 200, 60}, 30, 0, Color(0.95f, 0.9f, 0.3f, 0.9f), ink, ""},
        {{20, 200, 500, 80}, 0, 4, Color(0.3f, 0.3f, 0.8f, 0.7f), Color(1, 1, 1, 0.9f), ""},
    };
    UiDrawList list;
    list.screenWidth = w;
    list.screenHeight = h;
    for (const Panel& p : panels) {
        UiQuad q;
        q.rect = p.rect;
        q.cornerRadius = p.radius;
        q.outlineWidth = p.outline;
        q.color = p.color;
        q.outlineColor = p.outlineColor;
        q.sprite = p.sprite;
        list.add(q);
    }
    Renderer::get().drawUi(list, w, h);
    const Picture pic = loadPng(shoot("rf_render_panels.png"));
    ASSERT_EQ(pic.width, w);

    // The shape as the panel program works it out at a pixel centre, blended in list order.
    auto expected = [&](int x, int y) {
        Vec3 c(0.0f);
        for (const Panel& p : panels) {
            const Vec2 at(float(x) + 0.5f, float(y) + 0.5f);
            if (at.x < p.rect.x || at.x >= p.rect.right() || at.y < p.rect.y ||
                at.y >= p.rect.bottom())
                continue;
            const Vec2 local = at - p.rect.center();
            const float r = std::min(p.radius, std::min(p.rect.w, p.rect.h) * 0.5f);
            const Vec2 q = glm::abs(local) - Vec2(p.rect.w, p.rect.h) * 0.5f + r;
            const float d =
                glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
            Color fill = p.color;
            if (p.outline > 0.0f) {
                const float body = std::clamp(0.5f - (d + p.outline), 0.0f, 1.0f);
                fill = lerp(p.outlineColor, p.color, body);
            }
            const float a = fill.a * std::clamp(0.5f - d, 0.0f, 1.0f);
            c = glm::mix(c, Vec3(fill.r, fill.g, fill.b), a);
        }
        return c;
    };
    int wrong = 0;
    float worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color got = pic.at(x, y);
            const Vec3 want = expected(x, y);
            const float off = std::max(
                {std::abs(got.r - want.x), std::abs(got.g - want.y), std::abs(got.b - want.z)});
            worst = std::max(worst, off);
            wrong += off > 3.0f / 255.0f;
        }
    EXPECT_EQ(wrong, 0) << "worst difference " << worst * 255.0f << " of 255";
}

TEST_F(DesktopRender, TheWallDrawsInAFewInstancedBatches) {
    runFrames(2);
    const FrameStats& f = Renderer::get().lastFrame();
    EXPECT_GE(f.instances, 9 * 14);  // every block of the wall is in view
    EXPECT_LT(f.drawCalls, 40);
    EXPECT_GT(f.shadowCasters, 0);
}

// Records the pause notifications the window passes on.
class PauseProbe : public ComponentImpl<PauseProbe, Behaviour> {
public:
    void onApplicationPause(bool paused) override { calls->push_back(paused); }
    std::vector<bool>* calls = nullptr;
};

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST_F(DesktopRender, MinimisingAndRestoringPauseAndResumeTheGame) {
    std::vector<bool> calls;
    GameObject& o = Engine::get().activeScene()->createObject("probe");
    o.addComponent<PauseProbe>().calls = &calls;
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);  // already paused: no second call
    window_->pollEvents();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window_->pollEvents();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(DesktopRender, TheMouseActsAsTheFingerInScreenPixelsWithYUp) {
    TouchInput::instance().reset();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    SDL_PushEvent(&down);
    window_->pollEvents();
    TouchInput::instance().beginFrame();
    const Touch* t = TouchInput::instance().firstTouch();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t->position.x, 100.0f);
    EXPECT_FLOAT_EQ(t->position.y, float(window_->heightPx() - 200));

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    window_->pollEvents();
    TouchInput::instance().beginFrame();
    ASSERT_NE(TouchInput::instance().firstTouch(), nullptr);
    EXPECT_EQ(TouchInput::instance().firstTouch()->phase, TouchPhase::Ended);
}

TEST_F(DesktopRender, QuitEventsEndThePollLoop) {
    EXPECT_TRUE(window_->pollEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->pollEvents());
    EXPECT_TRUE(window_->quitRequested());
}

TEST(DesktopDataFolder, IsAWritableFolder) {
    const std::string folder = desktopDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace rf
