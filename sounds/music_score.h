#pragma once
// The score of each level scene's track: its key, tempo and sound, and its form as sections of
// bars with one chord a bar. The notes themselves (the drum hits, the bass line, the pad's
// voicing, the arpeggio and the melody) are written out by the player from the section and the
// bar, so no two bars of a pass through the form are alike.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/band_limited.h"

namespace rf::sounds {

// How busy the drums are in a section.
enum class Drums { None, Light, Full, HalfTime };

struct Section {
    int bars;
    std::vector<int> chords;  // scale degrees from 0, one a bar, repeated through the section
    Drums drums;
    bool bass;
    bool pad;
    bool arpeggio;
    bool lead;
    int voicing;     // how far the pad's chords are turned up (inversions)
    int leadOctave;  // octaves above the key's middle octave
    std::uint32_t seed;
};

struct Instrument {
    OscWave wave;
    float detuneCents;  // 0: one oscillator; else two, this far apart
    float attack, decay, sustain, release;
    float cutoffHz;
    float cutoffSweep;  // octaves over the cutoff at the note's start, falling with `sweepDecay`
    float sweepDecay;
    float q;
    float gain;
    float vibrato;  // octaves
    float pulseWidth = 0.5f;
};

struct Score {
    float bpm;
    int key;  // MIDI note of the key's tonic
    std::array<int, 7> scale;
    float swing;  // share of a sixteenth the off-beats come late
    Instrument bass, pad, arpeggio, lead;
    std::vector<Section> sections;
    int loopFrom;  // after the last section the form starts again here
};

constexpr int kMusicScenes = 4;

// Scene 1 to kMusicScenes; others wrap round.
const Score& sceneScore(int scene);
float barSeconds(const Score& s);
// MIDI note of a scale degree (any integer; 7 is the tonic an octave up) above `octave`.
int degreeNote(const Score& s, int degree, int octave = 0);

}  // namespace rf::sounds
