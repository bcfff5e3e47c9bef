/*
 * Turns 32-bit words into integers, floats, rotations and points on or in a sphere. The mappings
 * draw through the virtual nextU32(), so another source can feed the same arithmetic. Callers get
 * the installed source, or else one shared generator that starts from seed 0. The number and order
 * of draws are part of the result: changing them shifts the values that follow for a given seed.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t splitmix64(std::uint64_t& z) {
    z += 0x9e3779b97f4a7c15ull;
    std::uint64_t r = z;
    r = (r ^ (r >> 30)) * 0xbf58476d1ce4e5b9ull;
    r = (r ^ (r >> 27)) * 0x94d049bb133111ebull;
    return r ^ (r >> 31);
}

constexpr float kTwoPi = 2.0f * kPi;

Random& builtIn() {
    static Random shared(0);
    return shared;
}

RandomSource* installed = nullptr;

}  // namespace

int RandomSource::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance between two ints can exceed the int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // For range(10, 16) the span is 6; a draw of 0x40000000 gives m = 1.5 * 2^32, so the high word
    // is 1 and the result 11.
    std::uint64_t m = static_cast<std::uint64_t>(nextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    // The threshold is always below span, so a low word of at least span is accepted without the
    // division.
    if (low < span) {
        // (2^32 - span) % span: the count of low results that would favour some outcomes.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(nextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(m >> 32));
}

float RandomSource::range(float min, float max) {
    const std::uint32_t bits = nextU32() >> 8;
    // Returned directly, because min + (max - min) may round to something other than max.
    if (bits == 0xFFFFFFu) return max;
    const float u = static_cast<float>(bits) / 16777215.0f;
    const float result = min + (max - min) * u;
    // A rounded span could carry the sum a hair past the upper bound.
    return min <= max ? std::min(result, max) : result;
}

Quat RandomSource::rotation() {
    // Separate statements fix the order of the draws; C++ leaves the evaluation order of function
    // arguments open.
    const float u1 = value();
    const float u2 = value();
    const float u3 = value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quat(b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
                b * std::sin(kTwoPi * u3));
}

Vec3 RandomSource::onUnitSphere() {
    const float z = range(-1.0f, 1.0f);
    const float phi = range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

Vec3 RandomSource::insideUnitSphere() {
    const Vec3 direction = onUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads the points evenly: a
    // value of 0.125 gives radius 0.5.
    return direction * std::cbrt(value());
}

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    std::uint64_t z = seed;
    const std::uint64_t a = splitmix64(z);
    const std::uint64_t b = splitmix64(z);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::nextU32() {
    const std::uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

RandomSource& Random::global() {
    return installed ? *installed : builtIn();
}

void Random::setGlobal(RandomSource* source) {
    installed = source;
}

void Random::seedGlobal(std::uint64_t seed) {
    builtIn().seed(seed);
}

}  // namespace rf
