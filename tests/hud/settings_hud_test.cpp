// The gear button and the pause panel as the level scenes get them, driven by touches: the
// panel pauses the game, its switches change the sound and the settings file, resume goes on.
#include "hud/settings_hud.h"

#include <gtest/gtest.h>

#include "hud/game_settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::content {
namespace {

class SettingsHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        TweenEngine::install();
        gameSettings() = GameSettings();
        applySettings(gameSettings());
        input.setScreenSize(1080, 1920);
        Engine::get().registerScene(1, "settings",
                                    [this](Scene& scene) { panel = &addSettingsHud(scene); });
        Engine::get().loadScene(1);
        frames(2);
    }
    void TearDown() override {
        test::resetEngine();
        gameSettings() = GameSettings();
        applySettings(gameSettings());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            Engine::get().tick(1.0f / 60);
        }
    }
    // A finger down and up, in window pixels (y down).
    void tapAt(Vec2 window) {
        input.feedPointer(1, PointerAction::Down, window.x, window.y);
        frames(1);
        input.feedPointer(1, PointerAction::Up, window.x, window.y);
        frames(2);
    }
    // On the middle of a widget, as a player taps it (the screen is the canvas, y up, one pixel
    // a unit).
    void tap(const GameObject& o) {
        const UiRect r = o.getComponent<RectTransform>()->canvasRect();
        tapAt(Vec2(r.x + r.w / 2, float(input.screenHeight()) - (r.y + r.h / 2)));
    }
    void tap(const std::string& name) {
        GameObject* o = Engine::get().activeScene()->find(name);
        ASSERT_NE(o, nullptr) << name;
        tap(*o);
    }
    // Each row's button is named "Switch"; the rows tell them apart.
    void tapSwitch(const std::string& row) {
        GameObject* r = Engine::get().activeScene()->find(row);
        ASSERT_NE(r, nullptr) << row;
        tap(r->transform().child(1).gameObject());
    }
    std::string settingsFile() const { return folder.file(kSettingsFileName); }

    test::TempDataFolder folder;
    // The game's own input, which every canvas of the scene reads.
    TouchInput& input = TouchInput::instance();
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsHudTest, TheGearPausesAndResumeGoesOn) {
    EXPECT_FALSE(panel->Panel->activeSelf());
    tap("GearButton");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->Panel->activeInHierarchy());
    EXPECT_TRUE(Engine::get().gamePaused());
    const double paused = Time::time();
    frames(60);
    EXPECT_DOUBLE_EQ(Time::time(), paused);
    tap("ResumeButton");
    EXPECT_FALSE(Engine::get().gamePaused());
    EXPECT_FALSE(panel->Panel->activeSelf());
    frames(6);
    EXPECT_GT(Time::time(), paused + 0.05);
}

TEST_F(SettingsHudTest, SwitchesApplyAtOnceAndAreStored) {
    tap("GearButton");
    tapSwitch("SoundRow");
    EXPECT_FALSE(Audio::get().mixer().effectsOn());
    EXPECT_EQ(panel->SoundSwitch.state->text, "OFF");
    tapSwitch("MusicRow");
    EXPECT_FALSE(Audio::get().mixer().musicOn());
    tapSwitch("VibrationRow");
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_EQ(panel->VibrationSwitch.state->text, "OFF");
    const GameSettings stored = loadSettings(settingsFile());
    EXPECT_FALSE(stored.sound);
    EXPECT_FALSE(stored.music);
    EXPECT_FALSE(stored.vibration);
    tapSwitch("SoundRow");
    EXPECT_TRUE(Audio::get().mixer().effectsOn());
    EXPECT_TRUE(loadSettings(settingsFile()).sound);
    EXPECT_TRUE(Engine::get().gamePaused());
}

TEST_F(SettingsHudTest, ReduceMotionIsOffAtFirstAndItsSwitchIsStored) {
    tap("GearButton");
    EXPECT_EQ(panel->ReduceMotionSwitch.state->text, "OFF");
    tapSwitch("ReduceMotionRow");
    EXPECT_TRUE(gameSettings().reduceMotion);
    EXPECT_EQ(panel->ReduceMotionSwitch.state->text, "ON");
    EXPECT_TRUE(loadSettings(settingsFile()).reduceMotion);
    tapSwitch("ReduceMotionRow");
    EXPECT_FALSE(loadSettings(settingsFile()).reduceMotion);
}

// On a landscape screen the card stands, smaller, under the band the HUD's top bar takes, and
// nothing shows through it; its switches still answer a tap.
TEST_F(SettingsHudTest, OnALandscapeScreenTheCardKeepsUnderTheTopBar) {
    input.setScreenSize(1920, 1080);
    frames(2);
    tap("GearButton");
    ASSERT_TRUE(panel->IsOpen());
    frames(1);
    const RectTransform& card = *panel->Card;
    const float scale = card.transform().localScale().x;
    EXPECT_LT(scale, 1.0f);
    const UiRect r = card.canvasRect();  // as drawn, its scale in
    const float top = r.y + r.h;
    const float bottom = r.y;
    EXPECT_LE(top, 1080.0f - panel->TopBarReserve + 0.5f);
    EXPECT_GE(bottom, 0.0f);
    EXPECT_FLOAT_EQ(panel->Card->gameObject().getComponent<UiImage>()->color.a, 1.0f);
    const UiRect row = Engine::get()
                           .activeScene()
                           ->find("SoundRow")
                           ->transform()
                           .child(1)
                           .gameObject()
                           .getComponent<RectTransform>()
                           ->canvasRect();
    tapAt(Vec2(row.x + row.w / 2, 1080 - (row.y + row.h / 2)));
    EXPECT_FALSE(gameSettings().sound);
}

TEST_F(SettingsHudTest, TouchesBesideTheCardDoNotResume) {
    tap("GearButton");
    tapAt(Vec2(20, 1900));
    tap("GearButton");  // under the dim layer now
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Engine::get().gamePaused());
}

TEST_F(SettingsHudTest, LeavingTheSceneWhilePausedEndsThePause) {
    tap("GearButton");
    ASSERT_TRUE(Engine::get().gamePaused());
    Engine::get().loadScene(1);
    EXPECT_FALSE(Engine::get().gamePaused());
}

}  // namespace
}  // namespace rf::content
