#include "sounds/game_sounds.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "sounds/music_player.h"
#include "sounds/music_score.h"
#include "sounds/sound_designs.h"

namespace rf::sounds {

namespace {

// Relies on Footstep being the last enumerator; a sound added after it would index past the table.
constexpr int kSoundKinds = int(GameSound::Footstep) + 1;

struct Ids {
    std::array<SoundId, kSoundKinds> sounds;
    std::array<SoundId, kHardnessLevels> hits;
    bool loaded = false;
    int musicScene = 0;
};

Ids& ids() {
    static Ids i = [] {
        Ids fresh;
        fresh.sounds.fill(kNoSound);
        fresh.hits.fill(kNoSound);
        return fresh;
    }();
    return i;
}

// A hit, a sale and an upgrade are felt as well as heard.
int vibrationMs(GameSound sound) {
    switch (sound) {
        case GameSound::ToolHit:
            return 12;
        case GameSound::GemSold:
            return 20;
        case GameSound::UpgradeBought:
            return 40;
        default:
            return 0;
    }
}

}  // namespace

void loadGameSounds() {
    Ids& i = ids();
    if (i.loaded) return;
    AudioMixer& mixer = Audio::get().mixer();
    for (const SoundDesign& d : soundDesigns())
        i.sounds[std::size_t(d.sound)] = mixer.add(d.name, d.make(), d.maxVoices, 1, d.group);
    for (int h = 1; h <= kHardnessLevels; ++h)
        i.hits[std::size_t(h - 1)] = mixer.add("hit_" + std::to_string(h), makeToolHit(h), 3);
    i.loaded = true;
}

bool gameSoundsLoaded() {
    return ids().loaded;
}

void playSceneMusic(int scene) {
    Ids& i = ids();
    if (!i.loaded || scene == i.musicScene) return;
    i.musicScene = scene;
    Audio::get().mixer().setMusic(std::make_unique<MusicPlayer>(sceneScore(scene)));
}

void playSound(GameSound sound, float pitch, float volume) {
    Audio::get().mixer().play(ids().sounds[std::size_t(sound)], volume, pitch);
    if (const int ms = vibrationMs(sound)) Haptics::vibrate(ms);
}

void playToolHit(int hardness) {
    // Hardness 0 plays the first hit and 9 the seventh, so the index stays within 0 to 6.
    const int h = std::clamp(hardness, 1, kHardnessLevels);
    Audio::get().mixer().play(ids().hits[std::size_t(h - 1)]);
    Haptics::vibrate(vibrationMs(GameSound::ToolHit));
}

}  // namespace rf::sounds
