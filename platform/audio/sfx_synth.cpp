#include "platform/audio/sfx_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/band_limited.h"

namespace rf {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float envelope(const SfxParams& p, float t) {
    if (t < p.attack) return p.attack > 0 ? t / p.attack : 1.0f;
    t -= p.attack;
    if (t < p.sustain) {
        const float fade = p.sustain > 0 ? 1.0f - t / p.sustain : 0.0f;
        return 1.0f + p.punch * fade;
    }
    t -= p.sustain;
    if (t < p.decay) {
        // A curved fall: quick at first, long at the end, as a struck thing rings out.
        const float left = 1.0f - t / p.decay;
        return left * left;
    }
    return 0;
}

OscWave oscWave(SfxWave w) {
    switch (w) {
        case SfxWave::Saw:
            return OscWave::Saw;
        case SfxWave::Sine:
            return OscWave::Sine;
        case SfxWave::Triangle:
            return OscWave::Triangle;
        default:
            return OscWave::Square;
    }
}

// A feedback comb with a low-pass in its loop: each echo darker than the last.
class DampedComb {
public:
    DampedComb(std::size_t length, float feedback, float damping)
        : line_(length, 0.0f), feedback_(feedback), damping_(damping) {}
    float process(float x) {
        const float out = line_[at_];
        store_ = out + (store_ - out) * damping_;
        line_[at_] = x + store_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
    float store_ = 0;
    float feedback_;
    float damping_;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length, 0.0f) {}
    float process(float x) {
        const float delayed = line_[at_];
        const float out = delayed - 0.5f * x;
        line_[at_] = x + 0.5f * delayed;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

}  // namespace

float sfxDuration(const SfxParams& p) {
    return p.attack + p.sustain + p.decay;
}

SoundClip synthesize(const SfxParams& p) {
    SoundClip clip;
    const auto count = std::size_t(std::ceil(sfxDuration(p) * float(kAudioSampleRate)));
    clip.samples.resize(count);
    NoiseSource noise(p.seed);
    Oscillator osc;
    // Two low-passes in a row: 24 dB an octave, so noise and edges fall away fast above the
    // cutoff instead of hissing on to half the sample rate.
    SvFilter lowPass;
    SvFilter lowPassAgain;
    SvFilter highPass;
    highPass.set(p.highPassHz);
    const float dt = 1.0f / float(kAudioSampleRate);
    const OscWave wave = oscWave(p.wave);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) * dt;
        // The cutoff moves smoothly enough when set every few samples.
        if (i % 16 == 0) {
            const float cutoff = p.lowPassHz * std::exp2(p.lowPassSlide * t);
            lowPass.set(cutoff, p.resonance);
            lowPassAgain.set(cutoff);
        }
        float v = 0;
        if (p.wave == SfxWave::Noise) {
            v = noise.next();
        } else {
            float f = std::max(p.minFrequency, p.frequency * std::exp2(p.slide * t));
            if (p.arpeggioTime > 0 && t >= p.arpeggioTime) f *= p.arpeggioRatio;
            if (p.vibratoDepth > 0)
                f *= std::exp2(p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t));
            v = osc.next(wave, f, p.duty);
        }
        v = highPass.highPass(lowPassAgain.lowPass(lowPass.lowPass(v)));
        clip.samples[i] = v * envelope(p, t) * p.volume;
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

void addTail(SoundClip& clip, float seconds, float wet) {
    if (seconds <= 0 || wet <= 0 || clip.samples.empty()) return;
    // Schroeder's room: parallel combs of unrelated lengths, then two allpasses to smear them.
    constexpr std::array<std::size_t, 4> kCombs = {1116, 1188, 1277, 1356};
    const float loop = float(kCombs[0]) / float(kAudioSampleRate);
    const float feedback = std::pow(0.001f, loop / seconds);
    std::vector<DampedComb> combs;
    for (std::size_t length : kCombs) combs.emplace_back(length, feedback, 0.3f);
    Allpass first(556);
    Allpass second(341);
    const std::size_t dry = clip.samples.size();
    clip.samples.resize(dry + std::size_t(seconds * float(kAudioSampleRate)), 0.0f);
    const float gain = wet / float(kCombs.size());
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float x = i < dry ? clip.samples[i] : 0.0f;
        float room = 0;
        for (DampedComb& c : combs) room += c.process(x);
        room = second.process(first.process(room));
        clip.samples[i] = x + room * gain;
    }
    // The last echoes fade out, so the clip never ends on a step.
    const std::size_t fade = std::min<std::size_t>(clip.samples.size() - dry, 2205);
    for (std::size_t i = 0; i < fade; ++i)
        clip.samples[clip.samples.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace rf
