/*
 * Builds each effect from a few synthesizer layers. The helpers noise and tone fill in the common
 * parameters, a design function adjusts the rest, and layered or mixInto sums the layers at their
 * start times. The designs reach the caller through a table whose entries limit the peak after
 * synthesis. Tool hits stay outside the table because they depend on hardness, and makeToolHit
 * applies its own limit.
 */
#include "sounds/sound_designs.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sfx_synth.h"

namespace rf::sounds {

namespace {

// Punchy layers can sum past full scale; a sound louder than its peak is scaled down whole.
SoundClip limited(SoundClip clip, float peak = 0.9f) {
    // Measured on the absolute value, so negative swings count too. A peak of 1.5 scales every
    // sample by 0.6; a quiet or silent clip is left as it is, which also keeps the division away
    // from zero.
    float highest = 0;
    for (float v : clip.samples) highest = std::max(highest, std::abs(v));
    if (highest > peak)
        for (float& v : clip.samples) v *= peak / highest;
    return clip;
}

// Makes a plain function out of a design and its limit, so that the table can name it directly.
// The design is synthesized anew on each call.
template <SoundClip (*Make)()>
SoundClip limitedDesign() {
    return limited(Make());
}

// Each layer comes with its start time. The clip begins empty, so this relies on mixInto to
// lengthen it as layers are added.
SoundClip layered(std::initializer_list<std::pair<SfxParams, float>> layers) {
    SoundClip clip;
    for (const auto& [params, at] : layers) mixInto(clip, synthesize(params), at);
    return clip;
}

// No attack: the noise starts at once, as a knock or a burst needs.
SfxParams noise(float frequency, float lowPass, float sustain, float decay, float volume) {
    SfxParams p;
    p.wave = SfxWave::Noise;
    p.frequency = frequency;
    p.lowPass = lowPass;
    p.attack = 0.0f;
    p.sustain = sustain;
    p.decay = decay;
    p.volume = volume;
    return p;
}

// The short attack keeps the wave from starting with an abrupt step. Fields not set here, such as
// lowPass and duty, keep the defaults of SfxParams unless the design changes them.
SfxParams tone(SfxWave wave, float frequency, float sustain, float decay, float volume) {
    SfxParams p;
    p.wave = wave;
    p.frequency = frequency;
    p.attack = 0.002f;
    p.sustain = sustain;
    p.decay = decay;
    p.volume = volume;
    return p;
}

// C5, E5, G5, C6: the upgrade's and the level's fanfares climb the same chord.
constexpr int kFanfareLength = 4;
constexpr float kFanfareNotes[kFanfareLength] = {523.3f, 659.3f, 784.0f, 1046.5f};

// Filtered noise for the rubble over a low triangle for the weight; both slide down in pitch.
SoundClip blockBreak() {
    SfxParams crumble = noise(2500, 0.35f, 0.04f, 0.3f, 0.7f);
    crumble.slide = -2.5f;
    crumble.punch = 0.6f;
    crumble.seed = 11;
    SfxParams body = tone(SfxWave::Triangle, 110, 0.02f, 0.22f, 0.5f);
    body.slide = -1.5f;
    return layered({{crumble, 0}, {body, 0}});
}

// Three layers: a long rumble, a falling low sine under it, and a brighter crackle that comes in
// slightly later so that it doesn't blur the first impact.
SoundClip blast() {
    SfxParams boom = noise(500, 0.12f, 0.12f, 1.1f, 1.0f);
    boom.slide = -1.2f;
    boom.punch = 1.0f;
    boom.seed = 23;
    SfxParams low = tone(SfxWave::Sine, 70, 0.1f, 0.7f, 0.8f);
    low.slide = -1.0f;
    SfxParams crackle = noise(6000, 0.5f, 0.02f, 0.25f, 0.35f);
    crackle.seed = 29;
    return layered({{boom, 0}, {low, 0}, {crackle, 0.05f}});
}

// The upward slide and the jump by 1.5, a fifth, make the chirp rise.
SoundClip gemFreed() {
    SfxParams p = tone(SfxWave::Square, 900, 0.04f, 0.16f, 0.22f);
    p.duty = 0.25f;
    p.slide = 2.5f;
    p.arpeggioTime = 0.06f;
    p.arpeggioRatio = 1.5f;
    p.lowPass = 0.5f;
    return synthesize(p);
}

SoundClip gemOnTray() {
    SfxParams p = tone(SfxWave::Sine, 1320, 0.01f, 0.14f, 0.4f);
    p.slide = 0.8f;
    p.punch = 0.8f;
    SfxParams clack = noise(9000, 0.6f, 0.0f, 0.025f, 0.2f);
    clack.seed = 5;
    return layered({{clack, 0}, {p, 0}});
}

// The ratio below 1 drops the second note by a fourth, from 392 to 294 Hz, so it sounds like a
// refusal.
SoundClip trayFull() {
    SfxParams p = tone(SfxWave::Square, 392, 0.1f, 0.12f, 0.3f);
    p.arpeggioTime = 0.11f;
    p.arpeggioRatio = 0.75f;
    p.lowPass = 0.3f;
    return synthesize(p);
}

// The jump goes up about a fourth here, from 1046 to roughly 1396 Hz.
SoundClip gemSold() {
    SfxParams p = tone(SfxWave::Square, 1046, 0.04f, 0.18f, 0.22f);
    p.arpeggioTime = 0.05f;
    p.arpeggioRatio = 1.335f;
    p.lowPass = 0.45f;
    return synthesize(p);
}

SoundClip coinArrived() {
    SfxParams p = tone(SfxWave::Triangle, 1568, 0.02f, 0.1f, 0.3f);
    p.punch = 0.5f;
    return synthesize(p);
}

SoundClip upgradeBought() {
    SoundClip clip;
    for (int i = 0; i < kFanfareLength; ++i) {
        // Notes start 0.07 apart but last about 0.12, so they overlap; the last one rings longer.
        SfxParams p = tone(SfxWave::Square, kFanfareNotes[i], 0.04f,
                           i == kFanfareLength - 1 ? 0.35f : 0.08f, 0.22f);
        p.duty = 0.35f;
        p.lowPass = 0.4f;
        mixInto(clip, synthesize(p), 0.07f * float(i));
    }
    return clip;
}

SoundClip buttonPress() {
    SfxParams p = tone(SfxWave::Square, 1400, 0.005f, 0.035f, 0.25f);
    p.lowPass = 0.5f;
    p.slide = -2.0f;
    return synthesize(p);
}

// The same buzz twice. Each lasts about 0.14 and the second starts at 0.16, which leaves a short
// gap between them.
SoundClip purchaseRefused() {
    SfxParams p = tone(SfxWave::Saw, 150, 0.08f, 0.06f, 0.4f);
    p.lowPass = 0.25f;
    p.slide = -0.5f;
    SoundClip clip;
    mixInto(clip, synthesize(p), 0);
    mixInto(clip, synthesize(p), 0.16f);
    return clip;
}

// A square lead with a triangle an octave below it. The first three notes are short; the fourth,
// at 0.39, is held, and only its lead has vibrato.
SoundClip levelPassed() {
    SoundClip clip;
    for (int i = 0; i < kFanfareLength; ++i) {
        const bool last = i == kFanfareLength - 1;
        SfxParams lead = tone(SfxWave::Square, kFanfareNotes[i], last ? 0.3f : 0.08f,
                              last ? 0.6f : 0.06f, 0.22f);
        lead.duty = 0.3f;
        lead.lowPass = 0.45f;
        if (last) {
            lead.vibratoDepth = 0.01f;
            lead.vibratoRate = 6;
        }
        mixInto(clip, synthesize(lead), 0.13f * float(i));
        SfxParams under = tone(SfxWave::Triangle, kFanfareNotes[i] / 2, last ? 0.3f : 0.08f,
                               last ? 0.6f : 0.06f, 0.3f);
        mixInto(clip, synthesize(under), 0.13f * float(i));
    }
    return clip;
}

SoundClip jump() {
    SfxParams p = tone(SfxWave::Square, 260, 0.02f, 0.22f, 0.25f);
    p.duty = 0.3f;
    p.slide = 2.5f;
    p.lowPass = 0.5f;
    return synthesize(p);
}

SoundClip landing() {
    SfxParams thump = noise(400, 0.1f, 0.02f, 0.2f, 0.8f);
    thump.punch = 1.0f;
    thump.seed = 31;
    SfxParams low = tone(SfxWave::Sine, 90, 0.02f, 0.18f, 0.6f);
    low.slide = -2.0f;
    return layered({{thump, 0}, {low, 0}});
}

SoundClip footstep() {
    SfxParams p = noise(1500, 0.18f, 0.005f, 0.06f, 0.35f);
    p.seed = 41;
    return synthesize(p);
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<SoundDesign>& soundDesigns() {
    static const std::vector<SoundDesign> designs = {
        {GameSound::BlockBreak, "block_break", 3, limitedDesign<blockBreak>},
        {GameSound::Blast, "blast", 1, limitedDesign<blast>},
        {GameSound::GemFreed, "gem_freed", 3, limitedDesign<gemFreed>},
        {GameSound::GemOnTray, "gem_on_tray", 4, limitedDesign<gemOnTray>},
        {GameSound::TrayFull, "tray_full", 1, limitedDesign<trayFull>},
        {GameSound::GemSold, "gem_sold", 4, limitedDesign<gemSold>},
        {GameSound::CoinArrived, "coin_arrived", 4, limitedDesign<coinArrived>},
        {GameSound::UpgradeBought, "upgrade_bought", 1, limitedDesign<upgradeBought>},
        {GameSound::ButtonPress, "button_press", 2, limitedDesign<buttonPress>},
        {GameSound::PurchaseRefused, "purchase_refused", 1, limitedDesign<purchaseRefused>},
        {GameSound::LevelPassed, "level_passed", 1, limitedDesign<levelPassed>},
        {GameSound::Jump, "jump", 1, limitedDesign<jump>},
        {GameSound::Landing, "landing", 1, limitedDesign<landing>},
        {GameSound::Footstep, "footstep", 2, limitedDesign<footstep>},
    };
    return designs;
}

// Hardness maps to h from 0 to 1: 1 gives 0, 4 gives 0.5 and 7 gives 1. The value is not clamped
// here, so callers must keep to that range. As h grows, the thud gets brighter and shorter while
// the ring gets louder and longer.
SoundClip makeToolHit(int hardness) {
    // Soft rock: a dull, low thud. Hard rock: a bright click over a ringing tone.
    const float h = float(hardness - 1) / float(kHardnessLevels - 1);
    SfxParams thud = noise(900 + 3000 * h, 0.12f + 0.4f * h, 0.01f, 0.12f - 0.04f * h, 0.45f);
    thud.punch = 1.0f;
    thud.seed = 100 + std::uint32_t(hardness);
    // The ring rises by a factor of 1.45 per level, from 160 Hz at hardness 1 to about 1487 Hz at
    // 7. It is a triangle up to hardness 3 and a square from 4 on.
    SfxParams ring = tone(h < 0.5f ? SfxWave::Triangle : SfxWave::Square,
                          160 * std::pow(1.45f, float(hardness - 1)), 0.01f, 0.06f + 0.16f * h,
                          0.15f + 0.2f * h);
    ring.lowPass = 0.2f + 0.4f * h;
    ring.slide = -0.5f;
    return limited(layered({{thud, 0}, {ring, 0}}), 0.8f);
}

}  // namespace rf::sounds
