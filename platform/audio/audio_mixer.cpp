/*
 * Adds the music and then each voice into a cleared buffer, and bounds the sum at the end. A
 * SoundId is an index into sounds_, which only grows, so ids stay valid and a voice can refer to
 * its sound by id. Voices leave when they are replaced, when they reach the end of their clip, or
 * when effects are switched off or the mixer is reset.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace rf {

SoundId AudioMixer::add(std::string name, SoundClip clip, int maxVoices, float volume) {
    // A cap of at least 1 guarantees that play() finds a voice of this sound to erase once the cap
    // is reached.
    sounds_.push_back({std::move(name), std::move(clip), std::max(1, maxVoices), volume});
    return SoundId(sounds_.size() - 1);
}

// With duplicate names the one added first wins.
SoundId AudioMixer::find(const std::string& name) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].name == name) return SoundId(i);
    return kNoSound;
}

int AudioMixer::voicesPlaying(SoundId id) const {
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.sound == id; }));
}

void AudioMixer::play(SoundId id, float volume, float pitch) {
    if (!effectsOn_ || id < 0 || id >= soundCount() || pitch <= 0 || volume <= 0) return;
    const Sound& sound = sounds_[std::size_t(id)];
    // The lowest start number is the oldest: among voices started as 5, 8 and 9, number 5 goes.
    auto oldest = [&](bool sameSound) {
        auto it = voices_.end();
        for (auto v = voices_.begin(); v != voices_.end(); ++v)
            if ((!sameSound || v->sound == id) && (it == voices_.end() || v->started < it->started))
                it = v;
        return it;
    };
    // A burst of one sound (a tray of gems sold at once) must not drown everything else.
    if (voicesPlaying(id) >= sound.maxVoices)
        voices_.erase(oldest(true));
    else if (int(voices_.size()) >= kMaxVoices)
        voices_.erase(oldest(false));
    voices_.push_back({id, 0.0, pitch, volume, voiceCounter_++});
}

void AudioMixer::setEffectsOn(bool on) {
    effectsOn_ = on;
    if (!on) voices_.clear();
}

void AudioMixer::mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    // The position stands still while music is off, so the track resumes where it stopped.
    if (musicOn_ && !music_.samples.empty()) {
        const std::size_t length = music_.samples.size();
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += music_.samples[musicPosition_] * musicVolume_;
            if (++musicPosition_ == length) musicPosition_ = 0;
        }
    }
    for (Voice& v : voices_) {
        const Sound& sound = sounds_[std::size_t(v.sound)];
        const std::vector<float>& s = sound.clip.samples;
        const float gain = v.volume * sound.volume * effectsVolume_;
        for (std::size_t i = 0; i < count; ++i) {
            const auto at = std::size_t(v.position);
            // Blending needs the sample after this one, so a voice ends on reaching its last
            // sample. At position 10.25 the result is sample 10 plus a quarter of the step to
            // sample 11.
            if (at + 1 >= s.size()) {
                v.position = double(s.size());
                break;
            }
            const float frac = float(v.position - double(at));
            out[i] += (s[at] + (s[at + 1] - s[at]) * frac) * gain;
            v.position += v.pitch;
        }
    }
    // Also catches a voice that reached its end exactly with the buffer: at position 99 of 100
    // samples it goes now, at 98.5 it stays.
    std::erase_if(voices_, [&](const Voice& v) {
        return v.position + 1 >= double(sounds_[std::size_t(v.sound)].clip.samples.size());
    });
    // tanh keeps a pile of loud voices from wrapping around; quiet mixes pass almost unchanged.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::tanh(out[i]);
}

void AudioMixer::reset() {
    voices_.clear();
    musicPosition_ = 0;
}

}  // namespace rf
