/*
 * Checks how each kind of save value is turned into text and how numbers and vectors are read back
 * from it. Booleans are written as True and False and vectors with two decimals unless formatVec3
 * is given another number. The same conversions then run under a global locale with a decimal
 * comma, because the save text must not change with the settings of the device.
 */
#include <gtest/gtest.h>

#include <locale>

#include "persistence/save_line.h"
#include "persistence/save_value.h"
#include "persistence/string_extension.h"
#include "persistence/value_parse.h"

namespace rf::test {
namespace {

struct TextCase {
    SaveValue value;
    const char* text;
};

TEST(SaveValueTest, WritesTheTextFormOfEachKind) {
    // The smallest 32-bit number is spelled as a subtraction because 2147483648 alone does not fit
    // an int. Components that round to zero lose their minus sign, so -0.004 gives 0.00, while
    // -1.006 gives -1.01.
    const TextCase cases[] = {
        {SaveValue("rock_2_1"), "rock_2_1"},
        {SaveValue(""), ""},
        {SaveValue(0), "0"},
        {SaveValue(1234567), "1234567"},
        {SaveValue(-42), "-42"},
        {SaveValue(std::int32_t(-2147483647 - 1)), "-2147483648"},
        {SaveValue(true), "True"},
        {SaveValue(false), "False"},
        {SaveValue(Vec3(1.5f, -0.25f, 3.0f)), "(1.50, -0.25, 3.00)"},
        {SaveValue(Vec3(0.004f, -0.004f, 12345.678f)), "(0.00, 0.00, 12345.68)"},
        {SaveValue(Vec3(-1.006f, 0.996f, -0.0f)), "(-1.01, 1.00, 0.00)"},
        {SaveValue("(0.12345, 1.00000, 2.50000)"), "(0.12345, 1.00000, 2.50000)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.text(), c.text);
}

TEST(SaveValueTest, TextEqualsComparesTheTextFormOfAnyKind) {
    EXPECT_TRUE(SaveValue("dynamite").textEquals("dynamite"));
    EXPECT_FALSE(SaveValue("dynamite").textEquals("Dynamite"));
    EXPECT_TRUE(SaveValue(7).textEquals("7"));
    EXPECT_TRUE(SaveValue(true).textEquals("True"));
    EXPECT_FALSE(SaveValue(true).textEquals("true"));
}

TEST(SaveValueTest, VectorFormatTakesTheNumberOfDecimals) {
    EXPECT_EQ(formatVec3(Vec3(0.5f, -1.0f, 2.0f), 5), "(0.50000, -1.00000, 2.00000)");
}

// A locale whose decimal point is "," as on many phones.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character has the value 3, which means groups of three digits; a stream under this
    // locale would write 1000000 as 1.000.000.
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locale takes ownership of the facet, so it is not deleted here. The call returns the
        // former global locale, which TearDown puts back so that later tests do not run with the
        // comma.
        previous_ = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    }
    void TearDown() override { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST_F(CommaLocaleTest, TextFormsAndParsersKeepTheDecimalPoint) {
    EXPECT_EQ(SaveValue(Vec3(1.5f, -0.25f, 1000.0f)).text(), "(1.50, -0.25, 1000.00)");
    EXPECT_EQ(SaveValue(1000000).text(), "1000000");
    ASSERT_TRUE(parseFloat("1.5").has_value());
    EXPECT_FLOAT_EQ(*parseFloat("1.5"), 1.5f);
    EXPECT_FALSE(parseFloat("1,5").has_value());
    const auto v = StringExtension::TryToVector3("(1.50, -0.25, 3.00)");
    ASSERT_TRUE(v.has_value());
    EXPECT_FLOAT_EQ(v->y, -0.25f);
}

}  // namespace
}  // namespace rf::test
