// Draws level 1 with a few blocks broken open and a loaded tray in front of the wall, writes the
// picture next to the test binary (gems_and_tray.png) and checks that the gems' colours show.
// It needs a display (Xvfb does); without one it is skipped.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/economy/add_economy.h"
#include "content/environment/level_look.h"
#include "content/game_content.h"
#include "content/gems/add_gems.h"
#include "content/tray/add_tray.h"
#include "content/wall/add_wall.h"
#include "economy/game_manager.h"
#include "gems/gems_controller.h"
#include "persistence/save_manager.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::content {
namespace {

// Pixels whose colour is clearly one of the gems' hues: strongly saturated and bright.
int gemColouredPixels(const unsigned char* rgb, int count, float hueLow, float hueHigh) {
    // The buffer is tightly packed, three bytes to a pixel, and count is in pixels, not bytes. Hue
    // runs from 0 to 1 and both limits are included.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        float h, s, v;
        rgbToHsv(Color(rgb[3 * i] / 255.0f, rgb[3 * i + 1] / 255.0f, rgb[3 * i + 2] / 255.0f), h, s,
                 v);
        if (s > 0.6f && v > 0.5f && h >= hueLow && h <= hueHigh) ++n;
    }
    return n;
}

TEST(GemsPicture, GemsGlowInTheOpenedWallAndTheTrayCarriesALoad) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    test::resetEngine();
    TweenEngine::install();
    content::fillExecutionOrder();
    // Made before the scene with its SaveManager, so that the test plays on a data folder of its
    // own.
    const test::TempDataFolder data("rf_gempicture");

    DesktopWindow window;
    if (!window.open(540, 960, "gems")) GTEST_SKIP() << "no GL context";

    const std::string path = levelDataPath(RF_SOURCE_DIR, 1);
    std::ifstream in(path);
    const auto level = nlohmann::json::parse(in);
    const WallLevelData wall = parseWallLevelData(level, path);
    const GemsLevelData gems = parseGemsLevelData(level, path);
    const EconomyLevelData economy = parseEconomyLevelData(level, path);
    // The x halfway between the first and the last block. With 5 rows of blocks 2 wide starting at
    // x = 0 it is (5 - 1) * 2 * 0.5 = 4, the centre of the third block.
    const float centerX = wall.startPoint.x + (float(wall.rows) - 1.0f) * wall.cellSize.x * 0.5f;
    // The builder holds the level data by reference, so the scene must be loaded while these
    // locals are alive, as it is further down.
    Engine::get().registerScene(1, "level", [&](Scene& s) {
        s.createObject("SaveManager").addComponent<SaveManager>();
        addEnvironment(s, parseLevelLook(level.value("look", nlohmann::json::object())), centerX,
                       float(wall.rows) * wall.cellSize.x);
        GameObject& camera = s.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition(Vec3(centerX, 5.0f, -14.0f));
        camera.transform().setEulerAngles(Vec3(8.0f, 0.0f, 0.0f));
        camera.addComponent<Camera>().fieldOfView = 55.0f;
        // The tray comes first because addEconomy needs it.
        Tray& tray = addTray(s, Vec3(centerX, 1.0f, -6.0f));
        tray.transform().setLocalEulerAngles(Vec3(-25.0f, 0.0f, 0.0f));
        addEconomy(s, economy, gems, wall.difficultyChances, tray);
        // The wall asks the GameManager at the moment of the call and keeps no copy, so it sees
        // the chances as they are then. The GameManager must exist by that time.
        addWall(s, wall).DifficultyChances = [] {
            return GameManager::instance->DifficultyChances;
        };
        addGems(s, gems);
    });
    Engine::get().loadScene(1);
    // One frame lets the scene start, so that the blocks and gems searched below are there.
    // Nothing is drawn yet.
    Engine::get().tick(1.0f / 60.0f);

    // Break every other block that holds a gem, then load the tray with twelve gems.
    GemsController& controller = *GemsController::instance;
    int broken = 0;
    // A gem belongs to a block when it can't be collected yet and lies less than 1.2 from the
    // block's centre.
    for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks) {
        if (!r) continue;
        bool holdsGem = false;
        for (const Ref<Gem>& g : controller.InstantiatedGems)
            if (g && !controller.IsGemCollectable(*g) &&
                glm::length(g->transform().position() - r->transform().position()) < 1.2f)
                holdsGem = true;
        // The counter goes up only for blocks that hold a gem, broken or not, so the second,
        // fourth, sixth and so on are broken. The rest stay closed for contrast.
        if (holdsGem && (++broken % 2 == 0)) r->TakeDamage(100000);
    }
    Tray& tray = *Engine::get().activeScene()->findComponent<Tray>();
    int stacked = 0;
    // Takes the first twelve gems found higher than 6. The count is checked afterwards, since a
    // wall with too few of them would leave the tray short.
    for (const Ref<Gem>& g : controller.InstantiatedGems)
        if (g && stacked < 12 && g->transform().position().y > 6.0f) {
            tray.StackGem(*g);
            ++stacked;
        }
    EXPECT_EQ(stacked, 12);

    // Set only now, so drawing begins with the wall already opened and the tray loaded. It refers
    // to the local window and must be cleared before that goes.
    Engine::get().draw = [&] {
        if (Scene* scene = Engine::get().activeScene())
            Renderer::get().drawScene(*scene, window.widthPx(), window.heightPx());
    };
    // Ninety frames of 1/60 s give the broken blocks and the stacked gems a second and a half to
    // move.
    for (int frame = 0; frame < 90; ++frame) {
        window.pollEvents();
        Engine::get().tick(1.0f / 60.0f);
        // The last frame is not swapped. After a swap the back buffer's contents are undefined,
        // and the screenshot needs the frame that was just drawn.
        if (frame < 89) window.swap();
    }
    const std::string picture = (std::filesystem::current_path() / "gems_and_tray.png").string();
    ASSERT_TRUE(saveScreenshot(picture, window.widthPx(), window.heightPx()));
    // Taken down in this order so that no frame is drawn once the window is closed.
    Engine::get().draw = nullptr;
    Engine::get().shutdown();
    window.close();

    int w = 0, h = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, which is the layout gemColouredPixels
    // reads.
    unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Red lies across the point where hue wraps from 1 back to 0, so it takes two ranges. They
    // don't overlap, and no pixel is counted twice.
    const int reds = gemColouredPixels(pixels, w * h, 0.95f, 1.0f) +
                     gemColouredPixels(pixels, w * h, 0.0f, 0.02f);
    const int pinksAndPurples = gemColouredPixels(pixels, w * h, 0.72f, 0.92f);
    stbi_image_free(pixels);
    EXPECT_GT(reds, 50);
    EXPECT_GT(pinksAndPurples + reds, 100);
}

}  // namespace
}  // namespace rf::content
