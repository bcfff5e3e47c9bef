#pragma once
// The game's mixer: sounds registered once, played as voices with a volume and a pitch (a
// pitch of 2 plays an octave up and twice as fast), a cap on how many voices of one sound play
// at once (a new one replaces the oldest), and the music, made as it plays, crossfading when
// a new track comes in. Effects and music can each be switched off.
//
// Every sound belongs to a group. Pick-ups come in clusters (a tray of gems lands, a sale
// pays out), so their group has a ceiling of its own; a heavy sound (the blast) pushes the rest
// down while it sounds, so it stands out over the music and the chatter. The whole goes
// through the mix bus (compressor and look-ahead limiter), so the output never passes
// MixBus::kCeiling and comes MixBus::kLookAhead - 1 samples late.
// Nothing here touches a device: an AudioOutput pulls the samples.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mix_bus.h"
#include "platform/audio/music_source.h"
#include "platform/audio/sound_clip.h"

namespace rf {

using SoundId = int;
constexpr SoundId kNoSound = -1;

enum class SoundGroup { Effects, Pickups, Heavy };

class AudioMixer {
public:
    static constexpr int kMaxVoices = 24;
    static constexpr std::size_t kLatency = MixBus::kLookAhead - 1;
    // The pick-ups' summed peak is held at this; the heavy group lowers the rest by up to this.
    static constexpr float kPickupCeiling = 0.32f;
    static constexpr float kDuckDepth = 0.55f;
    static constexpr float kDuckFullAt = 0.2f;  // the heavy group's peak that ducks all the way
    static constexpr float kCrossfadeSeconds = 1.5f;

    SoundId add(std::string name, SoundClip clip, int maxVoices = 3, float volume = 1,
                SoundGroup group = SoundGroup::Effects);
    SoundId find(const std::string& name) const;
    int soundCount() const { return int(sounds_.size()); }

    // Ignored while effects are off, and for an unknown id.
    void play(SoundId id, float volume = 1, float pitch = 1);
    // Voices sounding, not counting those fading out after being replaced.
    int voicesPlaying() const;
    int voicesPlaying(SoundId id) const;

    // The new track fades in over the old one; nullptr fades the music out.
    void setMusic(std::unique_ptr<MusicSource> music);
    bool hasMusic() const { return music_ != nullptr; }

    void setEffectsOn(bool on);
    bool effectsOn() const { return effectsOn_; }
    void setMusicOn(bool on) { musicOn_ = on; }
    bool musicOn() const { return musicOn_; }
    void setEffectsVolume(float v) { effectsVolume_ = v; }
    void setMusicVolume(float v) { musicVolume_ = v; }
    float musicVolume() const { return musicVolume_; }

    // The next `count` samples of the mix.
    void mix(float* out, std::size_t count);
    // Drops every voice and the track fading out, and empties the bus (tests, the end of the
    // app). The current track stays.
    void reset();

private:
    static constexpr std::size_t kChunk = 256;
    struct Sound {
        std::string name;
        SoundClip clip;
        int maxVoices;
        float volume;
        SoundGroup group;
    };
    struct Voice {
        SoundId sound;
        double position;  // in samples of the clip, fractional with a pitch
        float pitch;
        float volume;
        std::uint64_t started;
        int fadeLeft = 0;  // a replaced voice fades over kStealFade samples instead of stopping
    };
    static constexpr int kStealFade = 64;

    void mixChunk(float* out, std::size_t count);
    void addMusic(float* out, std::size_t count);
    void addVoices(SoundGroup group, float* out, std::size_t count);

    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
    std::uint64_t voiceCounter_ = 0;
    std::unique_ptr<MusicSource> music_;
    std::unique_ptr<MusicSource> fading_;
    float fade_ = 1;  // 0..1 of the way from the fading track to the current one
    std::vector<float> scratch_ = std::vector<float>(kChunk);
    std::vector<float> group_ = std::vector<float>(kChunk);
    float pickupEnvelope_ = 0;
    float pickupGain_ = 1;
    float heavyEnvelope_ = 0;
    float duckGain_ = 1;
    MixBus bus_;
    bool effectsOn_ = true;
    bool musicOn_ = true;
    float effectsVolume_ = 0.75f;
    float musicVolume_ = 0.45f;
};

}  // namespace rf
