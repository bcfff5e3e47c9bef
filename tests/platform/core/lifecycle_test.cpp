/*
 * Pins down when the engine calls awake, enable, start, fixed, update, late, disable and destroy,
 * and in which order across behaviours. Tests load a scene through a builder, advance it with
 * Engine::tick and read the call log with take(), which also empties it; a bare take() therefore
 * drops the setup calls before the part under test. Frames last 1/60 s and physics steps 0.02 s,
 * so whether a frame contains a fixed call depends on how many frames came before.
 */
#include "platform/core/execution_order.h"
#include "tests/platform/core/scene_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, CreationCallsFollowTheExecutionOrderNotTheBuildOrder) {
    ExecutionOrder::set<First>(-20);
    ExecutionOrder::set<Second>(-10);
    ExecutionOrder::set<Third>(0);
    loadScene([](Scene& s) {
        // Built in the reverse of the wanted order, so following creation order would fail the
        // check.
        s.createObject("c").addComponent<Third>();
        s.createObject("b").addComponent<Second>();
        s.createObject("a").addComponent<First>();
    });
    // Awake and enable come as a pair for one behaviour before the next gets either.
    EXPECT_THAT(take(), ElementsAre("first:awake", "first:enable", "second:awake", "second:enable",
                                    "third:awake", "third:enable"));
    Engine::get().tick(1.0f / 60);
    auto frame = take();
    ASSERT_GE(frame.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 3),
                ElementsAre("first:start", "second:start", "third:start"));
}

TEST_F(LifecycleTest, FirstFrameCallsCanFollowAnOrderOfTheirOwn) {
    ExecutionOrder::set<First>(-20);
    ExecutionOrder::set<Second>(-10);
    ExecutionOrder::set<Third>(0);
    // -30 sorts before First's -20, which moves Third to the front for start only.
    ExecutionOrder::setFirstFrame<Third>(-30);
    loadScene([](Scene& s) {
        s.createObject("a").addComponent<First>();
        s.createObject("b").addComponent<Second>();
        s.createObject("c").addComponent<Third>();
    });
    take();
    Engine::get().tick(1.0f / 60);
    auto frame = take();
    // Three starts and three updates, with no physics calls between them: one frame of 0.0167 s is
    // shorter than a step.
    ASSERT_GE(frame.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(frame.begin(), frame.begin() + 3),
                ElementsAre("third:start", "first:start", "second:start"));
    // Every other call keeps the main order.
    EXPECT_THAT(std::vector<std::string>(frame.begin() + 3, frame.begin() + 6),
                ElementsAre("first:update", "second:update", "third:update"));
    // The setting belongs to the type and not to the scene, so it is put back for tests that use
    // Third later.
    ExecutionOrder::setFirstFrame<Third>(0);
}

TEST_F(LifecycleTest, OneFrameRunsStartPhysicsUpdateLateInThatOrder) {
    loadScene([](Scene& s) { s.createObject("a").addComponent<Recorder>(); });
    take();
    // 1/60 s holds no full 0.02 s physics step; the second frame reaches one.
    Engine::get().tick(1.0f / 60);
    EXPECT_THAT(take(), ElementsAre("r:start", "r:update", "r:late"));
    Engine::get().tick(1.0f / 60);
    // Two frames make 0.0333 s: one step runs, ahead of update, and 0.0133 s is carried over.
    EXPECT_THAT(take(), ElementsAre("r:fixed", "r:update", "r:late"));
}

TEST_F(LifecycleTest, PhysicsStepsFollowAccumulatedTime) {
    loadScene([](Scene& s) { s.createObject("a").addComponent<Recorder>(); });
    int steps = 0;
    Engine::get().physicsStep = [&](Scene&, float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    };
    // Six frames last 0.1 s and hold five steps, so about one frame in six has none.
    for (int i = 0; i < 60; ++i) Engine::get().tick(1.0f / 60);
    // The callback refers to local variables of this test and must not stay installed after it.
    Engine::get().physicsStep = nullptr;
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    GameObject* held = nullptr;
    loadScene([&](Scene& s) {
        held = &s.createObject("a");
        // Switched off before the component is added, so that addComponent already finds an
        // inactive object.
        held->setActive(false);
        held->addComponent<Recorder>();
    });
    Engine::get().tick(1.0f / 60);
    EXPECT_TRUE(take().empty());
    held->setActive(true);
    EXPECT_THAT(take(), ElementsAre("r:awake", "r:enable"));
    held->setActive(false);
    EXPECT_THAT(take(), ElementsAre("r:disable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesActiveChildrenOnly) {
    GameObject *parent = nullptr, *child = nullptr, *sleeping = nullptr;
    loadScene([&](Scene& s) {
        parent = &s.createObject("p");
        child = &s.createObject("c", &parent->transform());
        sleeping = &s.createObject("s", &parent->transform());
        child->addComponent<Recorder>("child");
        sleeping->addComponent<Recorder>("sleeping");
        sleeping->setActive(false);
    });
    take();
    parent->setActive(false);
    EXPECT_THAT(take(), ElementsAre("child:disable"));
    EXPECT_FALSE(child->activeInHierarchy());
    // A child keeps its own flag when a parent is switched off; that flag decides whether it comes
    // back with the parent.
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    // Coming back brings enable alone, without a second awake.
    EXPECT_THAT(take(), ElementsAre("child:enable"));
    EXPECT_FALSE(sleeping->activeInHierarchy());
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    struct Destroyer : ComponentImpl<Destroyer, Behaviour> {
        Ref<GameObject> victim;
        bool seenAfterDestroy = false;
        void update() override {
            // After the victim is gone the reference tests false, which keeps later frames from
            // dereferencing it.
            if (!victim) return;
            gameObject().scene().destroy(*victim);
            seenAfterDestroy = victim.exists();
        }
    };
    Destroyer* destroyer = nullptr;
    Ref<GameObject> victim;
    loadScene([&](Scene& s) {
        GameObject& v = s.createObject("victim");
        v.addComponent<Recorder>("victim");
        victim = &v;
        destroyer = &s.createObject("d").addComponent<Destroyer>();
        destroyer->victim = victim;
    });
    take();
    Engine::get().tick(1.0f / 60);
    EXPECT_TRUE(destroyer->seenAfterDestroy);
    EXPECT_FALSE(victim.exists());
    const auto calls = take();
    ASSERT_GE(calls.size(), 2u);
    // Only the last two entries matter, because the victim may have had calls earlier in the
    // frame.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
                ElementsAre("victim:disable", "victim:destroy"));
    // A dead reference can be met in two ways: dereferencing throws, while get() answers null for
    // callers that check.
    EXPECT_THROW(victim->name(), DeadReferenceError);
    EXPECT_EQ(victim.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    Ref<GameObject> child;
    Scene& scene = loadScene([&](Scene& s) {
        GameObject& p = s.createObject("p");
        child = &s.createObject("c", &p.transform());
    });
    scene.destroy(*scene.find("p"));
    scene.flushDestroyed();
    EXPECT_FALSE(child.exists());
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, BehaviourSpawnedDuringUpdateStartsNextFrame) {
    struct Spawner : ComponentImpl<Spawner, Behaviour> {
        bool done = false;
        void update() override {
            // Spawns once only; another spawn in the second tick would add awake and enable to its
            // log.
            if (done) return;
            done = true;
            gameObject().scene().createObject("late").addComponent<Recorder>("late");
        }
    };
    loadScene([](Scene& s) { s.createObject("s").addComponent<Spawner>(); });
    Engine::get().tick(1.0f / 60);
    EXPECT_THAT(take(), ElementsAre("late:awake", "late:enable"));
    Engine::get().tick(1.0f / 60);
    // The second tick brings the first physics step, and start still comes before it.
    EXPECT_THAT(take(), ElementsAre("late:start", "late:fixed", "late:update", "late:late"));
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsBehavioursAndKeepsSurvivors) {
    Ref<GameObject> survivor;
    loadScene([&](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a");
        GameObject& keep = s.createObject("keep");
        keep.addComponent<Recorder>("keep");
        survivor = &keep;
    });
    Engine::get().dontDestroyOnLoad(*survivor);
    take();
    Engine::get().loadScene(1);
    const auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a:destroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep:destroy"), calls.end());
    ASSERT_TRUE(survivor.exists());
    // Surviving means still being updated, not just still existing.
    Engine::get().tick(1.0f / 60);
    EXPECT_THAT(take(), ::testing::Contains("keep:update"));
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressThenSwaps) {
    Engine::get().registerScene(0, "zero", [](Scene& s) { s.createObject("zero"); });
    Engine::get().registerScene(1, "one", [](Scene& s) { s.createObject("one"); });
    Engine::get().loadScene(0);
    auto op = Engine::get().loadSceneAsync(1);
    std::vector<float> progress;
    while (!op->isDone()) {
        Engine::get().tick(1.0f / 60);
        progress.push_back(op->progress());
        // Keeps a load that does not finish from looping without end.
        ASSERT_LT(progress.size(), 100u);
    }
    ASSERT_GE(progress.size(), 2u);
    // The last entry belongs to the tick that finished the load, so the 0.9 ceiling is not applied
    // to it.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_LE(progress[i], 0.9f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    // Loading proper ends at 0.9; the tick after that makes the swap.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_EQ(Engine::get().activeScene()->buildIndex(), 1);
    EXPECT_NE(Engine::get().activeScene()->find("one"), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
    loadScene([](Scene& s) { s.createObject("a").addComponent<Recorder>(); });
    take();
    Engine::get().applicationPause(true);
    Engine::get().applicationPause(false);
    EXPECT_THAT(take(), ElementsAre("r:pause", "r:resume"));
}

}  // namespace
}  // namespace rf::test
