#pragma once
// The end of the mix: a gentle compressor holds the whole near its loudness, then a look-ahead
// limiter keeps every sample at or under the ceiling. The limiter sees a peak coming
// kLookAhead samples early and lowers the gain over that time, so it never clips and never
// clicks; the price is that much delay on everything.
#include <array>
#include <cstddef>

namespace rf {

class MixBus {
public:
    static constexpr std::size_t kLookAhead = 64;
    static constexpr float kCeiling = 0.8810f;  // -1.1 dBFS: -1 dBFS after 16-bit rounding
    static constexpr float kThresholdDb = -14.0f;
    static constexpr float kRatio = 2.5f;

    MixBus() { reset(); }
    // In place; any block length.
    void process(float* samples, std::size_t count);
    void reset();

private:
    float compress(float x);
    float limit(float x);

    // The compressor's mean square (over about 5 ms), and its level following that quickly up
    // and slowly down, looked at every 32 samples.
    float meanSquare_ = 0;
    float level_ = 0;
    float compressorGain_ = 1;
    int blockFill_ = 0;
    float gainStep_ = 0;
    float targetGain_ = 1;

    // The limiter's delay line, the running minimum of its wanted gains (a monotonic queue over
    // the look-ahead), the released gain and its running average over the look-ahead.
    std::array<float, kLookAhead> delayed_{};
    std::array<float, kLookAhead> wanted_{};
    std::array<std::size_t, kLookAhead> queue_{};
    std::size_t queueHead_ = 0;
    std::size_t queueSize_ = 0;
    std::size_t clock_ = 0;
    float released_ = 1;
    std::array<float, kLookAhead> averaged_{};
    double averageSum_ = double(kLookAhead);
};

}  // namespace rf
