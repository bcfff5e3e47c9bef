#include "sounds/music_player.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sfx_synth.h"

namespace rf::sounds {

namespace {

constexpr int kRetuneSamples = 32;
constexpr float kVibratoHz = 5.5f;
constexpr float kSampleSeconds = 1.0f / float(kAudioSampleRate);
// The sum of the parts sits near -18 dBFS RMS, its peaks under -2 dBFS, before the mixer's
// music volume.
constexpr float kTrackGain = 0.4f;

enum Part { BassPart, PadPart, ArpeggioPart, LeadPart };

// 16-step patterns, bit i the i-th sixteenth.
constexpr std::uint16_t steps(std::initializer_list<int> at) {
    std::uint16_t mask = 0;
    for (int s : at) mask = std::uint16_t(mask | (1u << s));
    return mask;
}

struct Rhythm {
    std::vector<std::pair<int, int>> notes;  // step, length
};

const std::vector<Rhythm>& melodyRhythms() {
    static const std::vector<Rhythm> r = {
        {{{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}}},
        {{{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}}},
        {{{2, 2}, {4, 4}, {10, 2}, {12, 4}}},
        {{{0, 8}, {8, 2}, {10, 2}, {12, 4}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}}},
        {{{0, 6}, {6, 2}, {8, 2}, {10, 6}}},
        {{{0, 4}, {4, 4}}},
        {{{4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 4}}},
    };
    return r;
}

struct BassStep {
    int step;
    int length;
    int kind;  // 0 root, 1 fifth, 2 octave, 3 a step below the next chord's root
};

const std::vector<std::vector<BassStep>>& bassPatterns() {
    static const std::vector<std::vector<BassStep>> p = {
        {{0, 6, 0}, {8, 6, 0}},
        {{0, 3, 0}, {4, 2, 0}, {6, 2, 2}, {8, 3, 0}, {12, 2, 1}, {14, 2, 3}},
        {{0, 2, 0}, {3, 2, 0}, {6, 2, 1}, {8, 2, 0}, {10, 2, 2}, {12, 2, 0}, {14, 2, 3}},
        {{0, 12, 0}, {12, 4, 1}},
    };
    return p;
}

bool isChordTone(int degree, int chord) {
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

float chance(NoiseSource& rng) {
    return float(rng.nextInt() % 1000) / 1000.0f;
}

int pick(NoiseSource& rng, int n) {
    return int(rng.nextInt() % std::uint32_t(n));
}

SoundClip drumSound(int drum) {
    SoundClip clip;
    switch (drum) {
        case 0: {  // kick: a falling sine with a soft click on top
            SfxParams body;
            body.wave = SfxWave::Sine;
            body.frequency = 130;
            body.slide = -5.0f;
            body.minFrequency = 45;
            body.attack = 0.001f;
            body.sustain = 0.02f;
            body.decay = 0.32f;
            body.volume = 0.6f;
            SfxParams click;
            click.wave = SfxWave::Noise;
            click.attack = 0;
            click.sustain = 0;
            click.decay = 0.012f;
            click.lowPassHz = 3000;
            click.volume = 0.25f;
            mixInto(clip, synthesize(body), 0);
            mixInto(clip, synthesize(click), 0);
            break;
        }
        case 1: {  // snare: a band of noise over a short tone
            SfxParams rattle;
            rattle.wave = SfxWave::Noise;
            rattle.attack = 0.001f;
            rattle.sustain = 0.01f;
            rattle.decay = 0.2f;
            rattle.lowPassHz = 6500;
            rattle.highPassHz = 1200;
            rattle.volume = 0.55f;
            rattle.seed = 7;
            SfxParams tone;
            tone.wave = SfxWave::Triangle;
            tone.frequency = 200;
            tone.slide = -1.0f;
            tone.attack = 0.001f;
            tone.sustain = 0.01f;
            tone.decay = 0.1f;
            tone.volume = 0.5f;
            mixInto(clip, synthesize(rattle), 0);
            mixInto(clip, synthesize(tone), 0);
            break;
        }
        default: {  // hats and the crash: high noise, closed short, open and crash ringing
            SfxParams hat;
            hat.wave = SfxWave::Noise;
            hat.attack = 0.001f;
            hat.sustain = 0;
            hat.decay = drum == 2 ? 0.045f : drum == 3 ? 0.25f : 1.4f;
            hat.lowPassHz = drum == 4 ? 9000 : 11000;
            hat.highPassHz = drum == 4 ? 3500 : 6500;
            hat.resonance = 0.9f;
            hat.volume = drum == 4 ? 0.35f : 0.4f;
            hat.seed = std::uint32_t(drum * 13);
            clip = synthesize(hat);
            break;
        }
    }
    return clip;
}

}  // namespace

void SynthVoice::start(const Instrument& instrument, int note, float velocity, int holdSamples) {
    const bool sounding = active();
    const float from = sounding ? amp_.level() : 0.0f;
    instrument_ = &instrument;
    hz_ = midiHz(float(note));
    detune_ = std::exp2(instrument.detuneCents / 1200.0f);
    gain_ = instrument.gain * velocity;
    hold_ = holdSamples;
    sweep_ = 1;
    sweepFall_ = std::exp(-float(kRetuneSamples) * kSampleSeconds / instrument.sweepDecay);
    // A voice taken over keeps its phase and filter, so the new note joins without a click.
    if (!sounding) {
        first_.reset();
        second_.reset(0.37f);
        filter_.reset();
    }
    amp_ = Envelope(instrument.attack, instrument.decay, instrument.sustain, instrument.release);
    amp_.noteOn(from);
    untilRetune_ = 0;
}

void SynthVoice::retune() {
    const Instrument& in = *instrument_;
    vibratoPhase_ += kVibratoHz * float(kRetuneSamples) * kSampleSeconds;
    if (vibratoPhase_ >= 1.0f) vibratoPhase_ -= 1.0f;
    hzNow_ = hz_ * (1.0f + 0.693f * in.vibrato * std::sin(6.2831853f * vibratoPhase_));
    filter_.set(in.cutoffHz * std::exp2(in.cutoffSweep * sweep_), in.q);
    sweep_ *= sweepFall_;
    untilRetune_ = kRetuneSamples;
}

void SynthVoice::render(float* out, std::size_t count) {
    if (!instrument_) return;
    const Instrument& in = *instrument_;
    const bool two = in.detuneCents != 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (untilRetune_-- == 0) retune();
        if (hold_ > 0 && --hold_ == 0) amp_.noteOff();
        const float level = amp_.next();
        if (amp_.done()) {
            instrument_ = nullptr;
            return;
        }
        float v = first_.next(in.wave, hzNow_, in.pulseWidth);
        if (two) v = 0.5f * (v + second_.next(in.wave, hzNow_ * detune_, in.pulseWidth));
        out[i] += filter_.lowPass(v) * level * gain_;
    }
}

MusicPlayer::MusicPlayer(const Score& score) : score_(score) {
    for (int d = 0; d < kDrums; ++d) drums_[std::size_t(d)] = drumSound(d);
    hits_.reserve(12);
    startBar();
    startStep();
}

int MusicPlayer::stepSamples(int step) const {
    const double base = 60.0 / double(score_.bpm) / 4.0 * kAudioSampleRate;
    return int(base * (step % 2 == 0 ? 1.0 + score_.swing : 1.0 - score_.swing));
}

int MusicPlayer::padInversion(const Section& section) const {
    return (section.voicing + bar_ / 2) % 3;
}

void MusicPlayer::writeDrums(const Section& section, NoiseSource& rng, bool lastBar) {
    drumSteps_.fill(0);
    for (auto& g : drumGains_) g.fill(1.0f);
    std::uint16_t& kick = drumSteps_[Kick];
    std::uint16_t& snare = drumSteps_[Snare];
    std::uint16_t& hat = drumSteps_[Hat];
    std::uint16_t& open = drumSteps_[OpenHat];
    switch (section.drums) {
        case Drums::None:
            return;
        case Drums::Light:
            kick = steps({0, 8});
            hat = steps({2, 6, 10, 14});
            if (chance(rng) < 0.5f) kick |= steps({10});
            if (chance(rng) < 0.4f) snare = steps({12});
            break;
        case Drums::Full:
            kick = steps({0, 8});
            snare = steps({4, 12});
            hat = steps({0, 2, 4, 6, 8, 10, 12, 14});
            for (int s : {3, 6, 7, 10, 11, 14})
                if (chance(rng) < 0.22f) kick |= std::uint16_t(1u << s);
            for (int s : {1, 5, 9, 13, 15})
                if (chance(rng) < 0.3f) hat |= std::uint16_t(1u << s);
            if (chance(rng) < 0.45f) {
                open = steps({14});
                hat &= std::uint16_t(~steps({14}));
            }
            for (int s : {7, 9, 15})
                if (chance(rng) < 0.2f) {
                    snare |= std::uint16_t(1u << s);
                    drumGains_[Snare][std::size_t(s)] = 0.35f;
                }
            break;
        case Drums::HalfTime:
            kick = steps({0});
            snare = steps({8});
            hat = steps({0, 4, 8, 12});
            if (chance(rng) < 0.5f) kick |= steps({10});
            if (chance(rng) < 0.5f) open = steps({6});
            break;
    }
    for (int s = 0; s < 16; ++s) drumGains_[Hat][std::size_t(s)] = s % 4 == 0 ? 0.8f : 0.5f;
    if (bar_ == 0 && section.drums == Drums::Full) drumSteps_[Crash] = steps({0});
    if (lastBar && section.drums != Drums::Light) {
        // A fill into the next section: snare hits rising to the downbeat.
        for (int s = 12; s < 16; ++s) {
            snare |= std::uint16_t(1u << s);
            drumGains_[Snare][std::size_t(s)] = 0.4f + 0.15f * float(s - 12);
        }
        hat &= std::uint16_t(~steps({12, 13, 14, 15}));
        open = 0;
    }
}

void MusicPlayer::writeBass(const Section& section, NoiseSource& rng, int chord, int nextChord) {
    if (!section.bass) return;
    const auto& patterns = bassPatterns();
    int pattern = 0;
    switch (section.drums) {
        case Drums::None:
        case Drums::HalfTime:
            pattern = chance(rng) < 0.5f ? 0 : 3;
            break;
        case Drums::Light:
            pattern = chance(rng) < 0.5f ? 0 : 1;
            break;
        case Drums::Full:
            pattern = chance(rng) < 0.5f ? 1 : 2;
            break;
    }
    for (const BassStep& b : patterns[std::size_t(pattern)]) {
        int degree = chord;
        int octave = -2;
        if (b.kind == 1) degree = chord + 4;
        if (b.kind == 2) octave = -1;
        if (b.kind == 3) degree = nextChord - 1;
        int note = degreeNote(score_, degree, octave);
        // Keep the line in the bass's own octave whatever the chord.
        while (note > score_.key - 12) note -= 12;
        while (note < score_.key - 29) note += 12;
        parts_[BassPart].push_back({b.step, b.length, note, b.step == 0 ? 1.0f : 0.8f});
    }
}

void MusicPlayer::writeMelody(const Section& section, NoiseSource& rng, int chord, bool lastBar) {
    if (!section.lead) return;
    if (lastBar) {
        int degree = melodyDegree_;
        while (!isChordTone(degree, chord)) --degree;
        melodyDegree_ = degree;
        parts_[LeadPart].push_back(
            {0, 12, degreeNote(score_, degree, section.leadOctave - 1), 1.0f});
        return;
    }
    const auto& rhythms = melodyRhythms();
    const Rhythm& r = rhythms[std::size_t(pick(rng, int(rhythms.size())))];
    static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, 3, -3};
    for (const auto& [step, length] : r.notes) {
        int degree = melodyDegree_ + kMoves[pick(rng, 8)];
        if (step % 4 == 0)
            for (int d = 0; d < 3 && !isChordTone(degree, chord); ++d)
                degree += melodyDegree_ > degree ? 1 : -1;
        melodyDegree_ = std::clamp(degree, 0, 11);
        parts_[LeadPart].push_back({step, length,
                                    degreeNote(score_, melodyDegree_, section.leadOctave - 1),
                                    step == 0 ? 1.0f : 0.8f});
    }
}

void MusicPlayer::writeArpeggio(const Section& section, NoiseSource& rng, int chord) {
    if (!section.arpeggio) return;
    const int every = section.drums == Drums::Full ? 1 : 2;
    const int shape = pick(rng, 4);
    static constexpr int kUp[] = {0, 2, 4, 7, 9, 11, 14, 11};
    static constexpr int kDown[] = {14, 11, 9, 7, 4, 2, 0, 4};
    static constexpr int kRock[] = {0, 4, 2, 7, 4, 9, 7, 11};
    static constexpr int kWide[] = {0, 7, 4, 11, 2, 9, 7, 14};
    const int* pattern = shape == 0 ? kUp : shape == 1 ? kDown : shape == 2 ? kRock : kWide;
    for (int s = 0, i = 0; s < 16; s += every, ++i) {
        const int degree = chord + pattern[i % 8] % 7 + 7 * (pattern[i % 8] / 7);
        parts_[ArpeggioPart].push_back(
            {s, every, degreeNote(score_, degree, 0), s % 4 == 0 ? 1.0f : 0.7f});
    }
}

void MusicPlayer::startBar() {
    const Section& section = score_.sections[section_];
    for (auto& p : parts_) p.clear();
    const int chord = section.chords[std::size_t(bar_) % section.chords.size()];
    const bool lastBar = bar_ == section.bars - 1;
    int nextChord = section.chords[std::size_t(bar_ + 1) % section.chords.size()];
    if (lastBar) {
        const std::size_t next =
            section_ + 1 < score_.sections.size() ? section_ + 1 : std::size_t(score_.loopFrom);
        nextChord = score_.sections[next].chords[0];
    }
    NoiseSource rng(section.seed * 7919u + std::uint32_t(bar_) * 104729u +
                    std::uint32_t(pass_) * 1299709u);
    writeDrums(section, rng, lastBar);
    writeBass(section, rng, chord, nextChord);
    if (section.pad) {
        std::array<int, 4> tones = {chord, chord + 2, chord + 4, chord + 6};
        const int count = section.voicing > 0 ? 4 : 3;
        std::vector<int> notes;
        for (int t = 0; t < count; ++t)
            notes.push_back(degreeNote(score_, tones[std::size_t(t)], -1));
        std::sort(notes.begin(), notes.end());
        for (int inv = padInversion(section); inv > 0; --inv) {
            notes.push_back(notes.front() + 12);
            notes.erase(notes.begin());
        }
        for (int n : notes) parts_[PadPart].push_back({0, 16, n, 0.8f});
    }
    writeArpeggio(section, rng, chord);
    writeMelody(section, rng, chord, lastBar);
}

void MusicPlayer::play(SynthVoice* voices, std::size_t count, const Instrument& instrument,
                       const Note& note) {
    SynthVoice* chosen = voices;
    for (std::size_t i = 0; i < count; ++i) {
        if (!voices[i].active()) {
            chosen = &voices[i];
            break;
        }
        if (voices[i].startedAt() < chosen->startedAt()) chosen = &voices[i];
    }
    int hold = 0;
    for (int s = note.step; s < note.step + note.length; ++s) hold += stepSamples(s);
    chosen->start(instrument, note.note, note.velocity, hold);
    chosen->setStarted(notesStarted_++);
}

void MusicPlayer::hit(Drum drum, float gain) {
    if (hits_.size() >= 12) hits_.erase(hits_.begin());
    hits_.push_back({&drums_[std::size_t(drum)], 0, gain});
}

void MusicPlayer::startStep() {
    for (int d = 0; d < kDrums; ++d)
        if (drumSteps_[std::size_t(d)] & (1u << step_))
            hit(Drum(d), drumGains_[std::size_t(d)][std::size_t(step_)]);
    const std::array<std::pair<const Instrument*, std::pair<SynthVoice*, std::size_t>>, 4> parts = {
        {{&score_.bass, {bass_.data(), bass_.size()}},
         {&score_.pad, {pad_.data(), pad_.size()}},
         {&score_.arpeggio, {arpeggio_.data(), arpeggio_.size()}},
         {&score_.lead, {lead_.data(), lead_.size()}}}};
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (const Note& n : parts_[p])
            if (n.step == step_)
                play(parts[p].second.first, parts[p].second.second, *parts[p].first, n);
    owed_ += double(stepSamples(step_));
    leftInStep_ = int(owed_);
    owed_ -= double(leftInStep_);
}

void MusicPlayer::render(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = std::min(count - done, std::size_t(leftInStep_));
        float* at = out + done;
        for (SynthVoice& v : bass_) v.render(at, n);
        for (SynthVoice& v : pad_) v.render(at, n);
        for (SynthVoice& v : arpeggio_) v.render(at, n);
        for (SynthVoice& v : lead_) v.render(at, n);
        for (Hit& h : hits_) {
            const std::size_t take = std::min(n, h.clip->samples.size() - h.position);
            for (std::size_t i = 0; i < take; ++i)
                at[i] += h.clip->samples[h.position + i] * h.gain;
            h.position += take;
        }
        std::erase_if(hits_, [](const Hit& h) { return h.position >= h.clip->samples.size(); });
        for (std::size_t i = 0; i < n; ++i) at[i] *= kTrackGain;
        done += n;
        leftInStep_ -= int(n);
        if (leftInStep_ > 0) continue;
        if (++step_ == 16) {
            step_ = 0;
            if (++bar_ == score_.sections[section_].bars) {
                bar_ = 0;
                if (++section_ == score_.sections.size()) {
                    section_ = std::size_t(score_.loopFrom);
                    ++pass_;
                }
            }
            startBar();
        }
        startStep();
    }
}

}  // namespace rf::sounds
