/*
 * Checks how lines of "time phase x y" become pointer events and how those events reach TouchInput
 * frame by frame. The parser tests go from text to an event list, or to an error naming the source
 * and line; the player test feeds such a list into a real TouchInput and reads the touch back
 * after beginFrame(). Script positions count y downwards while touches count it upwards, so on the
 * 200-high screen y 20 comes back as 180. The finger test takes positions that are already y-up.
 */
#include "platform/input/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/input/synthetic_finger.h"

namespace rf {
namespace {

using ::testing::HasSubstr;

TEST(InputScriptTest, ParsesEventsCommentsAndBlankLines) {
    auto script = InputScript::parse(
        "# a drag to the right\n"
        "\n"
        "0.5 began 100 200\r\n"
        "  0.75\tmoved 150.5 200   # halfway\n"
        "1 ended 300 -4\n"
        "1 began 1e2 5\n"
        "2 canceled 0 0");
    const auto& e = script.events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].action, PointerAction::Down);
    EXPECT_EQ(e[0].window, Vec2(100, 200));
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].action, PointerAction::Move);
    EXPECT_EQ(e[1].window.x, 150.5f);
    EXPECT_EQ(e[2].action, PointerAction::Up);
    EXPECT_EQ(e[2].window.y, -4);
    // Exponent notation is accepted, so 1e2 reads as 100. This press has the same time as the lift
    // before it: times may repeat but not go back.
    EXPECT_EQ(e[3].window.x, 100);
    EXPECT_EQ(e[4].action, PointerAction::Cancel);
    EXPECT_EQ(e[4].line, 7);
}

TEST(InputScriptTest, AByteOrderMarkIsNotPartOfTheFirstLine) {
    auto script = InputScript::parse(
        "\xEF\xBB\xBF"
        "0.25 began 1 2\n");
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].time, 0.25);
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text goes wrong on its last line; the lines before it are valid and set up the state,
    // such as a finger already down.
    const Case cases[] = {
        {"0 began 1 2\n0.1 tap 1 2", "script:2: unknown phase 'tap'"},
        {"0 began 1 2\n\n# note\nsoon moved 1 2", "script:4: bad time 'soon'"},
        {"-1 began 1 2", "script:1: bad time '-1'"},
        {"0 began 1", "script:1: expected \"time phase x y\", found 3 fields"},
        {"0 began 1 2 3", "script:1: expected \"time phase x y\", found 5 fields"},
        {"0 began x 2", "script:1: bad position 'x 2'"},
        {"0 began 1 nan", "script:1: bad position '1 nan'"},
        {"0 began 1 2\n1 moved 1 2\n0.5 ended 1 2", "script:3: time 0.5 is earlier"},
        {"0 moved 1 2", "script:1: moved while no finger is down"},
        {"0 began 1 2\n1 began 1 2", "script:2: began while the finger is down"},
        {"0 began 1 2\n1 ended 1 2\n2 ended 1 2", "script:3: ended while no finger is down"},
        {"0 BEGAN 1 2", "script:1: unknown phase 'BEGAN'"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::parse(c.text, "script");
            // Reached only when parse() returned normally. ADD_FAILURE does not throw, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(InputScriptTest, LoadReadsAFileAndReportsAMissingOne) {
    std::string path = ::testing::TempDir() + "/touch_script.txt";
    {
        // The inner scope closes the stream, so the text is written out before load() opens the
        // file.
        std::ofstream f(path);
        f << "0 began 1 2\n0.1 oops 1 2\n";
    }
    // EXPECT_THROW checks the type but not the text, so the inner catch checks the message and
    // rethrows.
    EXPECT_THROW(
        {
            try {
                InputScript::load(path);
            } catch (const InputScriptError& e) {
                EXPECT_THAT(e.what(), HasSubstr(path + ":2:"));
                throw;
            }
        },
        InputScriptError);
    std::remove(path.c_str());
    EXPECT_THROW(InputScript::load(path), InputScriptError);
}

// Runs frames of 1/60 s the way the app does: feed what is due, then start the frame.
TEST(InputScriptPlayerTest, EventsArriveInTheFirstFrameThatReachesTheirTime) {
    TouchInput input;
    input.setScreenSize(100, 200);
    InputScriptPlayer player(
        InputScript::parse("0 began 10 20\n"
                           "0.5 moved 30 20\n"
                           "0.5 moved 40 20\n"
                           "1.0 ended 40 20\n"));
    double time = 0;
    std::vector<std::pair<int, TouchPhase>> seen;
    for (int frame = 1; frame <= 70; ++frame) {
        // The float 1/60 is slightly more than the exact value, so thirty of them sum to just over
        // 0.5 and the moves land in frame 30, not 31.
        time += double(1.0f / 60.0f);
        player.feedUntil(time, input);
        input.beginFrame();
        const Touch* t = input.firstTouch();
        if (t && t->phase != TouchPhase::Stationary) seen.emplace_back(frame, t->phase);
        // Both moves are due at 0.5 and merge into one frame: x goes from 10 through 30 to 40, a
        // movement of 30.
        if (t && t->phase == TouchPhase::Moved) {
            EXPECT_EQ(t->deltaPosition, Vec2(30, 0));
            EXPECT_EQ(t->position, Vec2(40, 180));
        }
    }
    std::vector<std::pair<int, TouchPhase>> expected{
        {1, TouchPhase::Began}, {30, TouchPhase::Moved}, {60, TouchPhase::Ended}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(player.finished());
}

TEST(SyntheticFingerTest, FeedsScreenPositionsAsTheGameReadsThem) {
    TouchInput input;
    input.setScreenSize(100, 200);
    SyntheticFinger finger(input);
    finger.moveTo({5, 5});
    input.beginFrame();
    EXPECT_FALSE(input.firstTouch()) << "a move with the finger up presses nothing";

    finger.press({10, 150});
    input.beginFrame();
    EXPECT_EQ(input.firstTouch()->position, Vec2(10, 150));
    finger.moveTo({20, 170});
    input.beginFrame();
    EXPECT_EQ(input.firstTouch()->deltaPosition, Vec2(10, 20));
    finger.release();
    EXPECT_FALSE(finger.isDown());
    input.beginFrame();
    EXPECT_EQ(input.firstTouch()->phase, TouchPhase::Ended);
    // The finger is already up, so cancelling brings no new touch, and the ended one has left
    // after its single frame.
    finger.cancel();
    input.beginFrame();
    EXPECT_FALSE(input.firstTouch());
}

}  // namespace
}  // namespace rf
