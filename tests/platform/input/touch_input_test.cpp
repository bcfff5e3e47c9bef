/*
 * Exercises TouchInput from its two reading sides: frames, advanced by beginFrame(), and physics
 * steps, read by number through stepTouch(). Fed pointer events wait until a frame starts, so the
 * tests alternate feeding with frame() or step() and compare phases, positions and movement. Steps
 * see what earlier frames gathered, so a frame has to run between feeding an event and stepping.
 * The closing test covers screen margins, which depend on the screen size rather than on fingers.
 */
#include "platform/input/touch_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace rf {
namespace {

// A 100x200 screen keeps the y flip easy to check: window y 50 is screen y 150.
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override { input.setScreenSize(100, 200); }

    // Starts a frame and returns a copy of the first touch, or nothing when there is none. The
    // copy keeps an earlier frame's values while later frames change the input. Callers that
    // dereference the result at once rely on a touch being there.
    std::optional<Touch> frame() {
        input.beginFrame();
        if (const Touch* t = input.firstTouch()) return *t;
        return std::nullopt;
    }

    TouchInput input;
};

TEST_F(TouchInputTest, PhasesAcrossFramesWithPositionsFlippedToYUp) {
    input.feedPointer(7, PointerAction::Down, 10, 50);
    auto began = frame();
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, TouchPhase::Began);
    EXPECT_EQ(began->fingerId, 7);
    EXPECT_EQ(began->position, Vec2(10, 150));
    EXPECT_EQ(began->deltaPosition, Vec2(0, 0));

    // Two moves in one gap give one Moved frame. The last position wins, and the movement runs
    // from window (10, 50) to (15, 40), which is (5, 10) once y points up.
    input.feedPointer(7, PointerAction::Move, 12, 45);
    input.feedPointer(7, PointerAction::Move, 15, 40);
    auto moved = frame();
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_EQ(moved->position, Vec2(15, 160));
    EXPECT_EQ(moved->deltaPosition, Vec2(5, 10)) << "summed over the frame, upward positive";

    auto still = frame();
    EXPECT_EQ(still->phase, TouchPhase::Stationary);
    EXPECT_EQ(still->deltaPosition, Vec2(0, 0));

    input.feedPointer(7, PointerAction::Move, 15, 40);
    EXPECT_EQ(frame()->phase, TouchPhase::Stationary) << "a move to the same spot is no move";

    // A lift carries a position of its own, so the 5 units since the last move are still reported
    // with the end.
    input.feedPointer(7, PointerAction::Up, 20, 40);
    auto ended = frame();
    EXPECT_EQ(ended->phase, TouchPhase::Ended);
    EXPECT_EQ(ended->position, Vec2(20, 160));
    EXPECT_EQ(ended->deltaPosition, Vec2(5, 0));
    // An ended touch still counts in the frame that shows it and is gone in the next.
    EXPECT_EQ(input.touchCount(), 1);

    EXPECT_FALSE(frame());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(TouchInputTest, PressAndReleaseInOneGapGiveBeganThenEnded) {
    // All three events wait for the first frame. The press gets that frame to itself; the move and
    // the lift share the next, whose movement runs from 10 to 40.
    input.feedPointer(1, PointerAction::Down, 10, 10);
    input.feedPointer(1, PointerAction::Move, 30, 10);
    input.feedPointer(1, PointerAction::Up, 40, 10);
    auto a = frame();
    EXPECT_EQ(a->phase, TouchPhase::Began);
    EXPECT_EQ(a->position.x, 10) << "the press position is never skipped";
    auto b = frame();
    EXPECT_EQ(b->phase, TouchPhase::Ended);
    EXPECT_EQ(b->position.x, 40);
    EXPECT_EQ(b->deltaPosition.x, 30);
    EXPECT_FALSE(frame());
}

TEST_F(TouchInputTest, QuickSecondTapOfTheSameIdWaitsForItsOwnFrames) {
    input.feedPointer(1, PointerAction::Down, 10, 10);
    input.feedPointer(1, PointerAction::Up, 10, 10);
    input.feedPointer(1, PointerAction::Down, 60, 60);
    input.feedPointer(1, PointerAction::Up, 60, 60);
    std::vector<TouchPhase> phases;
    // Five frames for four phases: the last one has no touch and adds nothing. The second press
    // must not overwrite the first tap, although both use the same id.
    for (int i = 0; i < 5; ++i)
        if (auto t = frame()) phases.push_back(t->phase);
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                   TouchPhase::Ended}));
}

TEST_F(TouchInputTest, EventsBetweenFramesAreSeenInTheNextFrame) {
    EXPECT_FALSE(frame());
    input.feedPointer(3, PointerAction::Down, 5, 5);
    EXPECT_FALSE(input.firstTouch()) << "nothing changes before the next frame starts";
    EXPECT_EQ(frame()->phase, TouchPhase::Began);
}

TEST_F(TouchInputTest, OnlyTheFirstFingerIsTheTouchEvenAfterItLifts) {
    input.feedPointer(1, PointerAction::Down, 10, 10);
    frame();
    input.feedPointer(2, PointerAction::Down, 80, 80);
    input.feedPointer(2, PointerAction::Move, 90, 90);
    auto t = frame();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(t->fingerId, 1);
    EXPECT_EQ(t->phase, TouchPhase::Stationary) << "the second finger's move is not ours";

    // Finger 1 keeps the first place until its end has been shown. Finger 2 is still held and
    // counted afterwards, but firstTouch() stays empty.
    input.feedPointer(1, PointerAction::Up, 10, 10);
    EXPECT_EQ(frame()->phase, TouchPhase::Ended);
    input.feedPointer(2, PointerAction::Move, 50, 50);
    EXPECT_FALSE(frame()) << "the second finger never takes over";
    EXPECT_EQ(input.touchCount(), 1);

    // Only a fresh press fills the empty place: finger 3 gets it although finger 2 went down
    // earlier, and both are counted.
    input.feedPointer(3, PointerAction::Down, 20, 20);
    auto third = frame();
    ASSERT_TRUE(third) << "with no first touch held, the next press is the first touch";
    EXPECT_EQ(third->fingerId, 3);
    EXPECT_EQ(third->phase, TouchPhase::Began);
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(TouchInputTest, PressInTheFrameTheFirstTouchEndsBecomesTheNextFirstTouch) {
    input.feedPointer(1, PointerAction::Down, 10, 10);
    frame();
    // Finger 2 goes down before the end of finger 1 has been shown. Its Began comes one frame
    // later, so neither the end nor the new press is lost.
    input.feedPointer(1, PointerAction::Up, 10, 10);
    input.feedPointer(2, PointerAction::Down, 70, 70);
    auto a = frame();
    EXPECT_EQ(a->fingerId, 1);
    EXPECT_EQ(a->phase, TouchPhase::Ended);
    auto b = frame();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->fingerId, 2);
    EXPECT_EQ(b->phase, TouchPhase::Began);
}

TEST_F(TouchInputTest, CanceledKeepsTheLastPositionAndThenLeaves) {
    input.feedPointer(1, PointerAction::Down, 10, 10);
    frame();
    // The position sent with a cancel is ignored. Window (0, 0) would read as (0, 200), but the
    // touch keeps (10, 190) from its press.
    input.feedPointer(1, PointerAction::Cancel, 0, 0);
    auto t = frame();
    EXPECT_EQ(t->phase, TouchPhase::Canceled);
    EXPECT_EQ(t->position, Vec2(10, 190));
    EXPECT_EQ(t->deltaPosition, Vec2(0, 0));
    EXPECT_FALSE(frame());
}

TEST_F(TouchInputTest, EventsOfAFingerThatIsNotDownAreDropped) {
    // Without a press neither event opens a touch, and the second frame shows that nothing stayed
    // queued.
    input.feedPointer(1, PointerAction::Move, 10, 10);
    input.feedPointer(1, PointerAction::Up, 10, 10);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(TouchInputTest, ResetForgetsFingersAndPendingEvents) {
    input.feedPointer(1, PointerAction::Down, 10, 10);
    frame();
    // This move is still queued when reset() runs; if it or the held finger survived, the next
    // frame would show a touch.
    input.feedPointer(1, PointerAction::Move, 20, 10);
    input.reset();
    EXPECT_FALSE(frame());
    EXPECT_EQ(input.touchCount(), 0);
}

// Physics steps read the touch through stepTouch(step); frames and steps do not line up.
class StepTouchTest : public TouchInputTest {
protected:
    // Reads the next physics step. The number is raised first, so steps count from 1 and
    // stepNumber then names the step just read, which lets a test ask for the same step again.
    std::optional<Touch> step() {
        if (const Touch* t = input.stepTouch(++stepNumber)) return *t;
        return std::nullopt;
    }
    std::uint64_t stepNumber = 0;
};

TEST_F(StepTouchTest, MovementWaitsForAStepAndIsTakenOnce) {
    input.feedPointer(1, PointerAction::Down, 10, 50);
    frame();
    EXPECT_EQ(step()->phase, TouchPhase::Began);
    // No step runs between these two frames, so their movement adds up: x 10 to 20 to 25 gives 15,
    // and window y 50 to 40 gives 10 upwards.
    input.feedPointer(1, PointerAction::Move, 20, 50);
    frame();
    input.feedPointer(1, PointerAction::Move, 25, 40);
    frame();
    // Looking at the pending input does not take it; the step below still receives the full
    // movement.
    EXPECT_EQ(input.pendingStepInput().movement, Vec2(15, 10));
    auto moved = step();
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_EQ(moved->deltaPosition, Vec2(15, 10)) << "both frames' movement, none lost";
    EXPECT_EQ(moved->position, Vec2(25, 160));
    EXPECT_EQ(input.stepTouch(stepNumber)->deltaPosition, Vec2(15, 10))
        << "the same step reads the same touch";
    auto second = step();
    EXPECT_EQ(second->phase, TouchPhase::Stationary) << "a second step in the frame: no movement";
    EXPECT_EQ(second->deltaPosition, Vec2(0, 0));
    EXPECT_EQ(input.pendingStepInput().movement, Vec2(0, 0));
}

TEST_F(StepTouchTest, PressesAndLiftsReachTheStepsInOrder) {
    // Three frames pass without a step, so press, movement and lift pile up. Each then gets its
    // own step, with x movements of 0, 20 (10 to 30) and 10 (30 to 40).
    input.feedPointer(1, PointerAction::Down, 10, 50);
    frame();
    input.feedPointer(1, PointerAction::Move, 30, 50);
    frame();
    input.feedPointer(1, PointerAction::Up, 40, 50);
    frame();
    EXPECT_TRUE(input.pendingStepInput().restarts);
    std::vector<TouchPhase> phases;
    std::vector<float> moves;
    // The loop ends because the touch leaves once a step has read its Ended phase.
    while (auto t = step()) {
        phases.push_back(t->phase);
        moves.push_back(t->deltaPosition.x);
    }
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(moves, (std::vector{0.0f, 20.0f, 10.0f}));
    EXPECT_FALSE(frame());
    EXPECT_FALSE(step());
}

TEST_F(StepTouchTest, ANewPressDropsWhatNoStepTookOfTheTouchBefore) {
    // This touch comes and goes without any step, along with its 50 units of movement. The next
    // press discards all of it, so only the 5 units from 30 to 35 are pending.
    input.feedPointer(1, PointerAction::Down, 10, 50);
    frame();
    input.feedPointer(1, PointerAction::Up, 60, 50);
    frame();
    frame();
    input.feedPointer(1, PointerAction::Down, 30, 50);
    frame();
    input.feedPointer(1, PointerAction::Move, 35, 50);
    frame();
    const TouchInput::PendingStepInput pending = input.pendingStepInput();
    EXPECT_TRUE(pending.restarts);
    EXPECT_EQ(pending.movement, Vec2(5, 0));
    auto began = step();
    EXPECT_EQ(began->phase, TouchPhase::Began);
    // Began reports where the finger went down, not the 35 it has reached by now; the next step
    // brings that movement.
    EXPECT_EQ(began->position, Vec2(30, 150));
    EXPECT_EQ(step()->deltaPosition, Vec2(5, 0));
    EXPECT_EQ(step()->phase, TouchPhase::Stationary) << "the finger rests while it is held";
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// Insets come from the page a moment apart from its size: whatever they are, they leave a
// screen with room in it, and a later resize fits them again.
TEST(TouchInputSafeInsetsTest, MarginsAreFittedIntoTheScreen) {
    struct Case {
        const char* name;
        int w, h;
        ScreenInsets given, kept;
    };
    // Margins that are too large shrink in proportion and leave one unit free. On a width of 100,
    // 150 and 50 are scaled by 99/200 to 74.25 and 24.75; on a height of 10, two margins of 10 are
    // scaled by 9/20 to 4.5.
    const Case cases[] = {
        {"a notch and a home bar", 1170, 2532, {0, 102, 0, 141}, {0, 102, 0, 141}},
        {"negative margins are none", 800, 600, {-5, 10, -1, -20}, {0, 10, 0, 0}},
        {"wider than the screen", 100, 600, {150, 0, 50, 0}, {74.25f, 0, 24.75f, 0}},
        {"taller than the screen", 300, 10, {0, 10, 0, 10}, {0, 4.5f, 0, 4.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchInput input;
        input.setScreenSize(c.w, c.h);
        input.setSafeInsets(c.given);
        const ScreenInsets& kept = input.safeInsets();
        EXPECT_NEAR(kept.left, c.kept.left, 1e-4f);
        EXPECT_NEAR(kept.bottom, c.kept.bottom, 1e-4f);
        EXPECT_NEAR(kept.right, c.kept.right, 1e-4f);
        EXPECT_NEAR(kept.top, c.kept.top, 1e-4f);
    }
    TouchInput input;
    // The margins arrive before any size here. On a height of 61, 50 + 50 is scaled by 60/100 to
    // 30 each. Getting 50 back at 1920 needs the given margins to be kept, since the shrunken ones
    // could not grow again.
    input.setSafeInsets({0, 50, 0, 50});
    input.setScreenSize(1080, 61);
    EXPECT_NEAR(input.safeInsets().top, 30, 1e-4f) << "a smaller screen fits them again";
    input.setScreenSize(1080, 1920);
    EXPECT_NEAR(input.safeInsets().top, 50, 1e-4f) << "and a larger one gives them back";
}

}  // namespace
}  // namespace rf
