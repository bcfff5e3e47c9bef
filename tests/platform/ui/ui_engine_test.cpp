// The canvas inside the engine's frame: the game's physics step reads the touch before any
// update has run, the canvas clicks in its update, and the script replays at the right frames.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_script.h"
#include "platform/ui/ui_builder.h"

namespace rf {
namespace {

// Stands in for the player: records, each physics step, whether the game saw a touch.
class TouchReader : public ComponentImpl<TouchReader, Behaviour> {
public:
    void fixedUpdate() override {
        const Touch* t = gameTouch(gameObject().scene());
        seen.push_back(t ? int(t->phase) : -1);
    }
    std::vector<int> seen;
};

class UiEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        TouchInput::instance().reset();
        TouchInput::instance().setScreenSize(1080, 1920);
        Engine::get().registerScene(0, "hud", [this](Scene& scene) {
            UiCanvas& canvas = createCanvas(scene);
            createButton(canvas.gameObject(), "Next", UiLayout::at({0, 0}, {0, 0}, {200, 200}),
                         Color::white(), [this] { clickFrames.push_back(Time::frameCount()); });
            reader = &scene.createObject("Player").addComponent<TouchReader>();
        });
        Engine::get().loadScene(0);
    }
    void TearDown() override {
        Engine::get().shutdown();
        TouchInput::instance().reset();
    }

    // Frames of 0.02 s: one physics step each.
    void run(InputScriptPlayer& script, int frames) {
        for (int i = 0; i < frames; ++i) {
            script.feedUntil(Time::time() + 0.02, TouchInput::instance());
            TouchInput::instance().beginFrame();
            Engine::get().tick(0.02f);
        }
    }

    TouchReader* reader = nullptr;
    std::vector<std::uint64_t> clickFrames;
};

TEST_F(UiEngineTest, AScriptedTapOnAButtonClicksAndTheGameNeverSeesIt) {
    // Window pixels: y 1800 from the top is 120 up from the bottom, inside the button.
    InputScriptPlayer script(
        InputScript::parse("0.02 began 100 1800\n"
                           "0.06 ended 100 1800\n"
                           "0.10 began 900 300\n"
                           "0.12 ended 900 300\n"));
    run(script, 8);
    EXPECT_EQ(clickFrames, (std::vector<std::uint64_t>{3}));
    const int none = -1, began = int(TouchPhase::Began), ended = int(TouchPhase::Ended);
    EXPECT_EQ(reader->seen, (std::vector<int>{none, none, none, none, began, ended, none, none}));
}

}  // namespace
}  // namespace rf
