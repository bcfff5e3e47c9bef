#include "sounds/music_score.h"

#include <cmath>

namespace rf::sounds {

namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};

// Each form: an intro without drums, a verse (A), a chorus (B), the verse again with a new
// voicing, a bridge in other chords and a lighter beat, the chorus higher, and a turnaround.
// The form's return skips the intro, so the first passage to come back is the verse, some
// forty bars on.
Score sandstone() {
    Score s;
    s.bpm = 112;
    s.key = 60;  // C major: a bright morning at the foot of the wall
    s.scale = kMajor;
    s.swing = 0;
    s.bass = {OscWave::Saw, 0, 0.005f, 0.25f, 0.5f, 0.08f, 380, 2.0f, 0.12f, 1.2f, 0.55f, 0};
    s.pad = {OscWave::Saw, 11, 0.35f, 1.2f, 0.7f, 0.6f, 1500, 0, 1, 0.7f, 0.11f, 0};
    s.arpeggio = {OscWave::Triangle, 0, 0.003f, 0.22f, 0, 0.1f, 3500, 0, 1, 0.7f, 0.22f, 0};
    s.lead = {OscWave::Square, 0,      0.01f, 0.3f, 0.6f, 0.15f, 2600, 1.0f, 0.2f, 0.9f,
              0.15f,           0.004f, 0.32f};
    s.sections = {
        {4, {0, 3, 0, 4}, Drums::None, true, true, true, false, 0, 1, 11},
        {8, {0, 4, 5, 3}, Drums::Light, true, false, true, true, 0, 1, 12},
        {8, {3, 0, 4, 5}, Drums::Full, true, true, false, true, 1, 1, 13},
        {8, {0, 4, 5, 3}, Drums::Full, true, true, true, true, 2, 0, 14},
        {8, {1, 4, 2, 5}, Drums::HalfTime, true, true, true, false, 1, 1, 15},
        {8, {3, 0, 4, 5}, Drums::Full, true, true, true, true, 0, 2, 16},
        {4, {3, 4, 0, 0}, Drums::Light, true, true, false, true, 2, 1, 17},
    };
    s.loopFrom = 1;
    return s;
}

Score moss() {
    Score s;
    s.bpm = 98;
    s.key = 62;  // D dorian, swung: a walk in the damp green rock
    s.scale = kDorian;
    s.swing = 0.16f;
    s.bass = {OscWave::Square, 0, 0.005f, 0.3f, 0.45f, 0.1f, 320, 1.5f, 0.15f, 1.0f, 0.5f, 0, 0.4f};
    s.pad = {OscWave::Square, 7, 0.5f, 1.5f, 0.75f, 0.8f, 1100, 0, 1, 0.7f, 0.07f, 0, 0.3f};
    s.arpeggio = {OscWave::Saw, 0, 0.002f, 0.16f, 0, 0.08f, 1800, 1.5f, 0.06f, 1.4f, 0.11f, 0};
    s.lead = {OscWave::Triangle, 0, 0.04f, 0.4f, 0.7f, 0.2f, 4000, 0, 1, 0.7f, 0.3f, 0.008f};
    s.sections = {
        {4, {0, 0, 3, 3}, Drums::None, true, true, false, false, 0, 1, 21},
        {8, {0, 3, 0, 6}, Drums::Light, true, true, false, true, 0, 1, 22},
        {8, {6, 3, 4, 0}, Drums::Full, true, false, true, true, 1, 1, 23},
        {8, {0, 3, 0, 6}, Drums::Full, true, true, true, true, 2, 2, 24},
        {8, {2, 5, 3, 4}, Drums::HalfTime, true, true, false, true, 1, 0, 25},
        {8, {6, 3, 4, 0}, Drums::Full, true, true, true, true, 0, 2, 26},
        {4, {3, 4, 0, 0}, Drums::Light, true, true, true, false, 2, 1, 27},
    };
    s.loopFrom = 1;
    return s;
}

Score basalt() {
    Score s;
    s.bpm = 126;
    s.key = 57;  // A minor, driving: the dark hard rock high up
    s.scale = kMinor;
    s.swing = 0;
    s.bass = {OscWave::Saw, 6, 0.003f, 0.18f, 0.4f, 0.06f, 300, 2.5f, 0.09f, 1.6f, 0.5f, 0};
    s.pad = {OscWave::Saw, 14, 0.2f, 1.0f, 0.65f, 0.4f, 1200, 0.6f, 0.8f, 1.1f, 0.06f, 0};
    s.arpeggio = {OscWave::Square, 0,    0.002f, 0.12f, 0,    0.06f, 2200, 1.2f,
                  0.05f,           1.2f, 0.1f,   0,     0.25f};
    s.lead = {OscWave::Saw, 8, 0.01f, 0.25f, 0.65f, 0.12f, 2200, 1.2f, 0.15f, 1.3f, 0.12f, 0.005f};
    s.sections = {
        {4, {0, 5, 0, 6}, Drums::Light, true, false, true, false, 0, 1, 31},
        {8, {0, 5, 2, 6}, Drums::Full, true, false, true, true, 0, 1, 32},
        {8, {3, 0, 6, 4}, Drums::Full, true, true, true, true, 1, 1, 33},
        {8, {0, 5, 2, 6}, Drums::Full, true, true, false, true, 2, 2, 34},
        {8, {5, 6, 3, 4}, Drums::HalfTime, true, true, true, false, 1, 1, 35},
        {8, {3, 0, 6, 4}, Drums::Full, true, true, true, true, 0, 2, 36},
        {4, {5, 6, 0, 0}, Drums::Full, true, true, false, true, 2, 1, 37},
    };
    s.loopFrom = 1;
    return s;
}

Score crystal() {
    Score s;
    s.bpm = 88;
    s.key = 64;  // E lydian, slow and ringing: the glowing crystal at the top
    s.scale = kLydian;
    s.swing = 0.08f;
    s.bass = {OscWave::Triangle, 0, 0.01f, 0.5f, 0.6f, 0.2f, 600, 0, 1, 0.7f, 0.7f, 0};
    s.pad = {OscWave::Triangle, 9, 0.8f, 2.0f, 0.8f, 1.2f, 2200, 0, 1, 0.7f, 0.13f, 0.003f};
    s.arpeggio = {OscWave::Sine, 0, 0.002f, 0.5f, 0, 0.3f, 6000, 0, 1, 0.7f, 0.2f, 0};
    s.lead = {OscWave::Sine, 0, 0.005f, 0.6f, 0.35f, 0.4f, 6000, 0, 1, 0.7f, 0.3f, 0.006f};
    s.sections = {
        {4, {0, 1, 0, 1}, Drums::None, true, true, true, false, 0, 1, 41},
        {8, {0, 1, 5, 4}, Drums::HalfTime, true, true, true, true, 0, 1, 42},
        {8, {3, 4, 2, 5}, Drums::Light, true, true, false, true, 1, 1, 43},
        {8, {0, 1, 5, 4}, Drums::Light, true, true, true, true, 2, 2, 44},
        {8, {5, 3, 1, 4}, Drums::None, true, true, true, false, 1, 1, 45},
        {8, {3, 4, 2, 5}, Drums::Full, true, true, true, true, 0, 2, 46},
        {4, {1, 1, 0, 0}, Drums::HalfTime, true, true, true, false, 2, 1, 47},
    };
    s.loopFrom = 1;
    return s;
}

}  // namespace

const Score& sceneScore(int scene) {
    static const std::array<Score, kMusicScenes> scores = {sandstone(), moss(), basalt(),
                                                           crystal()};
    const int i = ((scene - 1) % kMusicScenes + kMusicScenes) % kMusicScenes;
    return scores[std::size_t(i)];
}

float barSeconds(const Score& s) {
    return 4.0f * 60.0f / s.bpm;
}

int degreeNote(const Score& s, int degree, int octave) {
    const int wrapped = ((degree % 7) + 7) % 7;
    const int octaves = (degree - wrapped) / 7 + octave;
    return s.key + s.scale[std::size_t(wrapped)] + 12 * octaves;
}

}  // namespace rf::sounds
