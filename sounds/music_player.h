#pragma once
// A level scene's track, played from its score as the mixer asks for samples: a sequencer
// that writes out each bar's drums, bass line, pad chord, arpeggio and melody when the bar
// begins, and a handful of band-limited synthesizer voices (two detuned oscillators, a
// swept low-pass, an envelope) that sound them. The drums are short sampled hits made once.
// Bars draw their notes from a seed of the section, the bar and the pass through the form.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/band_limited.h"
#include "platform/audio/music_source.h"
#include "platform/audio/sound_clip.h"
#include "sounds/music_score.h"

namespace rf::sounds {

class SynthVoice {
public:
    void start(const Instrument& instrument, int note, float velocity, int holdSamples);
    bool active() const { return instrument_ != nullptr; }
    std::uint64_t startedAt() const { return started_; }
    void setStarted(std::uint64_t at) { started_ = at; }
    // Adds the voice into `out`.
    void render(float* out, std::size_t count);

private:
    void retune();

    const Instrument* instrument_ = nullptr;
    Oscillator first_;
    Oscillator second_;
    SvFilter filter_;
    Envelope amp_;
    float hz_ = 0;
    float detune_ = 1;
    float gain_ = 0;
    float sweep_ = 0;
    float sweepFall_ = 0;
    float vibratoPhase_ = 0;
    float hzNow_ = 0;
    int hold_ = 0;
    int untilRetune_ = 0;
    std::uint64_t started_ = 0;
};

class MusicPlayer final : public MusicSource {
public:
    explicit MusicPlayer(const Score& score);
    void render(float* out, std::size_t count) override;

private:
    struct Note {
        int step;
        int length;  // in sixteenths
        int note;
        float velocity;
    };
    struct Hit {
        const SoundClip* clip;
        std::size_t position;
        float gain;
    };
    enum Drum { Kick, Snare, Hat, OpenHat, Crash, kDrums };

    void startBar();
    void startStep();
    void writeDrums(const Section& section, NoiseSource& rng, bool lastBar);
    void writeBass(const Section& section, NoiseSource& rng, int chord, int nextChord);
    void writeMelody(const Section& section, NoiseSource& rng, int chord, bool lastBar);
    void writeArpeggio(const Section& section, NoiseSource& rng, int chord);
    void play(SynthVoice* voices, std::size_t count, const Instrument& instrument,
              const Note& note);
    void hit(Drum drum, float gain);
    int stepSamples(int step) const;
    int padInversion(const Section& section) const;

    const Score& score_;
    std::array<SoundClip, kDrums> drums_;
    std::size_t section_ = 0;
    int bar_ = 0;
    int pass_ = 0;
    int step_ = 0;
    int leftInStep_ = 0;
    double owed_ = 0;
    int melodyDegree_ = 4;
    std::uint64_t notesStarted_ = 0;
    std::array<std::vector<Note>, 4> parts_;  // bass, pad, arpeggio, lead of this bar
    std::array<std::uint16_t, kDrums> drumSteps_{};
    std::array<std::array<float, 16>, kDrums> drumGains_{};
    std::array<SynthVoice, 1> bass_;
    std::array<SynthVoice, 7> pad_;
    std::array<SynthVoice, 3> arpeggio_;
    std::array<SynthVoice, 1> lead_;
    std::vector<Hit> hits_;
};

}  // namespace rf::sounds
