#include "platform/audio/band_limited.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace rf {
namespace {

// The level of one frequency in a signal (Goertzel), as an amplitude.
float levelAt(const std::vector<float>& s, float hz) {
    const float w = 6.2831853f * hz / float(kAudioSampleRate);
    double s1 = 0, s2 = 0;
    for (float x : s) {
        const double s0 = x + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
    return float(2.0 * std::sqrt(power) / double(s.size()));
}

TEST(BandLimited, HighNotesDoNotFoldBackAsWhistles) {
    // A 4,999 Hz saw: its harmonics past half the sample rate would fold back below it.
    constexpr float kHz = 4999;
    std::vector<float> blep;
    std::vector<float> naive;
    Oscillator osc;
    float phase = 0;
    for (int i = 0; i < kAudioSampleRate; ++i) {
        blep.push_back(osc.next(OscWave::Saw, kHz));
        naive.push_back(2 * phase - 1);
        phase += kHz / float(kAudioSampleRate);
        phase -= std::floor(phase);
    }
    EXPECT_NEAR(levelAt(blep, kHz), levelAt(naive, kHz), 0.15f * levelAt(naive, kHz));
    auto folded = [&](const std::vector<float>& s) {
        float sum = 0;
        for (int k = 5; k < 12; ++k) {
            const float hz = std::fmod(float(k) * kHz, float(kAudioSampleRate));
            const float at = hz > kAudioSampleRate / 2 ? float(kAudioSampleRate) - hz : hz;
            sum += levelAt(s, at) * levelAt(s, at);
        }
        return std::sqrt(sum);
    };
    EXPECT_LT(folded(blep), 0.3f * folded(naive));
}

TEST(BandLimited, EveryWaveIsCentredAndInRange) {
    for (OscWave wave : {OscWave::Sine, OscWave::Saw, OscWave::Square, OscWave::Triangle})
        for (float width : {0.5f, 0.25f}) {
            Oscillator osc;
            double sum = 0;
            float highest = 0;
            for (int i = 0; i < kAudioSampleRate; ++i) {
                const float v = osc.next(wave, 220, width);
                if (i > 4410) sum += v;
                highest = std::max(highest, std::abs(v));
            }
            EXPECT_LT(std::abs(sum / (kAudioSampleRate - 4410)), 0.02) << int(wave) << " " << width;
            EXPECT_LT(highest, 2.2f) << int(wave);
            EXPECT_GT(highest, 0.5f) << int(wave);
        }
}

TEST(BandLimited, TheFilterPassesUnderItsCutoffAndCutsOver) {
    for (float hz : {200.0f, 8000.0f}) {
        SvFilter f;
        f.set(1000);
        std::vector<float> out;
        for (int i = 0; i < kAudioSampleRate / 4; ++i)
            out.push_back(f.lowPass(std::sin(6.2831853f * hz * float(i) / kAudioSampleRate)));
        const float level = levelAt(out, hz);
        if (hz < 1000)
            EXPECT_GT(level, 0.9f);
        else
            EXPECT_LT(level, 0.03f);  // three octaves up, 12 dB an octave
    }
}

TEST(BandLimited, AnEnvelopeRisesHoldsAndReleasesToSilence) {
    Envelope e(0.01f, 0.1f, 0.5f, 0.05f);
    e.noteOn();
    float top = 0;
    for (int i = 0; i < 441; ++i) top = std::max(top, e.next());
    EXPECT_NEAR(top, 1.0f, 1e-3);
    for (int i = 0; i < 44100; ++i) e.next();
    EXPECT_NEAR(e.next(), 0.5f, 1e-3);
    e.noteOff();
    int samples = 0;
    while (!e.done() && samples < 44100) {
        e.next();
        ++samples;
    }
    EXPECT_TRUE(e.done());
    // 60 dB over the release time, so from 0.5 to the 1e-4 where it stops: 74 dB.
    EXPECT_NEAR(float(samples) / kAudioSampleRate, 0.05f * std::log(5000.0f) / 6.9078f, 0.002f);
    // Taken over mid-note, it starts where it was, not from nothing.
    Envelope taken(0.01f, 0.1f, 0.5f, 0.05f);
    taken.noteOn(0.4f);
    EXPECT_GT(taken.next(), 0.4f);
}

}  // namespace
}  // namespace rf
