/*
 * Checks how raw 32-bit outputs become integers, floats, rotations and points, and that a seed
 * keeps giving the same sequence. Real generators cover pinned sequences and statistics, while
 * FixedBits feeds chosen raw values into the RandomSource mappings and Counting measures how many
 * outputs a draw consumes. ScriptedRandom replaces the mappings' results themselves. Tests that
 * touch the shared source reseed it with 0 and leave no local source installed, since it outlives
 * them.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/scripted_random.h"

namespace rf {
namespace {

// Hands out given raw bits in a loop, so the mappings can be driven to their edges.
class FixedBits final : public RandomSource {
public:
    // The list must not be empty: nextU32 takes an index modulo its size.
    explicit FixedBits(std::vector<std::uint32_t> bits) : bits_(std::move(bits)) {}
    std::uint32_t nextU32() override {
        // drawn is both the count and the position, so it is raised first and the index is one
        // less; with two values the third draw gives the first again.
        ++drawn;
        return bits_[(drawn - 1) % bits_.size()];
    }
    std::size_t drawn = 0;

private:
    std::vector<std::uint32_t> bits_;
};

// Counts the raw draws of a real generator.
class Counting final : public RandomSource {
public:
    std::uint32_t nextU32() override {
        ++drawn;
        return inner.nextU32();
    }
    Random inner{99};
    int drawn = 0;
};

TEST(RandomTest, FirstOutputsOfASeedArePinned) {
    // Written down from the generator as documented; any change to it or to the seeding
    // changes every wall and every bot game.
    struct Case {
        std::uint64_t seed;
        std::array<std::uint32_t, 4> first;
    };
    const Case cases[] = {
        {0, {0xdec9045du, 0x9a089d75u, 0xab77d362u, 0xc3e16405u}},
        {12345, {0x89f4befdu, 0x94e95a78u, 0x7a8293bcu, 0xf0f3ccf8u}},
    };
    for (const Case& c : cases) {
        Random r(c.seed);
        for (std::uint32_t expected : c.first) EXPECT_EQ(r.nextU32(), expected) << c.seed;
    }
}

TEST(RandomTest, IntegerRangesOfASeedArePinned) {
    Random a(42);
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i) digits.push_back(a.range(0, 10));
    EXPECT_EQ(digits, (std::vector<int>{4, 9, 0, 5, 6, 5, 6, 5}));

    Random b(42);
    std::vector<int> shifted;
    // The same raw draws over a span of 8 instead of 10. The first lies between 0.4 and 0.5 of the
    // full raw range: that gives 4 above and offset 3 here, so -5 + 3 = -2.
    for (int i = 0; i < 8; ++i) shifted.push_back(b.range(-5, 3));
    EXPECT_EQ(shifted, (std::vector<int>{-2, 2, -5, -1, 0, -1, 0, -1}));
}

TEST(RandomTest, FloatValuesOfASeedArePinned) {
    Random r(7);
    for (std::uint32_t bits : {7035534u, 6071585u, 11690628u, 14019455u}) {
        // bits is the upper 24 of the 32 raw bits. Dividing by 2^24 - 1 makes the largest value
        // exactly 1, and integers this size are exact as float, so plain equality can be used.
        EXPECT_EQ(r.value(), static_cast<float>(bits) / 16777215.0f);
    }
}

TEST(RandomTest, ReseedingRepeatsTheSequenceAndSeedsDiffer) {
    Random r(5);
    const std::uint32_t first = r.nextU32();
    const std::uint32_t second = r.nextU32();
    r.seed(5);
    EXPECT_EQ(r.nextU32(), first);
    EXPECT_EQ(r.nextU32(), second);
    EXPECT_NE(Random(6).nextU32(), first);
}

TEST(RandomTest, IntegerRangeNeverReachesItsUpperBound) {
    struct Case {
        int min, max, expected;
    };
    // All bits set is the largest possible draw.
    const Case cases[] = {{0, 10, 9}, {-5, 3, 2}, {0, 1, 0}, {INT_MIN, INT_MAX, INT_MAX - 1}};
    for (const Case& c : cases) {
        FixedBits top({0xFFFFFFFFu});
        // For a span of 10 the product is 10 * 2^32 - 10, whose high word is 9. The last case has
        // a span of 2^32 - 1, which an int cannot hold; a signed max - min would overflow.
        EXPECT_EQ(top.range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, IntegerRangeStaysInsideOverManyDraws) {
    Random r(3);
    const std::pair<int, int> ranges[] = {{0, 2}, {-3, 3}, {INT_MIN, INT_MAX}, {100, 101}};
    for (auto [min, max] : ranges) {
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(min, max);
            ASSERT_GE(v, min);
            ASSERT_LT(v, max);
        }
    }
}

TEST(RandomTest, EmptyIntegerRangeReturnsItsLowerBoundWithoutDrawing) {
    for (auto [min, max] : {std::pair{5, 5}, std::pair{7, 3}}) {
        FixedBits bits({0x12345678u});
        // Equal and reversed bounds both count as empty; the untouched count shows the sequence
        // does not move on.
        EXPECT_EQ(bits.range(min, max), min);
        EXPECT_EQ(bits.drawn, 0u);
    }
}

TEST(RandomTest, BiasedDrawsAreRejectedAndDrawnAgain) {
    // For a span of 10, raw draws whose product leaves fewer than (2^32 - 10) % 10 = 6 in the
    // low word would favour some outcomes; 0 is one of them.
    FixedBits bits({0u, 0xFFFFFFFFu});
    // 0 * 10 leaves 0 in the low word, under 6, so it is thrown away; the next draw gives 9. An
    // integer range can therefore use more than one output.
    EXPECT_EQ(bits.range(0, 10), 9);
    EXPECT_EQ(bits.drawn, 2u);
}

TEST(RandomTest, FloatRangeReachesBothBounds) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-0.2f, 0.5f}, {-0.5f, 0.5f}, {0, 4}, {0.1f, 0.3f}};
    for (const Case& c : cases) {
        FixedBits low({0x000000FFu});  // the low 8 bits are not used
        EXPECT_EQ(low.range(c.min, c.max), c.min);
        FixedBits high({0xFFFFFF00u});
        // The upper 24 bits are all set, so the fraction is 1 and max is included, unlike for
        // integers. Exact equality matters: min + (max - min) can round to a neighbour of max.
        EXPECT_EQ(high.range(c.min, c.max), c.max);
    }
}

TEST(RandomTest, FloatRangeStaysInsideItsBounds) {
    Random r(11);
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-0.2f, 0.5f);
        ASSERT_GE(v, -0.2f);
        ASSERT_LE(v, 0.5f);
    }
}

// Pearson's chi-square over equal buckets.
double chiSquare(const std::vector<int>& counts, int draws) {
    // counts must not be empty and draws not zero, or the sum divides by zero.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0;
    // With 10000 expected, a bucket holding 10100 adds 100 * 100 / 10000 = 1.
    for (int n : counts) sum += (n - expected) * (n - expected) / expected;
    return sum;
}

TEST(RandomTest, IntegerRangeIsRoughlyUniform) {
    Random r(2024);
    const int draws = 100000;
    std::vector<int> counts(10);
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(r.range(0, 10))];
    // 27.88 is the 99.9% point for 9 degrees of freedom.
    EXPECT_LT(chiSquare(counts, draws), 27.88);
}

TEST(RandomTest, FloatValueIsRoughlyUniform) {
    Random r(2025);
    const int draws = 100000;
    std::vector<int> counts(10);
    for (int i = 0; i < draws; ++i) {
        // value() can be exactly 1, which would land in bucket 10, past the end.
        const int bucket = std::min(9, static_cast<int>(r.value() * 10));
        ++counts[static_cast<std::size_t>(bucket)];
    }
    EXPECT_LT(chiSquare(counts, draws), 27.88);
}

TEST(RandomTest, RotationIsUnitAndUniform) {
    // A uniform rotation sends an axis to a uniform point on the sphere: its components
    // average 0 and their squares average 1/3.
    Random r(8);
    const int draws = 20000;
    Vec3 sum(0), sumSq(0);
    for (int i = 0; i < draws; ++i) {
        const Quat q = r.rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        const Vec3 axis = q * Vec3(0, 0, 1);
        sum += axis;
        sumSq += axis * axis;
    }
    for (int k = 0; k < 3; ++k) {
        // The spread of a mean over 20000 draws is about 0.004, so 0.02 leaves some five times
        // that.
        EXPECT_NEAR(sum[k] / draws, 0.0f, 0.02f) << k;
        EXPECT_NEAR(sumSq[k] / draws, 1.0f / 3.0f, 0.02f) << k;
    }
}

TEST(RandomTest, SpherePointsAreOnAndInsideTheUnitSphere) {
    Random r(9);
    const int draws = 20000;
    Vec3 sum(0);
    double cubedRadii = 0;
    for (int i = 0; i < draws; ++i) {
        const Vec3 on = r.onUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        sum += on;
        const float radius = glm::length(r.insideUnitSphere());
        ASSERT_LE(radius, 1.0f + 1e-5f);
        // A ball of radius r holds r^3 of the unit ball's volume; averaging the plain radius would
        // give 0.75 instead.
        cubedRadii += radius * radius * radius;
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sum[k] / draws, 0.0f, 0.02f) << k;
    // Uniform in volume means the cubed radius is uniform in 0..1.
    EXPECT_NEAR(cubedRadii / draws, 0.5, 0.01);
}

TEST(RandomTest, EveryKindOfDrawConsumesAFixedNumberOfOutputs) {
    // The stream stays in step across targets only if no draw depends on rounding.
    struct Case {
        const char* name;
        std::function<void(RandomSource&)> draw;
        int outputs;
    };
    // The integer range is left out because it may reject a draw and take another.
    const Case cases[] = {
        {"value", [](RandomSource& s) { s.value(); }, 1},
        {"float range", [](RandomSource& s) { s.range(-3.0f, 8.0f); }, 1},
        {"rotation", [](RandomSource& s) { s.rotation(); }, 3},
        {"on sphere", [](RandomSource& s) { s.onUnitSphere(); }, 2},
        {"inside sphere", [](RandomSource& s) { s.insideUnitSphere(); }, 3},
    };
    for (const Case& c : cases) {
        Counting source;
        // Repeated 100 times so that a draw which only sometimes takes an extra output would show.
        for (int i = 0; i < 100; ++i) c.draw(source);
        EXPECT_EQ(source.drawn, 100 * c.outputs) << c.name;
    }
}

TEST(RandomTest, SharedSourceIsSeededAndCanBeReplaced) {
    Random::seedGlobal(77);
    Random expected(77);
    EXPECT_EQ(random::range(0, 1000), expected.range(0, 1000));
    EXPECT_EQ(random::value(), expected.value());

    ScriptedRandom script;
    script.pushInt(4).pushFloat(0.75f);
    Random::setGlobal(&script);
    EXPECT_EQ(random::range(0, 10), 4);
    EXPECT_EQ(random::range(0.0f, 1.0f), 0.75f);
    // Null goes back to the built-in generator, and must do so before script leaves scope.
    Random::setGlobal(nullptr);

    // The built-in generator went on from where it was.
    EXPECT_EQ(random::range(0, 1000), expected.range(0, 1000));
    Random::seedGlobal(0);
}

TEST(ScriptedRandomTest, HandsOutValuesInOrder) {
    ScriptedRandom script;
    const Quat turn = angleAxis(90, Vec3(0, 1, 0));
    // One queue holds all kinds, so the draws below must come in this order. Floats are results
    // and not fractions: -0.2 comes back unchanged.
    script.pushInt(2).pushFloat(-0.2f).pushRotation(turn).pushU32(0xABCDu).pushFloat(1.0f);
    EXPECT_EQ(script.range(0, 3), 2);
    EXPECT_EQ(script.range(-0.2f, 0.5f), -0.2f);
    EXPECT_EQ(script.rotation(), turn);
    EXPECT_EQ(script.nextU32(), 0xABCDu);
    EXPECT_EQ(script.value(), 1.0f);
    EXPECT_EQ(script.remaining(), 0u);
}

TEST(ScriptedRandomTest, EmptyIntegerRangeTakesNoValue) {
    ScriptedRandom script;
    script.pushInt(1);
    EXPECT_EQ(script.range(3, 3), 3);
    EXPECT_EQ(script.remaining(), 1u);
}

TEST(ScriptedRandomTest, UnexpectedDrawsThrow) {
    struct Case {
        const char* name;
        std::function<void(ScriptedRandom&)> push;
        std::function<void(ScriptedRandom&)> draw;
    };
    // Bounds follow the real ranges: 10 is refused for 0..10 because the integer upper bound is
    // exclusive.
    const Case cases[] = {
        {"nothing left", [](ScriptedRandom&) {}, [](ScriptedRandom& s) { s.range(0, 2); }},
        {"int wanted, float given", [](ScriptedRandom& s) { s.pushFloat(0.5f); },
         [](ScriptedRandom& s) { s.range(0, 2); }},
        {"upper int bound", [](ScriptedRandom& s) { s.pushInt(10); },
         [](ScriptedRandom& s) { s.range(0, 10); }},
        {"below int bound", [](ScriptedRandom& s) { s.pushInt(-1); },
         [](ScriptedRandom& s) { s.range(0, 10); }},
        {"float outside", [](ScriptedRandom& s) { s.pushFloat(1.5f); },
         [](ScriptedRandom& s) { s.value(); }},
        {"rotation wanted", [](ScriptedRandom& s) { s.pushFloat(0.5f); },
         [](ScriptedRandom& s) { s.rotation(); }},
    };
    for (const Case& c : cases) {
        ScriptedRandom script;
        c.push(script);
        EXPECT_THROW(c.draw(script), std::logic_error) << c.name;
    }
}

TEST(ScriptedRandomTest, ScopedInstallRestoresThePreviousSource) {
    // Declared before the guards, so that both scripts outlive their installation.
    ScriptedRandom outer, inner;
    outer.pushInt(1);
    inner.pushInt(2);
    {
        ScopedGlobalRandom useOuter(outer);
        {
            ScopedGlobalRandom useInner(inner);
            EXPECT_EQ(random::range(0, 5), 2);
        }
        // Leaving the inner scope brings back outer and not the built-in generator.
        EXPECT_EQ(random::range(0, 5), 1);
    }
    Random::seedGlobal(31);
    EXPECT_EQ(random::range(0, 1000), Random(31).range(0, 1000));
    Random::seedGlobal(0);
}

}  // namespace
}  // namespace rf
