/*
 * Checks the text form of a save record, an ID and its values joined by semicolons, and the
 * splitting of whole file content into such lines. The two directions are not symmetric: toLine
 * formats typed values, while parseLine gives back text only, so the number 5 reads back as "5".
 * splitLines also reports what it dropped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/save_line.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

TEST(SaveLineTest, JoinsIdAndValuesWithSemicolons) {
    EXPECT_EQ(toLine(SaveData("x", {"A", 5, true})), "x;A;5;True");
    EXPECT_EQ(toLine(SaveData("enviorment_manager", {})), "enviorment_manager;");
    EXPECT_EQ(toLine(SaveData("d_-7", {"dynamite", Vec3(1, 2, 3)})),
              "d_-7;dynamite;(1.00, 2.00, 3.00)");
}

TEST(SaveLineTest, ReadsEveryFieldAfterTheIdAsText) {
    EXPECT_EQ(parseLine("x;A;5;True"), SaveData("x", {"A", "5", "True"}));
    // The semicolon after the ID starts a value even when nothing follows it, so this line holds
    // one empty value, while "lonely" holds none.
    EXPECT_EQ(parseLine("enviorment_manager;"), SaveData("enviorment_manager", {""}));
    EXPECT_EQ(parseLine("lonely"), SaveData("lonely", {}));
    EXPECT_EQ(parseLine("x;;b;"), SaveData("x", {"", "b", ""}));
    EXPECT_EQ(parseLine(";a"), SaveData("", {"a"}));
    const SaveData shortRecord = parseLine("7;rock_1_1");
    ASSERT_NE(shortRecord.value(0), nullptr);
    EXPECT_EQ(shortRecord.value(0)->text(), "rock_1_1");
    EXPECT_EQ(shortRecord.value(1), nullptr);  // owners fall back to defaults here
}

TEST(SaveLineTest, IdIsTheTextBeforeTheFirstSemicolon) {
    EXPECT_EQ(lineId("tray;1;2"), "tray");
    EXPECT_EQ(lineId("tray"), "tray");
    EXPECT_EQ(lineId(";x"), "");
}

TEST(SplitLinesTest, ToleratesLineEndsOfAnyKindAndAnOpenLastLine) {
    const SplitLines split = splitLines("a;1\r\nb;2\rc;3\nd;4");
    EXPECT_THAT(split.lines, ElementsAre("a;1", "b;2", "c;3", "d;4"));
    EXPECT_TRUE(split.lastLineUnterminated);
    EXPECT_EQ(split.blankLines, 0u);
}

TEST(SplitLinesTest, DropsAndCountsBlankAndDamagedLines) {
    using namespace std::string_literals;
    // The blank lines are the first one, the one after a;1 and the one holding only \r\n. The s
    // suffix keeps the zero bytes, which a plain literal would lose at the first of them.
    const SplitLines split = splitLines("\na;1\n\n\r\nb;2\n"s + "\0\0\0"s + "\n"s);
    EXPECT_THAT(split.lines, ElementsAre("a;1", "b;2"));
    EXPECT_EQ(split.blankLines, 3u);
    EXPECT_EQ(split.damagedLines, 1u);
    EXPECT_FALSE(split.lastLineUnterminated);
}

TEST(SplitLinesTest, EmptyContentHasNoLines) {
    const SplitLines split = splitLines("");
    EXPECT_TRUE(split.lines.empty());
    EXPECT_FALSE(split.lastLineUnterminated);
    EXPECT_EQ(joinLines({}), "");
    EXPECT_EQ(joinLines({"a;", "b;1"}), "a;\nb;1\n");
}

}  // namespace
}  // namespace rf::test
