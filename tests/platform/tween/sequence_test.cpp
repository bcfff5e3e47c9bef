/*
 * Plays sequences against a hand-driven clock and checks both what they ran and in which order.
 * Callbacks append time-stamped strings to a log owned by the fixture, and advance moves the clock
 * and the tween engine together, so a test compares the log or sampled positions with a timeline
 * worked out on paper. The cases cover timers, nesting, loops, kills from outside and from within,
 * late edits and very long frames.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "tests/platform/tween/tween_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

// Callbacks made by note keep a pointer to the fixture, whose log and clock they use when they
// fire, not when they are made.
class SequenceTest : public TweenTest {
protected:
    // Notes what happened and when, in seconds of tween time.
    std::function<void()> note(std::string what) {
        // The stamp is cut down to whole hundredths: 0.1f is slightly above 0.1, so it gives 10. A
        // time just below a hundredth would print one less.
        return [this, what] { log.push_back(what + "@" + std::to_string(int(now * 100))); };
    }
    void advance(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // The clock moves before the engine does, so whatever fires during a step is stamped
            // with the end of that frame, not with its own place on the timeline.
            now += dt;
            step(dt);
        }
    }
    std::vector<std::string> log;
    double now = 0;
};

struct TimerCase {
    const char* name;
    bool asInterval;  // appendInterval, else setDelay
    float seconds;
    // The wait times 60, so 0.3 s is frame 18; a wait of zero still needs one update and fires in
    // frame 1.
    int firingFrame;  // at 60 frames per second, counting from 1
};

const TimerCase kTimers[] = {
    {"interval 0.3", true, 0.3f, 18},  {"delay 0.3", false, 0.3f, 18},
    {"interval 1", true, 1.0f, 60},    {"delay 0.5", false, 0.5f, 30},
    {"no wait at all", true, 0.0f, 1},
};

TEST_F(SequenceTest, ASequenceWithOnlyADelayIsATimerThatFiresOnce) {
    for (const TimerCase& c : kTimers) {
        std::vector<int> firedAt;
        int frame = 0;
        // The callback reads frame by reference, so it records the loop's value at the moment of
        // firing.
        Sequence s = tween::sequence().onComplete([&] { firedAt.push_back(frame); });
        if (c.asInterval)
            s.appendInterval(c.seconds);
        else
            s.setDelay(c.seconds);
        // 120 frames are twice the longest wait, which leaves room for a second, wrong firing to
        // show up in firedAt.
        for (frame = 1; frame <= 120; ++frame) step(1.0f / 60);
        EXPECT_THAT(firedAt, ElementsAre(c.firingFrame)) << c.name;
        EXPECT_FALSE(s.isActive()) << c.name;
    }
}

// The timeline is start at 0, x from 0 to 1, a pause until 1.5 and the inserted callback at 0.25.
// The callback at 0 is logged at 25 because nothing runs before the first update.
TEST_F(SequenceTest, CallbacksAndTweensRunInTimelineOrder) {
    Transform& t = object();
    Sequence s = tween::sequence()
                     .appendCallback(note("start"))
                     .append(tween::moveLocalX(t, 1.0f, 1.0f).onComplete(note("x done")))
                     .appendCallback(note("after x"))
                     .appendInterval(0.5f)
                     .appendCallback(note("after pause"))
                     .insertCallback(0.25f, note("inserted"))
                     .onComplete(note("complete"));
    advance(0.25f);
    EXPECT_THAT(log, ElementsAre("start@25", "inserted@25"));
    advance(0.25f, 5);
    EXPECT_THAT(log, ElementsAre("start@25", "inserted@25", "x done@100", "after x@100",
                                 "after pause@150", "complete@150"));
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_FALSE(s.isActive());
}

// Prepending one second shifts everything already placed: x out runs from 1 to 2, its return waits
// until 2.5 and ends at 3.5, and y moves from 0.5 to 1.5.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterTheOtherFromWhereTheLastOneLeft) {
    Transform& t = object();
    tween::sequence()
        .append(tween::moveLocalX(t, 2.0f, 1.0f).setEase(Ease::Linear))
        .append(tween::moveLocalX(t, -2.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f))
        .insert(0.5f, tween::moveLocalY(t, 1.0f, 1.0f).setEase(Ease::Linear))
        .prependInterval(1.0f);
    std::vector<Vec3> seen;
    for (int i = 0; i < 8; ++i) {
        advance(0.5f);
        seen.push_back(t.localPosition());
    }
    EXPECT_THAT(seen, ElementsAre(Vec3(0, 0, 0), Vec3(0, 0, 0),     // the prepended pause
                                  Vec3(1, 0, 0), Vec3(2, 0.5f, 0),  // x out; y from 1.5 s
                                  Vec3(2, 1, 0),                    // the second x's delay
                                  Vec3(0, 1, 0), Vec3(-2, 1, 0),    // x back from 2
                                  Vec3(-2, 1, 0)));                 // over at 3.5 s
}

// Two half-second loops take up one full second, so the callback after them is due at 1 s and the
// next tween runs from 1 s to 2 s.
TEST_F(SequenceTest, LoopsOfATweenInsideASequenceTakeTheirPlaceOnTheTimeline) {
    float v = 0;
    tween::sequence()
        .append(tween::value<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                    .setEase(Ease::Linear)
                    .setLoops(2, LoopType::Yoyo))
        .appendCallback(note("yoyo done"))
        .append(tween::value<float>([&] { return v; }, [&](float x) { v = x; }, 5.0f, 1.0f)
                    .setLoops(-1))  // endless inside a sequence: runs once
        .onComplete(note("complete"));
    advance(0.25f, 3);
    // At 0.75 s the second loop is half way back from 1 to 0.
    EXPECT_FLOAT_EQ(v, 0.5f);
    advance(0.25f);
    EXPECT_THAT(log, ElementsAre("yoyo done@100"));
    EXPECT_EQ(v, 0.0f);
    advance(0.5f, 2);
    EXPECT_THAT(log, ElementsAre("yoyo done@100", "complete@200"));
    EXPECT_EQ(v, 5.0f);
}

// Completing at 0.5 s must play the remaining steps in order, including a y move that had not
// begun, while the plain kill leaves x where it was and logs nothing.
TEST_F(SequenceTest, KillStopsEverythingInsideAndKillCompletePlaysTheRestAtOnce) {
    Transform& a = object("a");
    Transform& b = object("b");
    Sequence stopped = tween::sequence()
                           .append(tween::moveLocalX(a, 1.0f, 1.0f).onComplete(note("a x")))
                           .appendCallback(note("a callback"))
                           .onComplete(note("a complete"));
    Sequence completed = tween::sequence()
                             .append(tween::moveLocalX(b, 1.0f, 1.0f).onComplete(note("b x")))
                             .appendCallback(note("b callback"))
                             .append(tween::moveLocalY(b, 3.0f, 1.0f))
                             .onComplete(note("b complete"));
    advance(0.5f);
    const float aAt = a.localPosition().x;
    stopped.kill();
    completed.kill(true);
    EXPECT_THAT(log, ElementsAre("b x@50", "b callback@50", "b complete@50"));
    EXPECT_EQ(b.localPosition(), Vec3(1, 3, 0));
    // Two more seconds would expose any part of either sequence that was still running.
    advance(0.5f, 4);
    EXPECT_EQ(a.localPosition().x, aAt);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(TweenEngine::get().activeCount(), 0u);
}

TEST_F(SequenceTest, ATweenKilledInsideASequenceDropsOutAndTheSequenceGoesOn) {
    Transform& a = object("a");
    Transform& b = object("b");
    tween::sequence()
        .append(tween::moveLocalX(a, 1.0f, 1.0f).onComplete(note("a x")))
        .insert(0, tween::moveLocalX(b, 1.0f, 1.0f).onComplete(note("b x")))
        .onComplete(note("complete"));
    advance(0.5f);
    // This reaches only the tween whose target is a; the sequence and the tween of b have other
    // owners.
    tween::killAll(a);
    advance(0.5f);
    EXPECT_THAT(log, ElementsAre("b x@100", "complete@100"));
    EXPECT_LT(a.localPosition().x, 1.0f);
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceEndsItThere) {
    // The handle is declared first because the callback captures it by reference. Callbacks run
    // during updates, so it has been assigned by the time the kill happens.
    Sequence s;
    s = tween::sequence()
            .appendCallback(note("first"))
            .appendCallback([&] { s.kill(); })
            .appendCallback(note("never"))
            .onComplete(note("never complete"));
    advance(0.1f, 3);
    // All three callbacks are due at time 0, so the kill has to cut off the rest of the same
    // update as well as the completion.
    EXPECT_THAT(log, ElementsAre("first@10"));
}

TEST_F(SequenceTest, APlayingSequenceIgnoresNewContent) {
    Sequence s = tween::sequence().appendInterval(1.0f).onComplete(note("complete"));
    advance(0.5f);
    // If these were accepted, the sequence would end at 6 s and log more than its completion.
    s.appendInterval(5.0f).appendCallback(note("late"));
    advance(0.5f);
    EXPECT_THAT(log, ElementsAre("complete@100"));
}

TEST_F(SequenceTest, ALongFrameRunsEverythingDueInTimeOrder) {
    tween::sequence()
        .appendInterval(1.0f)
        .appendCallback(note("one"))
        .insertCallback(0.5f, note("half"))
        .appendInterval(1.0f)
        .appendCallback(note("two"))
        .onComplete(note("complete"));
    advance(5.0f);
    // Each stamp is 500 because a single frame covers the whole timeline; only the order shows
    // that 0.5 s came before 1 s.
    EXPECT_THAT(log, ElementsAre("half@500", "one@500", "two@500", "complete@500"));
}

}  // namespace
}  // namespace rf::test
