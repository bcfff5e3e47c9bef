#include "sounds/sound_designs.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sfx_synth.h"

namespace rf::sounds {

namespace {

// Every sound is scaled to its own peak: the mix's balance is set here, not by how loud the
// layers happened to sum.
SoundClip scaledTo(SoundClip clip, float peak) {
    float highest = 0;
    for (float v : clip.samples) highest = std::max(highest, std::abs(v));
    if (highest > 0)
        for (float& v : clip.samples) v *= peak / highest;
    return clip;
}

// Driven into a soft clip: dense and loud for its peak, as a blast should be.
SoundClip saturated(SoundClip clip, float drive) {
    float highest = 0;
    for (float v : clip.samples) highest = std::max(highest, std::abs(v));
    if (highest <= 0) return clip;
    for (float& v : clip.samples) v = std::tanh(drive * v / highest);
    return clip;
}

// Each layer comes with its start time. The clip begins empty, so this relies on mixInto to
// lengthen it as layers are added.
SoundClip layered(std::initializer_list<std::pair<SfxParams, float>> layers) {
    SoundClip clip;
    for (const auto& [params, at] : layers) mixInto(clip, synthesize(params), at);
    return clip;
}

SoundClip withTail(SoundClip clip, float seconds, float wet) {
    addTail(clip, seconds, wet);
    return clip;
}

SfxParams noise(float lowPassHz, float highPassHz, float sustain, float decay, float volume,
                std::uint32_t seed) {
    SfxParams p;
    p.wave = SfxWave::Noise;
    p.lowPassHz = lowPassHz;
    p.highPassHz = highPassHz;
    p.attack = 0.001f;
    p.sustain = sustain;
    p.decay = decay;
    p.volume = volume;
    p.seed = seed;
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

// A bell-like ping: a sine with a quieter partial a twelfth up, both ringing out.
SoundClip chime(float frequency, float decay, float volume) {
    SfxParams fundamental = tone(SfxWave::Sine, frequency, 0.005f, decay, volume);
    SfxParams partial = tone(SfxWave::Sine, frequency * 3.0f, 0.0f, decay * 0.4f, volume * 0.3f);
    return layered({{fundamental, 0}, {partial, 0}});
}

// C5, E5, G5, C6: the upgrade's and the level's fanfares climb the same chord.
constexpr int kFanfareLength = 4;
constexpr float kFanfareNotes[kFanfareLength] = {523.3f, 659.3f, 784.0f, 1046.5f};

SoundClip blockBreak() {
    SfxParams crumble = noise(3500, 150, 0.03f, 0.35f, 0.7f, 11);
    crumble.lowPassSlide = -3.0f;
    crumble.punch = 0.6f;
    SfxParams body = tone(SfxWave::Triangle, 120, 0.02f, 0.25f, 0.6f);
    body.slide = -1.5f;
    body.lowPassHz = 900;
    SfxParams grit = noise(7000, 2000, 0.0f, 0.12f, 0.25f, 12);
    return scaledTo(withTail(layered({{crumble, 0}, {body, 0}, {grit, 0.03f}}), 0.35f, 0.25f),
                    0.55f);
}

SoundClip blast() {
    // The thump: a sine dropping from 90 Hz into the sub, with a hard attack.
    SfxParams thump = tone(SfxWave::Sine, 90, 0.06f, 0.9f, 1.0f);
    thump.attack = 0.001f;
    thump.slide = -1.6f;
    thump.minFrequency = 32;
    thump.punch = 0.8f;
    // The burst: wide noise whose low-pass sweeps down from bright to a rumble.
    SfxParams burst = noise(7000, 40, 0.08f, 1.2f, 0.9f, 23);
    burst.lowPassSlide = -3.5f;
    burst.punch = 1.0f;
    // The rumble that carries the tail.
    SfxParams rumble = noise(260, 25, 0.3f, 1.1f, 0.7f, 24);
    rumble.attack = 0.04f;
    // Debris: short crackles after the bang.
    SfxParams debris = noise(5000, 1500, 0.0f, 0.08f, 0.3f, 29);
    SfxParams debris2 = noise(4000, 1200, 0.0f, 0.06f, 0.25f, 30);
    SoundClip clip = layered({{thump, 0},
                              {burst, 0},
                              {rumble, 0.02f},
                              {debris, 0.12f},
                              {debris2, 0.27f},
                              {debris, 0.41f}});
    return scaledTo(withTail(saturated(std::move(clip), 4.0f), 0.45f, 0.3f), 0.97f);
}

SoundClip gemFreed() {
    SfxParams ping = tone(SfxWave::Triangle, 880, 0.03f, 0.2f, 0.4f);
    ping.slide = 1.5f;
    ping.arpeggioTime = 0.06f;
    ping.arpeggioRatio = 1.5f;
    ping.lowPassHz = 5000;
    SoundClip clip = chime(1760, 0.25f, 0.15f);
    mixInto(clip, synthesize(ping), 0);
    return scaledTo(withTail(std::move(clip), 0.3f, 0.3f), 0.42f);
}

SoundClip gemOnTray() {
    SfxParams clack = noise(6000, 1500, 0.0f, 0.02f, 0.35f, 5);
    SoundClip clip = chime(1320, 0.16f, 0.5f);
    mixInto(clip, synthesize(clack), 0);
    return scaledTo(std::move(clip), 0.4f);
}

SoundClip trayFull() {
    SfxParams p = tone(SfxWave::Square, 392, 0.1f, 0.16f, 0.3f);
    p.arpeggioTime = 0.12f;
    p.arpeggioRatio = 0.75f;
    p.lowPassHz = 1600;
    p.duty = 0.4f;
    SfxParams under = tone(SfxWave::Triangle, 196, 0.1f, 0.2f, 0.3f);
    under.arpeggioTime = 0.12f;
    under.arpeggioRatio = 0.75f;
    return scaledTo(withTail(layered({{p, 0}, {under, 0}}), 0.3f, 0.25f), 0.45f);
}

SoundClip gemSold() {
    SoundClip clip = chime(1046.5f, 0.18f, 0.4f);
    mixInto(clip, chime(1396.9f, 0.3f, 0.4f), 0.06f);
    return scaledTo(withTail(std::move(clip), 0.3f, 0.25f), 0.42f);
}

SoundClip coinArrived() {
    SoundClip clip = chime(1568, 0.12f, 0.4f);
    mixInto(clip, chime(2093, 0.14f, 0.25f), 0.03f);
    return scaledTo(std::move(clip), 0.35f);
}

SoundClip fanfare(float noteSeconds, float lastSeconds, float spacing, bool withUnder) {
    SoundClip clip;
    for (int i = 0; i < kFanfareLength; ++i) {
        const bool last = i == kFanfareLength - 1;
        SfxParams lead = tone(SfxWave::Square, kFanfareNotes[i], last ? lastSeconds * 0.4f : 0.06f,
                              last ? lastSeconds : noteSeconds, 0.3f);
        lead.duty = 0.35f;
        lead.lowPassHz = 2800;
        lead.lowPassSlide = -0.8f;
        if (last) {
            lead.vibratoDepth = 0.008f;
            lead.vibratoRate = 6;
        }
        mixInto(clip, synthesize(lead), spacing * float(i));
        mixInto(clip, chime(kFanfareNotes[i] * 2, noteSeconds * 2, 0.15f), spacing * float(i));
        if (withUnder) {
            SfxParams under =
                tone(SfxWave::Triangle, kFanfareNotes[i] / 2, last ? lastSeconds * 0.4f : 0.06f,
                     last ? lastSeconds : 0.1f, 0.35f);
            mixInto(clip, synthesize(under), spacing * float(i));
        }
    }
    return withTail(std::move(clip), 0.5f, 0.3f);
}

SoundClip upgradeBought() {
    return scaledTo(fanfare(0.1f, 0.4f, 0.07f, false), 0.6f);
}

SoundClip buttonPress() {
    SfxParams p = tone(SfxWave::Triangle, 1200, 0.004f, 0.04f, 0.4f);
    p.slide = -2.0f;
    SfxParams tick = noise(5000, 1500, 0.0f, 0.01f, 0.2f, 3);
    return scaledTo(layered({{p, 0}, {tick, 0}}), 0.35f);
}

SoundClip purchaseRefused() {
    SfxParams p = tone(SfxWave::Saw, 150, 0.08f, 0.08f, 0.4f);
    p.lowPassHz = 900;
    p.slide = -0.5f;
    SoundClip clip;
    mixInto(clip, synthesize(p), 0);
    mixInto(clip, synthesize(p), 0.16f);
    return scaledTo(std::move(clip), 0.45f);
}

SoundClip levelPassed() {
    return scaledTo(fanfare(0.12f, 0.7f, 0.13f, true), 0.55f);
}

SoundClip jump() {
    SfxParams p = tone(SfxWave::Triangle, 260, 0.02f, 0.2f, 0.35f);
    p.slide = 2.5f;
    SfxParams whoosh = noise(2500, 500, 0.02f, 0.15f, 0.15f, 9);
    whoosh.lowPassSlide = 2.0f;
    return scaledTo(layered({{p, 0}, {whoosh, 0}}), 0.35f);
}

SoundClip landing() {
    SfxParams thump = noise(500, 40, 0.02f, 0.2f, 0.8f, 31);
    thump.punch = 1.0f;
    SfxParams low = tone(SfxWave::Sine, 90, 0.02f, 0.18f, 0.6f);
    low.slide = -2.0f;
    return scaledTo(layered({{thump, 0}, {low, 0}}), 0.45f);
}

SoundClip footstep() {
    SfxParams p = noise(1400, 120, 0.005f, 0.07f, 0.35f, 41);
    p.lowPassSlide = -2.0f;
    return scaledTo(synthesize(p), 0.2f);
}

}  // namespace

const std::vector<SoundDesign>& soundDesigns() {
    using G = SoundGroup;
    static const std::vector<SoundDesign> designs = {
        {GameSound::BlockBreak, "block_break", 3, G::Effects, blockBreak},
        {GameSound::Blast, "blast", 1, G::Heavy, blast},
        {GameSound::GemFreed, "gem_freed", 3, G::Pickups, gemFreed},
        {GameSound::GemOnTray, "gem_on_tray", 4, G::Pickups, gemOnTray},
        {GameSound::TrayFull, "tray_full", 1, G::Effects, trayFull},
        {GameSound::GemSold, "gem_sold", 4, G::Pickups, gemSold},
        {GameSound::CoinArrived, "coin_arrived", 4, G::Pickups, coinArrived},
        {GameSound::UpgradeBought, "upgrade_bought", 1, G::Effects, upgradeBought},
        {GameSound::ButtonPress, "button_press", 2, G::Effects, buttonPress},
        {GameSound::PurchaseRefused, "purchase_refused", 1, G::Effects, purchaseRefused},
        {GameSound::LevelPassed, "level_passed", 1, G::Effects, levelPassed},
        {GameSound::Jump, "jump", 1, G::Effects, jump},
        {GameSound::Landing, "landing", 1, G::Effects, landing},
        {GameSound::Footstep, "footstep", 2, G::Effects, footstep},
    };
    return designs;
}

SoundClip makeToolHit(int hardness) {
    // Soft rock: a dull, low thud. Hard rock: a bright click over a ringing tone.
    const float h = float(hardness - 1) / float(kHardnessLevels - 1);
    SfxParams thud = noise(700 * std::exp2(3.5f * h), 60 * std::exp2(3.5f * h), 0.01f,
                           0.12f - 0.04f * h, 0.5f, 100 + std::uint32_t(hardness));
    thud.punch = 1.0f;
    thud.lowPassSlide = -2.0f;
    SfxParams ring = tone(SfxWave::Square, 160 * std::pow(1.45f, float(hardness - 1)), 0.01f,
                          0.06f + 0.16f * h, 0.12f + 0.1f * h);
    ring.lowPassHz = 1200 + 4000 * h;
    ring.slide = -0.5f;
    SoundClip clip = layered({{thud, 0}, {ring, 0}});
    if (h > 0.3f) addTail(clip, 0.2f, 0.2f * h);
    return scaledTo(std::move(clip), 0.45f + 0.1f * h);
}

}  // namespace rf::sounds
