/*
 * Replays prepared random draws from one queue: the push calls append typed values at the back,
 * and the overridden draws take them from the front through take(). The range() overloads then
 * check the value against the requested bounds. ScopedGlobalRandom swaps a source in as the shared
 * one and puts the old pointer back on exit.
 */
#include "platform/core/scripted_random.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rf {

ScriptedRandom& ScriptedRandom::pushU32(std::uint32_t bits) {
    draws_.emplace_back(bits);
    return *this;
}

ScriptedRandom& ScriptedRandom::pushInt(int value) {
    draws_.emplace_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::pushFloat(float value) {
    draws_.emplace_back(value);
    return *this;
}

ScriptedRandom& ScriptedRandom::pushRotation(const Quat& rotation) {
    draws_.emplace_back(rotation);
    return *this;
}

// The kind is checked before removal, so a mismatch throws with the value still queued. A
// pushInt(3) cannot satisfy nextU32(), because get_if wants the exact alternative.
template <typename T>
T ScriptedRandom::take(const char* what) {
    if (draws_.empty())
        throw std::logic_error(fmt::format("scripted random: no value left for {}", what));
    const T* value = std::get_if<T>(&draws_.front());
    if (!value) {
        throw std::logic_error(
            fmt::format("scripted random: next value is of another kind than {}", what));
    }
    // Copied first, since pop_front() destroys the element value points to.
    const T result = *value;
    draws_.pop_front();
    return result;
}

std::uint32_t ScriptedRandom::nextU32() {
    return take<std::uint32_t>("raw bits");
}

int ScriptedRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::string what = fmt::format("an integer in [{}, {})", minInclusive, maxExclusive);
    const int value = take<int>(what.c_str());
    if (value < minInclusive || value >= maxExclusive) {
        throw std::logic_error(fmt::format("scripted random: {} is not {}", value, what));
    }
    return value;
}

float ScriptedRandom::range(float min, float max) {
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    const std::string what = fmt::format("a float in [{}, {}]", lo, hi);
    const float value = take<float>(what.c_str());
    // The negated form also rejects NaN, which fails both comparisons. Both ends are accepted.
    if (!(value >= lo && value <= hi)) {
        throw std::logic_error(fmt::format("scripted random: {} is not {}", value, what));
    }
    return value;
}

Quat ScriptedRandom::rotation() {
    return take<Quat>("a rotation");
}

// The source is borrowed and must outlive the scope.
ScopedGlobalRandom::ScopedGlobalRandom(RandomSource& source) : previous_(&Random::global()) {
    Random::setGlobal(&source);
}

ScopedGlobalRandom::~ScopedGlobalRandom() {
    Random::setGlobal(previous_);
}

}  // namespace rf
