/*
 * Feeds hand-made touches to InputManager::Classify, one per simulated frame, and compares the
 * five static gesture flags with what the movement should give. Swipes come from distance summed
 * since the last rest, and a tap from how far the finger lifts from where it came down. No engine
 * or scene is involved, so the tests call Classify and start themselves.
 */
#include "player/input_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/touch_input.h"

namespace rf {
namespace {

// A screen 1000 pixels wide: the swipe and tap threshold is 100 pixels.
constexpr float kSwipe = 100.0f;

struct Flags {
    bool tap, left, right, hold, down;
    bool operator==(const Flags&) const = default;
};

// The values are matched by position, so their order must follow the fields of Flags.
Flags flags() {
    return {InputManager::Tap, InputManager::SwipeLeft, InputManager::SwipeRight,
            InputManager::Hold, InputManager::SwipeDown};
}

Touch at(TouchPhase phase, Vec2 position, Vec2 delta = {0, 0}) {
    Touch t;
    t.phase = phase;
    t.position = position;
    t.deltaPosition = delta;
    return t;
}

class GestureTest : public ::testing::Test {
protected:
    // The flags are static and survive from test to test. The threshold is set by hand because
    // start, which derives it from the screen width, is not called here.
    void SetUp() override {
        InputManager::Tap = InputManager::SwipeLeft = InputManager::SwipeRight = false;
        InputManager::Hold = InputManager::SwipeDown = false;
        input.swipeLenght = kSwipe;
    }
    // Feeds a finger that comes down at `from` and moves by each of `moves`, one frame each.
    Vec2 drag(Vec2 from, const std::vector<Vec2>& moves) {
        // A frame with no finger comes first, so each drag is a fresh touch even when the one
        // before was never lifted.
        input.Classify(nullptr);
        Touch t = at(TouchPhase::Began, from);
        input.Classify(&t);
        Vec2 p = from;
        for (Vec2 m : moves) {
            p += m;
            // A zero move is sent as Stationary, which is how a case asks for a rest.
            t = at(m == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved, p, m);
            input.Classify(&t);
        }
        // The finger is still down; the returned point is where end should lift it.
        return p;
    }
    void end(Vec2 p) {
        const Touch t = at(TouchPhase::Ended, p);
        input.Classify(&t);
    }
    InputManager input;
};

struct DragCase {
    const char* name;
    std::vector<Vec2> moves;
    bool lift;
    Flags expected;
};

TEST_F(GestureTest, DragsSetTheFlagsTheirDistanceEarns) {
    // Sums carry the swipes: 150 then -300 passes +100 and then reaches -150, so both flags are
    // set. Taps compare the end points: moves of (60, 0) and (0, 80) end exactly 100 away, which
    // is no tap, while the long wander ends 10 away and is one.
    const std::vector<DragCase> cases = {
        {"exactly the swipe length right is no swipe",
         {{60, 0}, {40, 0}},
         false,
         {false, false, false, false, false}},
        {"a pixel past it is a swipe right",
         {{60, 0}, {41, 0}},
         false,
         {false, false, true, false, false}},
        {"a pixel past it to the left", {{-101, 0}}, false, {false, true, false, false, false}},
        {"right past it, then left past it: both",
         {{150, 0}, {-300, 0}},
         false,
         {false, true, true, false, false}},
        {"down past it", {{0, -101}}, false, {false, false, false, false, true}},
        {"up never sets a flag", {{0, 400}}, false, {false, false, false, false, false}},
        {"a rest clears the swipes and holds",
         {{150, -150}, {0, 0}},
         false,
         {false, false, false, true, false}},
        {"a rest clears the sums: two short moves around it are no swipe",
         {{80, 0}, {0, 0}, {80, 0}},
         false,
         {false, false, false, true, false}},
        {"lifted just inside the threshold is a tap",
         {{99, 0}},
         true,
         {true, false, false, false, false}},
        {"lifted at exactly the threshold is no tap",
         {{60, 0}, {0, 80}},
         true,
         {false, false, false, false, false}},
        {"a long wander that comes back is a tap",
         {{300, 0}, {0, 300}, {-300, -290}},
         true,
         {true, false, false, false, false}},
        {"lifting clears the swipes", {{300, -300}}, true, {false, false, false, false, false}},
    };
    for (const DragCase& c : cases) {
        // Clears the flags left by the previous case. The same input object is kept, so the touch
        // that opens the next drag must also drop any distance already summed.
        SetUp();
        const Vec2 p = drag({500, 500}, c.moves);
        if (c.lift) end(p);
        EXPECT_EQ(flags(), c.expected) << c.name;
    }
}

TEST_F(GestureTest, TapStaysWithNoFingerUntilTheNextTouchBegins) {
    end(drag({500, 500}, {{10, 10}}));
    ASSERT_TRUE(InputManager::Tap);
    for (int i = 0; i < 3; ++i) input.Classify(nullptr);
    EXPECT_TRUE(InputManager::Tap);
    const Touch next = at(TouchPhase::Began, {100, 100});
    input.Classify(&next);
    EXPECT_FALSE(InputManager::Tap);
}

TEST_F(GestureTest, CancelChangesNothingAndTheNextBeganClearsOnlyTapAndHold) {
    // The first swipe is wiped by the rest, which sets the hold; the later moves then earn right
    // and down again.
    drag({500, 500}, {{150, 0}, {0, 0}, {150, 0}, {0, -150}});
    // Moving on after the rest clears only the tap: the hold stays with the swipes.
    const Flags before = flags();
    ASSERT_EQ(before, (Flags{false, false, true, true, true}));
    const Touch cancel = at(TouchPhase::Canceled, {800, 350});
    input.Classify(&cancel);
    EXPECT_EQ(flags(), before);

    // Set by hand, since the drag left it false and a Began that failed to clear it would go
    // unnoticed.
    InputManager::Tap = true;
    const Touch began = at(TouchPhase::Began, {10, 10});
    input.Classify(&began);
    EXPECT_EQ(flags(), (Flags{false, false, true, false, true}));
}

TEST(InputManagerStart, SwipeLengthIsATenthOfTheScreenWidth) {
    TouchInput::instance().setScreenSize(1080, 1920);
    InputManager input;
    // The screen size has to be set before start reads it: 1080 gives 108.
    input.start();
    EXPECT_FLOAT_EQ(input.swipeLenght, 108.0f);
}

}  // namespace
}  // namespace rf
