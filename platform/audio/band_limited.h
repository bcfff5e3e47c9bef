#pragma once
// The synthesizer's building blocks, shared by the effects made at start-up and the music made
// as it plays. Oscillators round off their steps with polyBLEP, so a high note does not fold
// back as whistles below it; the filter is a state-variable one that stays stable while its
// cutoff sweeps; noise comes from a seeded generator, the same on every target.
#include <cstdint>

namespace rf {

enum class OscWave { Sine, Saw, Square, Triangle };

class Oscillator {
public:
    void reset(float phase = 0) {
        phase_ = phase;
        triangle_ = 0;
    }
    // One sample of `wave` at `hz`; `pulseWidth` is the square's high share of its cycle.
    float next(OscWave wave, float hz, float pulseWidth = 0.5f);

private:
    float phase_ = 0;
    float triangle_ = 0;
};

// A topology-preserving state-variable filter: low, band and high pass from one state.
class SvFilter {
public:
    struct Out {
        float low;
        float band;
        float high;
    };
    // `q` 0.707 is flat; higher rings at the cutoff.
    void set(float cutoffHz, float q = 0.707f);
    Out process(float x);
    float lowPass(float x) { return process(x).low; }
    float highPass(float x) { return process(x).high; }
    void reset() { s1_ = s2_ = 0; }

private:
    float a1_ = 1, a2_ = 0, a3_ = 0, k_ = 1.414f;
    float s1_ = 0, s2_ = 0;
};

// xorshift32 white noise in -1..1.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed = 1) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xffffff) / float(0x800000) - 1.0f;
    }
    std::uint32_t nextInt() {
        next();
        return state_;
    }

private:
    std::uint32_t state_;
};

// Attack, decay to a sustain level, release: linear attack, exponential fall after.
class Envelope {
public:
    Envelope() = default;
    Envelope(float attack, float decay, float sustain, float release);
    // From the level it has now, so a voice taken over mid-note does not click.
    void noteOn(float fromLevel = 0);
    float level() const { return level_; }
    void noteOff();
    float next();
    bool done() const { return stage_ == Stage::Off; }

private:
    enum class Stage { Off, Attack, Decay, Release };
    Stage stage_ = Stage::Off;
    float level_ = 0;
    float attackStep_ = 1;
    float decayFactor_ = 0;
    float sustain_ = 1;
    float releaseFactor_ = 0;
};

float midiHz(float note);

}  // namespace rf
