#pragma once
// Random numbers of the whole game.
//
// One seedable source serves the game, so that one seed gives the same wall, the same gems and
// the same bot game on desktop, web and headless. Nothing here uses the standard library's
// engines or distributions: their mappings differ between libstdc++ and libc++. Everything is
// written out below and must stay bit-for-bit stable (the tests pin the first values).
//
// Generator: xoshiro128** (Blackman and Vigna), 128 bits of state, 32-bit outputs:
//     result = rotl(s1 * 5, 7) * 9
//     t = s1 << 9; s2 ^= s0; s3 ^= s1; s1 ^= s2; s0 ^= s3; s2 ^= t; s3 = rotl(s3, 11)
// Seeding: splitmix64 from the 64-bit seed, z += 0x9e3779b97f4a7c15;
//     z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9; z = (z ^ z >> 27) * 0x94d049bb133111eb;
//     z ^ z >> 31. Two outputs a, b fill s0 = lo(a), s1 = hi(a), s2 = lo(b), s3 = hi(b).
//     splitmix64 is a bijection, so a and b differ and the state is never all zero.
//
// Mappings (every draw below consumes a fixed, documented number of 32-bit outputs, except the
// integer range, which may reject):
// - range(int min, int max): uniform in [min, max), upper bound excluded; returns min when
//   max <= min and draws nothing then. Lemire's multiply-and-reject: span = max - min,
//   m = x * span (64-bit); while lo32(m) < (2^32 - span) % span draw x again; result
//   min + hi32(m). Unbiased.
// - value(): uniform in [0, 1], both ends included: (x >> 8) / 16777215.0f, one draw.
// - range(float min, float max): min + (max - min) * value(), exactly max when value() is 1,
//   so both bounds are reachable. One draw. The span must be finite.
// - rotation(): uniform over all rotations (Shoemake): u1, u2, u3 = three value() draws,
//   q = (x, y, z, w) = (sqrt(1-u1) sin(2 pi u2), sqrt(1-u1) cos(2 pi u2),
//                       sqrt(u1) sin(2 pi u3), sqrt(u1) cos(2 pi u3)).
// - onUnitSphere(): z = range(-1, 1), phi = range(0, 2 pi), (sqrt(1-z^2) cos phi,
//   sqrt(1-z^2) sin phi, z); two draws.
// - insideUnitSphere(): onUnitSphere() * cbrt(value()); three draws.
// Integer and float ranges are exact IEEE arithmetic and match on every target; rotations and
// sphere points go through sin, cos and cbrt, which may differ in the last bit between maths
// libraries, but they always consume the same draws, so the stream stays in step. (Exactness
// assumes no fused multiply-add contraction: none of our targets' instruction sets has one
// unless a build asks for it with -march or -mfma.)
//
// Tests script draws by installing their own RandomSource (see scripted_random.h) as the
// game's shared source with Random::setGlobal. The shared source is not thread-safe; the game
// draws from its main thread only.
#include <cstdint>

#include "platform/core/math.h"

namespace rf {

// Anything the game can draw random numbers from. The mappings above live here, built on
// nextU32(); a source may override them to hand out scripted values instead.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual std::uint32_t nextU32() = 0;
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    virtual int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both bounds included.
    virtual float range(float min, float max);
    // Uniform over all rotations.
    virtual Quat rotation();

    // Uniform in [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }
    Vec3 onUnitSphere();
    Vec3 insideUnitSphere();
};

// The game's generator: xoshiro128** seeded by splitmix64.
class Random final : public RandomSource {
public:
    explicit Random(std::uint64_t seed);
    void seed(std::uint64_t seed);
    std::uint32_t nextU32() override;

    // The source the game draws from: the built-in shared generator unless a test installed
    // its own.
    static RandomSource& global();
    // Installs a source for the whole game; nullptr restores the built-in generator. The
    // caller keeps ownership and must restore before the source goes away.
    static void setGlobal(RandomSource* source);
    // Reseeds the built-in shared generator (the command line's --seed). It starts seeded
    // with 0, so runs without a seed are reproducible too.
    static void seedGlobal(std::uint64_t seed);

private:
    std::uint32_t s_[4];
};

// Shorthands for the shared source.
namespace random {
inline int range(int minInclusive, int maxExclusive) {
    return Random::global().range(minInclusive, maxExclusive);
}
inline float range(float min, float max) {
    return Random::global().range(min, max);
}
inline float value() {
    return Random::global().value();
}
inline Quat rotation() {
    return Random::global().rotation();
}
inline Vec3 onUnitSphere() {
    return Random::global().onUnitSphere();
}
inline Vec3 insideUnitSphere() {
    return Random::global().insideUnitSphere();
}
}  // namespace random

}  // namespace rf
