#pragma once
// The generator of the game's effects: one band-limited oscillator (or noise) whose pitch
// slides, shaped by an attack-sustain-decay envelope, with optional vibrato and an arpeggio
// step, through a steep low-pass whose cutoff can sweep and a high-pass that keeps rumble out.
// Effects are layered from several of these, and may be given a room's tail.
#include <cstdint>

#include "platform/audio/sound_clip.h"

namespace rf {

enum class SfxWave { Square, Saw, Sine, Triangle, Noise };

struct SfxParams {
    SfxWave wave = SfxWave::Square;
    float frequency = 440;    // Hz at the start (noise: unused)
    float slide = 0;          // octaves per second the pitch moves (negative: down)
    float minFrequency = 20;  // a slide down stops here
    float duty = 0.5f;        // of the square wave
    float attack = 0.005f;    // seconds
    float sustain = 0.05f;    // seconds at full level
    float punch = 0;          // extra level at the start of the sustain, fading over it
    float decay = 0.1f;       // seconds of a curved fall to nothing
    float vibratoDepth = 0;   // in octaves
    float vibratoRate = 0;    // Hz
    float arpeggioTime = 0;   // seconds after the start the pitch jumps; 0: never
    float arpeggioRatio = 1;  // the jump's frequency ratio
    float lowPassHz = 9000;   // the low-pass cutoff at the start
    float lowPassSlide = 0;   // octaves per second the cutoff moves
    float resonance = 0.707f;
    float highPassHz = 40;
    float volume = 0.5f;
    std::uint32_t seed = 1;
};

float sfxDuration(const SfxParams& p);
SoundClip synthesize(const SfxParams& p);
// Adds `other` into `into` from `atSecond` on, growing it as needed.
void mixInto(SoundClip& into, const SoundClip& other, float atSecond, float gain = 1);
// A small room after the sound: the clip grows by `seconds` of diffuse echoes, `wet` loud
// beside the dry sound, darker as they fade.
void addTail(SoundClip& clip, float seconds, float wet);

}  // namespace rf
