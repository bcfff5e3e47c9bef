#pragma once
// A small generator of game sounds in the manner of sfxr: one oscillator (or noise) whose pitch
// slides, shaped by an attack-sustain-decay envelope, with optional vibrato, an arpeggio step
// and a one-pole low-pass. Noise comes from its own generator seeded by the parameters, so the
// same parameters give the same samples on every target.
#include <cstdint>

#include "platform/audio/sound_clip.h"

namespace rf {

enum class SfxWave { Square, Saw, Sine, Triangle, Noise };

struct SfxParams {
    SfxWave wave = SfxWave::Square;
    float frequency = 440;    // Hz at the start
    float slide = 0;          // octaves per second the pitch moves (negative: down)
    float minFrequency = 20;  // a slide down stops here
    float duty = 0.5f;        // of the square wave
    float attack = 0.005f;    // seconds
    float sustain = 0.05f;    // seconds at full level
    float punch = 0;          // extra level at the start of the sustain, fading over it
    float decay = 0.1f;       // seconds
    float vibratoDepth = 0;   // in octaves
    float vibratoRate = 0;    // Hz
    float arpeggioTime = 0;   // seconds after the start the pitch jumps; 0: never
    float arpeggioRatio = 1;  // the jump's frequency ratio
    float lowPass = 1;        // 0..1 of the one-pole low-pass coefficient; 1 lets everything by
    float noisePitch = 1;     // noise: how often a new random value is drawn, by frequency
    float volume = 0.5f;
    std::uint32_t seed = 1;
};

float sfxDuration(const SfxParams& p);
SoundClip synthesize(const SfxParams& p);
// Adds `other` into `into` from `atSecond` on, growing it as needed.
void mixInto(SoundClip& into, const SoundClip& other, float atSecond, float gain = 1);

}  // namespace rf
