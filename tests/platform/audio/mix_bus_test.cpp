#include "platform/audio/mix_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace rf {
namespace {

constexpr std::size_t kLate = MixBus::kLookAhead - 1;

std::vector<float> sine(float amplitude, float hz, std::size_t count) {
    std::vector<float> s(count);
    for (std::size_t i = 0; i < count; ++i)
        s[i] = amplitude * std::sin(6.2831853f * hz * float(i) / float(kAudioSampleRate));
    return s;
}

float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(MixBus, AQuietMixPassesUnchangedOnlyLater) {
    MixBus bus;
    const std::vector<float> in = sine(0.1f, 440, 5000);
    std::vector<float> out = in;
    bus.process(out.data(), out.size());
    for (std::size_t i = kLate; i < out.size(); ++i) ASSERT_NEAR(out[i], in[i - kLate], 1e-5) << i;
}

TEST(MixBus, NoSampleEverPassesTheCeiling) {
    // Sudden steps (from nothing to far over full scale), loud bass and one lone spike: the
    // look-ahead is down before each arrives, in any block length.
    std::vector<float> in(20000, 0.0f);
    for (std::size_t i = 2000; i < 6000; ++i) in[i] = 3.0f;
    const std::vector<float> bass = sine(2.5f, 55, 8000);
    std::copy(bass.begin(), bass.end(), in.begin() + 8000);
    in[18000] = -4.0f;
    for (std::size_t block : {1u, 37u, 256u, 20000u}) {
        MixBus bus;
        std::vector<float> out = in;
        for (std::size_t at = 0; at < out.size(); at += block)
            bus.process(out.data() + at, std::min(block, out.size() - at));
        EXPECT_LE(peak(out, 0, out.size()), MixBus::kCeiling) << "blocks of " << block;
        // And it is not squashed to nothing either.
        EXPECT_GT(peak(out, 2000 + kLate, 6000), 0.8f * MixBus::kCeiling);
    }
}

TEST(MixBus, TheLimiterLetsGoSmoothlyAfterAPeak) {
    MixBus bus;
    std::vector<float> in = sine(0.1f, 220, 40000);
    in[1000] = 3.0f;
    std::vector<float> out = in;
    bus.process(out.data(), out.size());
    // Back to the quiet sine a fraction of a second later, with no step on the way.
    EXPECT_NEAR(peak(out, 30000, 40000), 0.1f, 0.005f);
    for (std::size_t i = 1100 + kLate; i < 30000; ++i)
        ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.02f) << i;
}

TEST(MixBus, ALongLoudStretchIsBroughtDownGently) {
    MixBus bus;
    std::vector<float> out = sine(0.6f, 220, 44100);
    bus.process(out.data(), out.size());
    // 0.6 is about -7.4 dBFS RMS, some 6.6 dB over the threshold: at 2.5:1 about 4 dB off.
    const float settled = peak(out, 30000, 44100);
    EXPECT_LT(settled, 0.6f * std::pow(10.0f, -3.0f / 20.0f));
    EXPECT_GT(settled, 0.6f * std::pow(10.0f, -5.0f / 20.0f));
}

}  // namespace
}  // namespace rf
