#include "platform/audio/band_limited.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace rf {

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kSampleSeconds = 1.0f / float(kAudioSampleRate);

// The correction that turns a hard step at phase 0 into a band-limited one, `dt` the phase
// step of a sample.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

// The per-sample factor that falls by 60 dB over `seconds`.
float fallFactor(float seconds) {
    return seconds > 0 ? std::exp(-6.9078f * kSampleSeconds / seconds) : 0.0f;
}

}  // namespace

float Oscillator::next(OscWave wave, float hz, float pulseWidth) {
    const float dt = std::clamp(hz * kSampleSeconds, 0.0f, 0.5f);
    float v = 0;
    switch (wave) {
        case OscWave::Sine:
            v = std::sin(kTwoPi * phase_);
            break;
        case OscWave::Saw:
            v = 2.0f * phase_ - 1.0f - polyBlep(phase_, dt);
            break;
        case OscWave::Square:
        case OscWave::Triangle: {
            float falling = phase_ + 1.0f - pulseWidth;
            falling -= std::floor(falling);
            // Less the pulse's mean, so a narrow pulse carries no offset.
            v = (phase_ < pulseWidth ? 1.0f : -1.0f) + polyBlep(phase_, dt) -
                polyBlep(falling, dt) + 1.0f - 2.0f * pulseWidth;
            if (wave == OscWave::Triangle) {
                // The band-limited square, integrated; the slight leak keeps it centred.
                triangle_ = triangle_ * 0.9995f + 4.0f * dt * v;
                v = triangle_;
            }
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return v;
}

void SvFilter::set(float cutoffHz, float q) {
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * float(kAudioSampleRate));
    const float g = std::tan(kPi * fc * kSampleSeconds);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

SvFilter::Out SvFilter::process(float x) {
    const float v3 = x - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2 * v1 - s1_;
    s2_ = 2 * v2 - s2_;
    return {v2, v1, x - k_ * v1 - v2};
}

Envelope::Envelope(float attack, float decay, float sustain, float release)
    : attackStep_(attack > 0 ? kSampleSeconds / attack : 1.0f),
      decayFactor_(fallFactor(decay)),
      sustain_(sustain),
      releaseFactor_(fallFactor(release)) {}

void Envelope::noteOn(float fromLevel) {
    level_ = fromLevel;
    stage_ = Stage::Attack;
}

void Envelope::noteOff() {
    if (stage_ != Stage::Off) stage_ = Stage::Release;
}

float Envelope::next() {
    switch (stage_) {
        case Stage::Off:
            return 0;
        case Stage::Attack:
            level_ += attackStep_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level_ = sustain_ + (level_ - sustain_) * decayFactor_;
            if (sustain_ <= 0 && level_ < 1e-4f) {
                level_ = 0;
                stage_ = Stage::Off;
            }
            break;
        case Stage::Release:
            level_ *= releaseFactor_;
            if (level_ < 1e-4f) {
                level_ = 0;
                stage_ = Stage::Off;
            }
            break;
    }
    return level_;
}

float midiHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

}  // namespace rf
