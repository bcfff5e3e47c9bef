#include "platform/audio/sfx_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

float peak(const SoundClip& c, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, c.samples.size()); ++i)
        p = std::max(p, std::abs(c.samples[i]));
    return p;
}

// Zero crossings per second: twice the frequency of a plain tone.
float crossingsPerSecond(const SoundClip& c, std::size_t from, std::size_t to) {
    // A sample of exactly 0 counts as positive, so touching zero from above adds nothing. Unlike
    // in peak(), `to` is not cut to the clip's length: callers must keep it within the samples.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return float(n) / (float(to - from) / float(kAudioSampleRate));
}

TEST(SfxSynth, LengthFollowsTheEnvelope) {
    SfxParams p;
    p.attack = 0.01f;
    p.sustain = 0.1f;
    p.decay = 0.2f;
    const SoundClip c = synthesize(p);
    // 0.01 + 0.1 + 0.2 = 0.31 s; the tolerance lets the length round by one sample.
    EXPECT_NEAR(c.seconds(), 0.31f, 1.0f / kAudioSampleRate + 1e-6f);
    // Rises, holds, fades to nothing.
    EXPECT_LT(peak(c, 0, 100), peak(c, 1000, 2000));
    EXPECT_LT(peak(c, c.samples.size() - 50, c.samples.size()), 0.01f);
}

TEST(SfxSynth, ToneAndSlideSetThePitch) {
    SfxParams p;
    p.wave = SfxWave::Sine;
    p.frequency = 500;
    p.sustain = 1.0f;
    p.decay = 0;
    const SoundClip steady = synthesize(p);
    EXPECT_NEAR(crossingsPerSecond(steady, 0, 44100), 1000.0f, 10.0f);
    p.slide = 1.0f;  // an octave up over the second
    const SoundClip up = synthesize(p);
    // The windows lie near 0.05 s and 0.95 s, so an even rise gives about 1.88 times the
    // crossings, not the full 2.
    EXPECT_GT(crossingsPerSecond(up, 40000, 44100), 1.8f * crossingsPerSecond(up, 0, 4000));
}

TEST(SfxSynth, NoiseIsTheSameForTheSameSeedOnly) {
    SfxParams p;
    p.wave = SfxWave::Noise;
    p.frequency = 8000;
    const SoundClip a = synthesize(p);
    const SoundClip b = synthesize(p);
    p.seed = 2;
    const SoundClip c = synthesize(p);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    // Two silent clips would be equal too, so the noise must also be audible.
    EXPECT_GT(peak(a, 0, a.samples.size()), 0.1f);
}

TEST(SfxSynth, LowPassDullsNoise) {
    SfxParams p;
    p.wave = SfxWave::Noise;
    p.sustain = 0.2f;
    p.lowPassHz = 16000;
    const SoundClip bright = synthesize(p);
    p.lowPassHz = 1000;
    const SoundClip dull = synthesize(p);
    EXPECT_LT(crossingsPerSecond(dull, 0, 8000), 0.5f * crossingsPerSecond(bright, 0, 8000));
}

TEST(SfxSynth, ALowPassSweepDarkensOverTheSound) {
    SfxParams p;
    p.wave = SfxWave::Noise;
    p.sustain = 0.6f;
    p.decay = 0;
    p.lowPassHz = 8000;
    p.lowPassSlide = -4.0f;  // down to 500 Hz at 1 s
    const SoundClip c = synthesize(p);
    EXPECT_LT(crossingsPerSecond(c, 22050, 26000), 0.4f * crossingsPerSecond(c, 0, 4000));
}

TEST(SfxSynth, ATailRingsOnAfterTheSoundAndFadesOut) {
    SfxParams p;
    p.wave = SfxWave::Sine;
    p.frequency = 600;
    p.sustain = 0.05f;
    p.decay = 0.05f;
    SoundClip c = synthesize(p);
    const std::size_t dry = c.samples.size();
    addTail(c, 0.5f, 0.4f);
    ASSERT_EQ(c.samples.size(), dry + std::size_t(0.5f * kAudioSampleRate));
    EXPECT_GT(peak(c, dry + 2000, dry + 6000), 0.01f);
    EXPECT_LT(peak(c, c.samples.size() - 20, c.samples.size()), 1e-3f);
}

TEST(SfxSynth, MixIntoGrowsAndAdds) {
    SoundClip into{std::vector<float>(10, 0.1f)};
    const SoundClip other{std::vector<float>(10, 0.2f)};
    // The offset is five samples and the gain 0.5: sample 4 is still `into` alone, sample 5 is 0.1
    // + 0.5 * 0.2 = 0.2, and sample 14, past the old end, is 0.5 * 0.2 = 0.1.
    mixInto(into, other, 5.0f / kAudioSampleRate, 0.5f);
    ASSERT_EQ(into.samples.size(), 15u);
    EXPECT_FLOAT_EQ(into.samples[4], 0.1f);
    EXPECT_FLOAT_EQ(into.samples[5], 0.2f);
    EXPECT_FLOAT_EQ(into.samples[14], 0.1f);
}

}  // namespace
}  // namespace rf
