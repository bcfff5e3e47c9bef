#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

float perChunk(std::size_t count, float seconds) {
    return 1.0f - std::exp(-float(count) / (seconds * float(kAudioSampleRate)));
}

float peakOf(const float* s, std::size_t count) {
    float p = 0;
    for (std::size_t i = 0; i < count; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Multiplies by a gain that moves linearly from `from` to `to` across the block: no steps.
void rampInto(float* out, const float* in, std::size_t count, float from, float to) {
    const float step = (to - from) / float(count);
    for (std::size_t i = 0; i < count; ++i) out[i] += in[i] * (from + step * float(i + 1));
}

}  // namespace

SoundId AudioMixer::add(std::string name, SoundClip clip, int maxVoices, float volume,
                        SoundGroup group) {
    sounds_.push_back({std::move(name), std::move(clip), std::max(1, maxVoices), volume, group});
    return SoundId(sounds_.size() - 1);
}

// With duplicate names the one added first wins.
SoundId AudioMixer::find(const std::string& name) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].name == name) return SoundId(i);
    return kNoSound;
}

int AudioMixer::voicesPlaying() const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.fadeLeft == 0; }));
}

int AudioMixer::voicesPlaying(SoundId id) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.sound == id && v.fadeLeft == 0; }));
}

void AudioMixer::play(SoundId id, float volume, float pitch) {
    if (!effectsOn_ || id < 0 || id >= soundCount() || pitch <= 0 || volume <= 0) return;
    const Sound& sound = sounds_[std::size_t(id)];
    auto oldest = [&](bool sameSound) {
        auto it = voices_.end();
        for (auto v = voices_.begin(); v != voices_.end(); ++v)
            if (v->fadeLeft == 0 && (!sameSound || v->sound == id) &&
                (it == voices_.end() || v->started < it->started))
                it = v;
        return it;
    };
    // A burst of one sound (a tray of gems sold at once) must not drown everything else. The
    // voice given up fades out in a moment: cut dead it would click.
    if (voicesPlaying(id) >= sound.maxVoices)
        oldest(true)->fadeLeft = kStealFade;
    else if (voicesPlaying() >= kMaxVoices)
        oldest(false)->fadeLeft = kStealFade;
    voices_.push_back({id, 0.0, pitch, volume, voiceCounter_++});
}

void AudioMixer::setMusic(std::unique_ptr<MusicSource> music) {
    // A change in the middle of a crossfade drops the older of the two at once.
    fading_ = std::move(music_);
    music_ = std::move(music);
    fade_ = fading_ ? 0.0f : 1.0f;
}

void AudioMixer::setEffectsOn(bool on) {
    effectsOn_ = on;
    if (!on) voices_.clear();
}

void AudioMixer::addMusic(float* out, std::size_t count) {
    if (!musicOn_) return;
    const float fadeStep = float(count) / (kCrossfadeSeconds * float(kAudioSampleRate));
    const float nextFade = std::min(1.0f, fade_ + fadeStep);
    // Equal-power crossfade: the sum keeps its loudness through the change.
    auto inGain = [](float f) { return std::sin(f * 1.5707963f); };
    auto outGain = [](float f) { return std::cos(f * 1.5707963f); };
    const float duckFrom = duckGain_;
    if (music_) {
        music_->render(scratch_.data(), count);
        rampInto(out, scratch_.data(), count, inGain(fade_) * musicVolume_ * duckFrom,
                 inGain(nextFade) * musicVolume_ * duckFrom);
    }
    if (fading_) {
        fading_->render(scratch_.data(), count);
        rampInto(out, scratch_.data(), count, outGain(fade_) * musicVolume_ * duckFrom,
                 outGain(nextFade) * musicVolume_ * duckFrom);
    }
    fade_ = nextFade;
    if (fade_ >= 1.0f) fading_.reset();
}

void AudioMixer::addVoices(SoundGroup group, float* out, std::size_t count) {
    for (Voice& v : voices_) {
        const Sound& sound = sounds_[std::size_t(v.sound)];
        if (sound.group != group) continue;
        const std::vector<float>& s = sound.clip.samples;
        const float gain = v.volume * sound.volume * effectsVolume_;
        for (std::size_t i = 0; i < count; ++i) {
            const auto at = std::size_t(v.position);
            if (at + 1 >= s.size() || (v.fadeLeft > 0 && --v.fadeLeft == 0)) {
                v.position = double(s.size());
                break;
            }
            const float fade = v.fadeLeft > 0 ? float(v.fadeLeft) / float(kStealFade) : 1.0f;
            const float frac = float(v.position - double(at));
            out[i] += (s[at] + (s[at + 1] - s[at]) * frac) * gain * fade;
            v.position += v.pitch;
        }
    }
}

void AudioMixer::mixChunk(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    float* g = group_.data();

    // The heavy group first: how loud it is now sets how far the rest is pushed down.
    std::fill(g, g + count, 0.0f);
    addVoices(SoundGroup::Heavy, g, count);
    for (std::size_t i = 0; i < count; ++i) out[i] += g[i];
    const float heavy = peakOf(g, count);
    heavyEnvelope_ +=
        (heavy - heavyEnvelope_) * perChunk(count, heavy > heavyEnvelope_ ? 0.005f : 0.35f);
    const float duckFrom = duckGain_;
    duckGain_ = 1.0f - kDuckDepth * std::min(1.0f, heavyEnvelope_ / kDuckFullAt);

    addMusic(out, count);

    std::fill(g, g + count, 0.0f);
    addVoices(SoundGroup::Effects, g, count);
    rampInto(out, g, count, duckFrom, duckGain_);

    // Pick-ups: their peak is followed at once and let go slowly, and their sum held under
    // the ceiling; the gain glides across the chunk so the hold never clicks.
    std::fill(g, g + count, 0.0f);
    addVoices(SoundGroup::Pickups, g, count);
    const float pickups = peakOf(g, count);
    pickupEnvelope_ = std::max(pickups, pickupEnvelope_ * (1.0f - perChunk(count, 0.15f)));
    const float pickupFrom = pickupGain_;
    pickupGain_ = pickupEnvelope_ > kPickupCeiling ? kPickupCeiling / pickupEnvelope_ : 1.0f;
    rampInto(out, g, count, pickupFrom * duckFrom, pickupGain_ * duckGain_);

    std::erase_if(voices_, [&](const Voice& v) {
        return v.position + 1 >= double(sounds_[std::size_t(v.sound)].clip.samples.size());
    });
    bus_.process(out, count);
}

void AudioMixer::mix(float* out, std::size_t count) {
    for (std::size_t done = 0; done < count; done += kChunk)
        mixChunk(out + done, std::min(kChunk, count - done));
}

void AudioMixer::reset() {
    voices_.clear();
    fading_.reset();
    fade_ = 1;
    pickupEnvelope_ = heavyEnvelope_ = 0;
    pickupGain_ = duckGain_ = 1;
    bus_.reset();
}

}  // namespace rf
