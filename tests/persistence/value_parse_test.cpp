/*
 * Feeds literal strings to the integer, bool, float and vector parsers and compares the results,
 * with an empty optional meaning that the text was refused. The failing text is printed, mostly in
 * quotes so that blank input stays visible. The vector tests call the optional-returning form
 * first, then check that the plain form agrees with it or falls back to zero.
 */
#include <gtest/gtest.h>

#include <optional>

#include "persistence/string_extension.h"
#include "persistence/value_parse.h"

namespace rf::test {
namespace {

// Blanks around the number and one leading sign are accepted. The smallest value is written
// -2147483647 - 1 because 2147483648 does not fit an int, so negating it would give a wider type.
TEST(ParseIntTest, AcceptsPlainDecimalOnly) {
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"17", 17},
        {"-17", -17},
        {"+17", 17},
        {" 42 ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"True", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseBoolTest, AcceptsTrueAndFalseInAnyCase) {
    const struct {
        const char* text;
        std::optional<bool> expected;
    } cases[] = {
        {"True", true},        {"true", true},          {"TRUE", true},     {"tRuE", true},
        {"False", false},      {"false", false},        {" False ", false}, {"FALSE", false},
        {"1", std::nullopt},   {"0", std::nullopt},     {"", std::nullopt}, {"yes", std::nullopt},
        {"Tru", std::nullopt}, {"Truee", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseFloatTest, RejectsWhatIsNotAFiniteFloat) {
    // A refused parse becomes 99 here and fails the comparison.
    EXPECT_FLOAT_EQ(parseFloat(" -0.25 ").value_or(99), -0.25f);
    EXPECT_FLOAT_EQ(parseFloat("3").value_or(99), 3.0f);
    EXPECT_FLOAT_EQ(parseFloat("1e3").value_or(99), 1000.0f);
    // 1e39 is well formed but lies beyond the largest float, about 3.4e38, so it is refused
    // instead of becoming infinity.
    for (const char* bad : {"", "abc", "1.5x", "1e39", "-1e39", "nan", "inf", "1,5", "--1"})
        EXPECT_FALSE(parseFloat(bad).has_value()) << '"' << bad << '"';
}

TEST(ToVector3Test, ReadsTheSavedFormWithOrWithoutParentheses) {
    // Components after the third are ignored, even when they are not numbers.
    const struct {
        const char* text;
        Vec3 expected;
    } cases[] = {
        {"(1.50, -0.25, 3.00)", Vec3(1.5f, -0.25f, 3.0f)},
        {"1, 2, 3", Vec3(1, 2, 3)},
        {"(1, 2, 3)", Vec3(1, 2, 3)},
        {"(1,2,3)", Vec3(1, 2, 3)},
        {"( 0.12345 , 1.00000 ,2.5 )", Vec3(0.12345f, 1.0f, 2.5f)},
        {"(1, 2, 3, 4)", Vec3(1, 2, 3)},
        {"(1, 2, 3, junk)", Vec3(1, 2, 3)},
    };
    for (const auto& c : cases) {
        const auto v = StringExtension::TryToVector3(c.text);
        // Must stop the test on failure, since the next lines dereference v.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_FLOAT_EQ(v->x, c.expected.x) << c.text;
        EXPECT_FLOAT_EQ(v->y, c.expected.y) << c.text;
        EXPECT_FLOAT_EQ(v->z, c.expected.z) << c.text;
        EXPECT_EQ(StringExtension::ToVector3(c.text), *v);
    }
}

TEST(ToVector3Test, ReportsTextThatIsNotAVector) {
    for (const char* bad : {"", "()", "(1, 2)", "1, 2", "(1, 2,)", "(a, 2, 3)", "(1, 2, 3",
                            "1, 2, 3)", "(1; 2; 3)", "(1e39, 0, 0)"}) {
        EXPECT_FALSE(StringExtension::TryToVector3(bad).has_value()) << '"' << bad << '"';
        // The plain form turns a refusal into the zero vector, which looks the same as a saved (0,
        // 0, 0). Telling them apart takes TryToVector3.
        EXPECT_EQ(StringExtension::ToVector3(bad), Vec3(0.0f)) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace rf::test
