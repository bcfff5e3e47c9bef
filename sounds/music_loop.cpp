/*
 * Renders the background music into one buffer of fixed length. Each bar takes its chord from the
 * tables, then adds bass, arpeggio and hi-hat notes, each synthesized by itself and summed into
 * the loop at its start time. The buffer gets its full length before the first note, since
 * addWrapped takes positions modulo that length.
 */
#include "sounds/music_loop.h"

#include <cmath>

#include "platform/audio/sfx_synth.h"

namespace rf::sounds {

namespace {

constexpr float kBeat = 0.6f;  // 100 beats a minute
constexpr int kBars = 8;
// 8 bars of 4 beats at 0.6 s each: 19.2 s.
constexpr float kLoopSeconds = kBars * 4 * kBeat;

// Equal temperament, twelve semitones to a doubling: -9 gives 440 * 2^(-0.75), about 261.6 Hz.
float noteHz(int semitonesFromA4) {
    return 440.0f * std::exp2(float(semitonesFromA4) / 12.0f);
}

// A note that runs past the loop's end continues at its start, so the loop has no seam.
void addWrapped(SoundClip& loop, const SoundClip& note, float at) {
    const std::size_t length = loop.samples.size();
    const auto start = std::size_t(at * float(kAudioSampleRate));
    for (std::size_t i = 0; i < note.samples.size(); ++i)
        loop.samples[(start + i) % length] += note.samples[i];
}

}  // namespace

SoundClip makeMusicLoop() {
    SoundClip loop;
    loop.samples.assign(std::size_t(kLoopSeconds * float(kAudioSampleRate)), 0.0f);
    // Chord roots in semitones from A4 (C, A, F, G), and the chord's third and fifth.
    const int roots[4] = {-9, -12, -16, -14};
    // 4 semitones make a major chord, 3 a minor one; entries pair with roots by index.
    const int thirds[4] = {4, 3, 4, 4};
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = roots[bar % 4];
        const float barStart = float(bar) * 4 * kBeat;
        // Bass on the first and third beats, two octaves under the chord root: about 65.4 Hz for
        // the first chord.
        for (int beat = 0; beat < 4; beat += 2) {
            SfxParams bass;
            bass.wave = SfxWave::Triangle;
            bass.frequency = noteHz(root - 24);
            bass.attack = 0.01f;
            bass.sustain = 0.3f;
            bass.decay = 0.6f;
            bass.volume = 0.5f;
            addWrapped(loop, synthesize(bass), barStart + float(beat) * kBeat);
        }
        const int arpeggio[8] = {0, thirds[bar % 4], 7, 12, 7, thirds[bar % 4], 0, 7};
        // Eight steps of half a beat, 0.3 s each; the even ones fall on the beat and are louder.
        for (int step = 0; step < 8; ++step) {
            SfxParams pluck;
            pluck.wave = SfxWave::Sine;
            pluck.frequency = noteHz(root + arpeggio[step]);
            pluck.attack = 0.005f;
            pluck.sustain = 0.02f;
            pluck.decay = 0.45f;
            pluck.volume = step % 2 == 0 ? 0.3f : 0.2f;
            addWrapped(loop, synthesize(pluck), barStart + float(step) * kBeat / 2);
        }
        // Odd steps only, so the hat sounds between the beats.
        for (int step = 1; step < 8; step += 2) {
            SfxParams hat;
            hat.wave = SfxWave::Noise;
            hat.frequency = 20000;
            hat.lowPass = 0.7f;
            hat.attack = 0;
            hat.sustain = 0;
            hat.decay = 0.04f;
            hat.volume = 0.06f;
            // Gives each hat in the loop its own seed, from 2 in the first bar to 64 in the last.
            hat.seed = std::uint32_t(bar * 8 + step + 1);
            addWrapped(loop, synthesize(hat), barStart + float(step) * kBeat / 2);
        }
    }
    return loop;
}

}  // namespace rf::sounds
