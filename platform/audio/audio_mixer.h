#pragma once
// The game's mixer: sounds registered once, played as voices with a volume and a pitch (a
// pitch of 2 plays an octave up and twice as fast), a cap on how many voices of one sound play
// at once (a new one replaces the oldest), and one looping music track with its own volume.
// Effects and music can each be switched off; the output is mono floats, soft-limited to -1..1.
// Nothing here touches a device: an AudioOutput pulls the samples.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace rf {

using SoundId = int;
constexpr SoundId kNoSound = -1;

class AudioMixer {
public:
    static constexpr int kMaxVoices = 24;

    SoundId add(std::string name, SoundClip clip, int maxVoices = 3, float volume = 1);
    SoundId find(const std::string& name) const;
    int soundCount() const { return int(sounds_.size()); }

    // Ignored while effects are off, and for an unknown id.
    void play(SoundId id, float volume = 1, float pitch = 1);
    int voicesPlaying() const { return int(voices_.size()); }
    int voicesPlaying(SoundId id) const;

    void setMusic(SoundClip clip) {
        music_ = std::move(clip);
        musicPosition_ = 0;
    }
    bool hasMusic() const { return !music_.samples.empty(); }

    void setEffectsOn(bool on);
    bool effectsOn() const { return effectsOn_; }
    void setMusicOn(bool on) { musicOn_ = on; }
    bool musicOn() const { return musicOn_; }
    void setEffectsVolume(float v) { effectsVolume_ = v; }
    void setMusicVolume(float v) { musicVolume_ = v; }
    float musicVolume() const { return musicVolume_; }

    // The next `count` samples of the mix.
    void mix(float* out, std::size_t count);
    // Drops every voice and rewinds the music (tests, the end of the app).
    void reset();

private:
    struct Sound {
        std::string name;
        SoundClip clip;
        int maxVoices;
        float volume;
    };
    struct Voice {
        SoundId sound;
        double position;  // in samples of the clip, fractional with a pitch
        float pitch;
        float volume;
        std::uint64_t started;
    };

    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
    std::uint64_t voiceCounter_ = 0;
    SoundClip music_;
    std::size_t musicPosition_ = 0;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    float effectsVolume_ = 0.6f;
    float musicVolume_ = 0.15f;
};

}  // namespace rf
