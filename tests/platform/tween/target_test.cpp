/*
 * Checks how tweens are tied to the objects they change. Each tween or sequence can be owned by a
 * transform or a component, and killing by owner or destroying the owner must end just those
 * without calling their completions. The tests start tweens on several owners, remove one and
 * count completions afterwards. The last test runs the real engine loop instead of stepping tweens
 * by hand, to check that frames advance them and a scene change ends them.
 */
#include <gmock/gmock.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "tests/platform/tween/tween_fixture.h"

namespace rf::test {
namespace {

// A component with a tweened field, as a camera's offset or a slider's value would be.
struct Dial : ComponentImpl<Dial> {
    float value = 0;
    Tween tweenTo(float to, float duration) {
        // Both lambdas hold a pointer to this component, so they may run only while it exists.
        // Naming it as the target is what lets the engine stop the tween when the component goes.
        return tween::value<float>([this] { return value; }, [this](float v) { value = v; }, to,
                                   duration)
            .setTarget(*this);
    }
};

TEST_F(TweenTest, KillAllStopsOneTargetWithoutCompletingAndLeavesOthersRunning) {
    Transform& player = object("player");
    Transform& gem = object("gem");
    Dial& dial = player.gameObject().addComponent<Dial>();
    int playerCompletions = 0, gemCompletions = 0;
    tween::moveY(player, 5.0f, 1.0f).onComplete([&] { ++playerCompletions; });
    tween::rotateLocal(player, Vec3(0, 180, 0), 1.0f).onComplete([&] { ++playerCompletions; });
    // A sequence with nothing but an interval has no object of its own, so without this target
    // killAll(player) would not find it.
    tween::sequence().appendInterval(0.5f).setTarget(player).onComplete(
        [&] { ++playerCompletions; });
    dial.tweenTo(1.0f, 1.0f).onComplete([&] { ++gemCompletions; });
    tween::scale(gem, Vec3(2.0f), 1.0f).onComplete([&] { ++gemCompletions; });
    step(0.25f);
    const Vec3 playerAt = player.position();
    tween::killAll(player);
    // One more second is enough for each of the five to finish, so a count that stays at 0 means
    // the player's three were really stopped.
    step(0.25f, 4);
    EXPECT_EQ(playerCompletions, 0);
    EXPECT_EQ(player.position(), playerAt);
    EXPECT_EQ(gemCompletions, 2);  // the dial's tween belongs to the component, not the transform
    EXPECT_EQ(gem.localScale(), Vec3(2.0f));
    EXPECT_EQ(dial.value, 1.0f);
}

// The reverse of the case above: both tweens sit on one game object, yet killing by the component
// must spare the one owned by the transform.
TEST_F(TweenTest, KillAllOfAComponentLeavesItsTransformAlone) {
    Transform& camera = object("camera");
    Dial& dial = camera.gameObject().addComponent<Dial>();
    dial.tweenTo(1.0f, 1.0f);
    tween::moveZ(camera, -10.0f, 1.0f);
    tween::killAll(dial);
    step(1.0f);
    EXPECT_EQ(dial.value, 0.0f);
    EXPECT_EQ(camera.position().z, -10.0f);
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopSilently) {
    Transform& block = object("block");
    Dial& dial = block.gameObject().addComponent<Dial>();
    int completions = 0;
    tween::punchScale(block, Vec3(0, 0, -0.05f), 0.2f).onComplete([&] { ++completions; });
    dial.tweenTo(1.0f, 0.2f).onComplete([&] { ++completions; });
    Sequence timer =
        tween::sequence().appendInterval(0.1f).setTarget(dial).onComplete([&] { ++completions; });
    Transform& survivor = object("survivor");
    tween::moveX(survivor, 3.0f, 0.2f).onComplete([&] { ++completions; });
    step(1.0f / 60);
    scene().destroy(block.gameObject());
    step(1.0f / 60);  // destruction is deferred: the object still stands this frame
    scene().flushDestroyed();
    // Twenty frames are about 0.33 s, longer than the 0.2 s tweens and the 0.1 s timer, so each
    // would have completed by now had it survived.
    step(1.0f / 60, 20);
    EXPECT_EQ(completions, 1);  // only the survivor's
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(TweenEngine::get().activeCount(), 0u);
}

// The handles outlive the object. Jumping to the end would normally write the final value and call
// onComplete, but here there is nothing left to write to.
TEST_F(TweenTest, CompletingATweenOfADestroyedObjectOnlyStopsIt) {
    Transform& tool = object("tool");
    Dial& dial = tool.gameObject().addComponent<Dial>();
    int completions = 0;
    Tween grow = tween::scale(tool, Vec3(1.7f), 0.3f).onComplete([&] { ++completions; });
    Tween turn = dial.tweenTo(1.0f, 0.3f).onComplete([&] { ++completions; });
    scene().destroy(tool.gameObject());
    scene().flushDestroyed();
    grow.kill(true);
    turn.kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(grow.isActive());
    EXPECT_FALSE(turn.isActive());
}

TEST_F(TweenTest, ASequenceGoesOnWhenOneOfItsTweensLosesItsTarget) {
    Transform& coin = object("coin");
    Transform& label = object("label");
    int completions = 0;
    // The sequence has no target of its own, so losing the coin removes one child and leaves the
    // timeline's length and its completion at 1 s unchanged.
    tween::sequence()
        .append(tween::moveLocalY(coin, 4.0f, 1.0f))
        .insert(0, tween::moveLocalY(label, 4.0f, 1.0f))
        .onComplete([&] { ++completions; });
    step(0.5f);
    scene().destroy(coin.gameObject());
    scene().flushDestroyed();
    step(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(label.localPosition().y, 4.0f);
}

// Starts a tween in its per-frame call, as game behaviours do.
struct Lifter : ComponentImpl<Lifter, Behaviour> {
    bool started = false;
    void update() override {
        // Without this flag each frame would start another half-second tween from the current
        // height.
        if (started) return;
        started = true;
        tween::moveLocalY(transform(), 1.0f, 0.5f).setEase(Ease::Linear);
    }
};

class EngineHookTest : public TweenTest {
protected:
    // The engine and the routine scheduler are shared by the whole process, so scenes and routines
    // left in them would reach later tests. They are cleared before the base class empties the
    // tween engine.
    void TearDown() override {
        Engine::get().shutdown();
        RoutineScheduler::get().clear();
        TweenTest::TearDown();
    }
};

TEST_F(EngineHookTest, TheFrameLoopAdvancesTweensAndASceneChangeStopsThem) {
    TweenEngine::install();
    TweenEngine::install();  // a second install must not advance tweens twice a frame
    Engine& engine = Engine::get();
    engine.registerScene(1, "level",
                         [](Scene& s) { s.createObject("lift").addComponent<Lifter>(); });
    engine.registerScene(2, "other", [](Scene&) {});
    engine.loadScene(1);
    Transform& lift = engine.activeScene()->find("lift")->transform();
    engine.tick(0.125f);  // update starts the tween, then the frame's tweens advance
    // 0.125 s of a 0.5 s linear move to 1 is 0.25. Advancing twice a frame would give 0.5, and
    // advancing before update would give 0.
    EXPECT_FLOAT_EQ(lift.localPosition().y, 0.25f);
    engine.tick(0.125f);
    EXPECT_FLOAT_EQ(lift.localPosition().y, 0.5f);
    EXPECT_EQ(TweenEngine::get().activeCount(), 1u);
    engine.loadScene(2);
    // The count is read after a tick so that the engine has had a frame in which to drop the
    // tween.
    engine.tick(0.125f);
    EXPECT_EQ(TweenEngine::get().activeCount(), 0u);
}

}  // namespace
}  // namespace rf::test
