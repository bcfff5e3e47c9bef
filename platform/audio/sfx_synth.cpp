/*
 * Builds a clip sample by sample: the time gives a frequency, the frequency advances a phase, the
 * phase gives a wave value, and that is filtered and then scaled by the envelope and volume. Phase
 * is counted in cycles and kept in 0..1. mixInto layers finished clips by plain addition without
 * limiting the sum.
 */
#include "platform/audio/sfx_synth.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// xorshift32: small, and the same on every target.
class NoiseSource {
public:
    // A state of zero would stay zero forever under xorshift, so that seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits map to -1 up to just below 1.
        return float(state_ & 0xffffff) / float(0x800000) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Level at t seconds. With attack 0.005, sustain 0.05 and punch 0.5, t = 0.03 is halfway through
// the sustain, giving 1.25. Stages of zero length are skipped without dividing by zero.
float envelope(const SfxParams& p, float t) {
    if (t < p.attack) return p.attack > 0 ? t / p.attack : 1.0f;
    t -= p.attack;
    if (t < p.sustain) {
        const float fade = p.sustain > 0 ? 1.0f - t / p.sustain : 0.0f;
        return 1.0f + p.punch * fade;
    }
    t -= p.sustain;
    if (t < p.decay) return 1.0f - t / p.decay;
    return 0;
}

}  // namespace

float sfxDuration(const SfxParams& p) {
    return p.attack + p.sustain + p.decay;
}

SoundClip synthesize(const SfxParams& p) {
    SoundClip clip;
    const auto count = std::size_t(std::ceil(sfxDuration(p) * float(kAudioSampleRate)));
    clip.samples.resize(count);
    NoiseSource noise(p.seed);
    float phase = 0;
    float noiseValue = noise.next();
    float filtered = 0;
    const float dt = 1.0f / float(kAudioSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) * dt;
        // A slide of -1 halves the pitch each second, 440 to 220 after one. The minimum applies
        // before the arpeggio and vibrato, which can still go below it.
        float f = std::max(p.minFrequency, p.frequency * std::exp2(p.slide * t));
        if (p.arpeggioTime > 0 && t >= p.arpeggioTime) f *= p.arpeggioRatio;
        if (p.vibratoDepth > 0)
            f *= std::exp2(p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t));
        const float step = (p.wave == SfxWave::Noise ? f * p.noisePitch : f) * dt;
        phase += step;
        if (phase >= 1.0f) {
            // Keeping the fraction holds the pitch exact across cycles. Noise keeps its value
            // until the phase wraps, about every 100 samples at 440 Hz with a noisePitch of 1.
            phase -= std::floor(phase);
            if (p.wave == SfxWave::Noise) noiseValue = noise.next();
        }
        float v = 0;
        switch (p.wave) {
            case SfxWave::Square:
                v = phase < p.duty ? 0.6f : -0.6f;
                break;
            case SfxWave::Saw:
                v = 1.0f - 2.0f * phase;
                break;
            case SfxWave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case SfxWave::Triangle:
                v = 1.0f - 4.0f * std::abs(phase - 0.5f);
                break;
            case SfxWave::Noise:
                v = noiseValue;
                break;
        }
        // Moves by a share of the remaining gap: 0.25 closes a quarter per sample, and 0 leaves
        // the clip silent.
        filtered += (v - filtered) * std::clamp(p.lowPass, 0.0f, 1.0f);
        clip.samples[i] = filtered * envelope(p, t) * p.volume;
    }
    return clip;
}

void mixInto(SoundClip& into, const SoundClip& other, float atSecond, float gain) {
    // Negative times start at 0; half a second is sample 22050.
    const auto start = std::size_t(std::max(0.0f, atSecond) * float(kAudioSampleRate));
    if (into.samples.size() < start + other.samples.size())
        into.samples.resize(start + other.samples.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples.size(); ++i)
        into.samples[start + i] += other.samples[i] * gain;
}

}  // namespace rf
