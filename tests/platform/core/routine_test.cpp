/*
 * Checks when coroutine routines of a behaviour resume and when they end. A routine runs at once
 * up to its first wait; it is then resumed after the updates of a frame, or after drawing for
 * endOfFrame. Runner logs steps with their frame number, which fixes both frame and order.
 * Reference arguments stay references inside a suspended routine, so what they refer to must
 * outlive it.
 */
#include "tests/platform/core/scene_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

// Runs routines and notes the frame in which each step resumed.
struct Runner : ComponentImpl<Runner, Behaviour> {
    std::vector<std::string> steps;
    void note(const std::string& s) {
        steps.push_back(s + "@" + std::to_string(Time::frameCount()));
    }
    void update() override { note("update"); }
};

class RoutineTest : public EngineTest {
protected:
    Runner& runner() {
        Scene& s = loadScene([](Scene& s) { s.createObject("r").addComponent<Runner>(); });
        return *s.findComponent<Runner>();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60);
    }
};

Routine nextFrameTwice(Runner& r) {
    r.note("begin");
    co_await wait::nextFrame();
    r.note("after1");
    co_await wait::nextFrame();
    r.note("after2");
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesAfterUpdates) {
    Runner& r = runner();
    // Makes the current frame 1, so begin@1 shows that the start did not wait for the next tick.
    frames(1);
    r.steps.clear();
    r.startRoutine(nextFrameTwice(r));
    frames(2);
    EXPECT_THAT(r.steps, ElementsAre("begin@1", "update@2", "after1@2", "update@3", "after2@3"));
}

Routine waitSeconds(Runner& r, double s) {
    co_await wait::seconds(s);
    r.note("woke");
}

TEST_F(RoutineTest, SecondsResumeInTheFrameTheTimeHasPassed) {
    Runner& r = runner();
    r.steps.clear();
    r.startRoutine(waitSeconds(r, 0.5));  // at time 0: 30 frames of 1/60 s
    // 29/60 is 0.483 s, still short of 0.5.
    frames(29);
    EXPECT_EQ(std::count(r.steps.begin(), r.steps.end(), "woke@29"), 0);
    frames(1);
    EXPECT_EQ(r.steps.back(), "woke@30");
}

Routine endOfFrame(Runner& r, std::vector<std::string>& order) {
    co_await wait::endOfFrame();
    order.push_back("end");
    r.note("end");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
    Runner& r = runner();
    std::vector<std::string> order;
    Engine::get().draw = [&] { order.push_back("draw"); };
    r.startRoutine(endOfFrame(r, order));
    frames(1);
    // The callback holds a reference to order and must go before this test returns.
    Engine::get().draw = nullptr;
    EXPECT_THAT(order, ElementsAre("draw", "end"));
    EXPECT_EQ(r.steps.back(), "end@1");
}

Routine untilFlag(Runner& r, const bool& flag) {
    // flag is captured by reference, so each check sees its present value and not the one at the
    // start.
    co_await wait::until([&] { return flag; });
    r.note("flag");
}

TEST_F(RoutineTest, UntilResumesInTheFirstFrameTheConditionHolds) {
    Runner& r = runner();
    bool flag = false;
    r.startRoutine(untilFlag(r, flag));
    frames(3);
    EXPECT_EQ(std::count_if(r.steps.begin(), r.steps.end(),
                            [](auto& s) { return s.rfind("flag", 0) == 0; }),
              0);
    flag = true;
    frames(1);
    EXPECT_EQ(r.steps.back(), "flag@4");
}

Routine forever(int& count) {
    for (;;) {
        // Counted before the wait, so starting gives 1 and n further frames give n + 1.
        ++count;
        co_await wait::nextFrame();
    }
}

TEST_F(RoutineTest, RoutineEndsWithItsBehaviour) {
    Runner& r = runner();
    int count = 0;
    const RoutineId id = r.startRoutine(forever(count));
    frames(2);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(RoutineScheduler::get().isRunning(id));
    // Switching the object off ends the routine instead of pausing it.
    r.gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(RoutineScheduler::get().isRunning(id));
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndItsIdStaysDead) {
    Runner& r = runner();
    int a = 0, b = 0;
    const RoutineId first = r.startRoutine(forever(a));
    r.stopRoutine(first);
    const RoutineId second = r.startRoutine(forever(b));  // may reuse the freed slot
    frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(RoutineScheduler::get().isRunning(first));
    r.stopRoutine(first);  // stale: must not stop the second
    EXPECT_TRUE(RoutineScheduler::get().isRunning(second));
}

Routine stopsItself(Runner& r, RoutineId& self, int& after) {
    // This wait lets startRoutine return and the caller store the id in self; before that self is
    // 0.
    co_await wait::nextFrame();
    // A coroutine can be destroyed only while suspended, so the stop cannot free it here; it runs
    // on to the next wait and is not resumed from there.
    r.stopRoutine(self);
    co_await wait::nextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineCanStopItselfWhileRunning) {
    Runner& r = runner();
    RoutineId self = 0;
    int after = 0;
    self = r.startRoutine(stopsItself(r, self, after));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(RoutineScheduler::get().isRunning(self));
}

Routine finishesAtOnce(int& n) {
    ++n;
    co_return;
}

TEST_F(RoutineTest, RoutineWithoutWaitFinishesInsideStart) {
    Runner& r = runner();
    int n = 0;
    // 0 is the id for a routine that has already ended, so there is nothing to stop.
    EXPECT_EQ(r.startRoutine(finishesAtOnce(n)), 0u);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(RoutineScheduler::get().waitingCount(), 0u);
}

}  // namespace
}  // namespace rf::test
