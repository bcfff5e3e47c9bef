/*
 * Ticks the engine by hand through a pause and checks what stops and what goes on: game time,
 * updates, routines and scene loads stand still, while unscaled time and behaviours that ask for
 * it keep running. Recorders write each callback into a shared journal, which the tests clear
 * before the stretch they look at.
 */
#include "tests/platform/core/scene_fixture.h"

namespace rf::test {
namespace {

struct PauseMenu : ComponentImpl<PauseMenu, Recorder> {
    PauseMenu() { label = "menu"; }
    bool runsWhilePaused() const override { return true; }
};

struct Waiter : ComponentImpl<Waiter, Behaviour> {
    int resumed = 0;
};

// The routine keeps a reference to the waiter across its wait, so the waiter must outlive it.
Routine waitASecond(Waiter& w) {
    co_await wait::seconds(1.0);
    ++w.resumed;
}

class GamePauseTest : public EngineTest {
protected:
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60);
    }
};

TEST_F(GamePauseTest, GameTimeStandsStillAndOnlyPauseBehavioursRun) {
    loadScene([](Scene& s) {
        s.createObject("game").addComponent<Recorder>("game");
        s.createObject("menu").addComponent<PauseMenu>();
    });
    frames(1);
    const double before = Time::time();
    journal().clear();
    Engine::get().setGamePaused(true);
    frames(30);
    EXPECT_DOUBLE_EQ(Time::time(), before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // 30 frames of 1/60 s make the 0.5 s; this also relies on both clocks agreeing up to the
    // pause.
    EXPECT_NEAR(Time::unscaledTime(), before + 0.5, 1e-4);
    // No physics steps, no game updates: the menu alone, every frame.
    std::vector<std::string> oneFrame{"menu:update", "menu:late"};
    // 30 frames with two entries each; a single callback from the game object would raise the
    // count.
    ASSERT_EQ(journal().size(), 60u);
    EXPECT_EQ(std::vector<std::string>(journal().begin(), journal().begin() + 2), oneFrame);

    Engine::get().setGamePaused(false);
    journal().clear();
    frames(1);
    EXPECT_NEAR(Time::time(), before + 1.0 / 60, 1e-6);
    EXPECT_THAT(journal(), ::testing::Contains("game:update"));
    EXPECT_THAT(journal(), ::testing::Contains("game:fixed"));
}

TEST_F(GamePauseTest, RoutinesWaitOutThePause) {
    Scene& s = loadScene([](Scene& s) { s.createObject("w").addComponent<Waiter>(); });
    Waiter& w = *s.findComponent<Waiter>();
    frames(1);
    w.startRoutine(waitASecond(w));
    frames(30);
    Engine::get().setGamePaused(true);
    frames(120);  // two seconds on the wall clock
    EXPECT_EQ(w.resumed, 0);
    Engine::get().setGamePaused(false);
    // 30 + 25 frames are 55/60 s of game time, just short of the second; the ten after them bring
    // it to 65/60 s.
    frames(25);
    EXPECT_EQ(w.resumed, 0);
    frames(10);
    EXPECT_EQ(w.resumed, 1);
}

TEST_F(GamePauseTest, ALoadWaitsForTheEndOfThePause) {
    Engine::get().registerScene(0, "a", [](Scene&) {});
    Engine::get().registerScene(1, "b", [](Scene&) {});
    Engine::get().loadScene(0);
    const auto op = Engine::get().loadSceneAsync(1);
    Engine::get().setGamePaused(true);
    // Both scenes are empty, so the pause alone holds the load back.
    frames(20);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Engine::get().activeScene()->buildIndex(), 0);
    Engine::get().setGamePaused(false);
    // The load was held, not dropped: it finishes without being asked for again.
    frames(5);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Engine::get().activeScene()->buildIndex(), 1);
}

// The engine outlives each test, so a pause left on would freeze whatever runs next.
TEST_F(GamePauseTest, ShutdownEndsThePause) {
    Engine::get().setGamePaused(true);
    Engine::get().shutdown();
    EXPECT_FALSE(Engine::get().gamePaused());
}

}  // namespace
}  // namespace rf::test
