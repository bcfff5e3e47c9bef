/*
 * Builds a small tray level inside the engine and hands tests a Tray whose start calls have
 * already run. Loading reads the save store, so a test that needs a certain record writes it
 * before loadLevel; stacking and upgrades come after, and frames then carries tweens and updates
 * forward. The tray and the gems live in the active scene, so references to them do not outlast an
 * engine reset.
 */
#pragma once
// A level scene with a save store and a tray whose model has a centre, two side bones, a full
// sign and a two-material rope holder, for tests that need the engine. Each test gets its own
// data folder.
#include <gtest/gtest.h>

#include <string>

#include "gems/gem.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"

namespace rf::test {

class TrayTest : public ::testing::Test {
protected:
    // The reset comes first, so that the tween engine is installed into a fresh engine and no
    // scene carries over from the test before.
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
    }
    void TearDown() override { resetEngine(); }

    std::string savePath() const { return data_.savePath(); }
    std::string saveText() const { return data_.saveText(); }
    void writeSave(const std::string& text) const { data_.writeSave(text); }

    Tray& loadLevel() {
        Engine::get().registerScene(1, "level", [](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            GameObject& root = s.createObject("tray");
            GameObject& center = s.createObject("center", &root.transform());
            GameObject& b1 = s.createObject("bone_1", &root.transform());
            GameObject& b2 = s.createObject("bone_2", &root.transform());
            b1.transform().setLocalPosition(Vec3(0.5f, 0.0f, 0.0f));
            b2.transform().setLocalPosition(Vec3(-0.5f, 0.0f, 0.0f));
            GameObject& sign = s.createObject("max_sprite", &root.transform());
            sign.setActive(false);
            GameObject& holder = s.createObject("rope_holder", &root.transform());
            MeshRenderer& r = holder.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))),
                                                                Material::lit(Color::white()));
            // Two separate materials, since at full load slot 0 is expected to end red and slot 1
            // blue. With a single shared one, the two colours would overwrite each other.
            r.setSharedMaterials({Material::lit(Color::white()), Material::lit(Color::white())});
            Tray& tray = root.addComponent<Tray>();
            tray.center = &center.transform();
            tray.bone_1 = &b1.transform();
            tray.bone_2 = &b2.transform();
            tray.max_sprite = &sign;
            tray.s_rend = &r;
            // A radius of 1.2 and steps of 30 degrees put thirteen gems on the first circle; the
            // fourteenth starts a wider one at 1.44.
            tray.radius = 1.2f;
            tray.delta = 30.0f;
            tray.delta_scale_x = 0.25f;
            tray.overweight_color_rope = Gradient::twoColors(Color::white(), Color(1, 0, 0));
            tray.overweight_color = Gradient::twoColors(Color::white(), Color(0, 0, 1));
        });
        Engine::get().loadScene(1);
        frames(1);  // the first frame's start calls
        Tray* tray = Engine::get().activeScene()->findComponent<Tray>();
        EXPECT_NE(tray, nullptr);
        return *tray;
    }

    // A live gem of `kind`, with a drawn box of `size` for its bounds.
    Gem& makeGem(GemType kind, float size = 0.4f) {
        Scene& s = *Engine::get().activeScene();
        GameObject& source = Engine::get().templates().createObject("gem");
        source.addComponent<MeshRenderer>(share(makeBox(Vec3(size))),
                                          Material::lit(Color::white()));
        source.addComponent<Gem>().type = kind;
        Engine::get().templates().createObject("blur", &source.transform());
        return *s.instantiate(source, Vec3(0.0f, 5.0f, 0.0f), Quat(1, 0, 0, 0)).getComponent<Gem>();
    }

    static void frames(int n) {
        // At 60 frames a second, frames(30) is half a second of tween time.
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60.0f);
    }

    // Built before SetUp and destroyed after TearDown, so the folder outlives each engine reset
    // within a test. That is what lets a test reset the engine, load again and find its save still
    // there.
    TempDataFolder data_{"rf_tray"};
};

}  // namespace rf::test
