#pragma once
// A random source that hands out values a test wrote down beforehand, in order. Install it as
// the game's shared source to drive code that draws:
//
//     ScriptedRandom script;
//     script.pushInt(3).pushFloat(0.25f);
//     ScopedGlobalRandom use(script);
//     ... code under test draws range(0, 10) == 3, then range(0.0f, 1.0f) == 0.25f ...
//     EXPECT_EQ(script.remaining(), 0u);
//
// A draw that finds no value, a value of another kind, or a value outside the requested range
// throws std::logic_error: the code under test drew something the test did not expect.
// Empty integer ranges (max <= min) return min without taking a value, as the real source does.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <variant>

#include "platform/core/random.h"

namespace rf {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom& pushU32(std::uint32_t bits);
    ScriptedRandom& pushInt(int value);
    ScriptedRandom& pushFloat(float value);
    ScriptedRandom& pushRotation(const Quat& rotation);

    std::size_t remaining() const { return draws_.size(); }

    std::uint32_t nextU32() override;
    int range(int minInclusive, int maxExclusive) override;
    float range(float min, float max) override;
    Quat rotation() override;

private:
    using Draw = std::variant<std::uint32_t, int, float, Quat>;
    template <typename T>
    T take(const char* what);

    std::deque<Draw> draws_;
};

// Installs a source as the game's shared one for a scope and restores the previous one after.
class ScopedGlobalRandom {
public:
    explicit ScopedGlobalRandom(RandomSource& source);
    ~ScopedGlobalRandom();
    ScopedGlobalRandom(const ScopedGlobalRandom&) = delete;
    ScopedGlobalRandom& operator=(const ScopedGlobalRandom&) = delete;

private:
    RandomSource* previous_;
};

}  // namespace rf
