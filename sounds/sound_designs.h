#pragma once
// The recipe of each game sound, from the sfxr-style generator.
#include <functional>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "sounds/game_sounds.h"

namespace rf::sounds {

constexpr int kHardnessLevels = 7;

struct SoundDesign {
    GameSound sound;
    const char* name;
    int maxVoices;
    std::function<SoundClip()> make;
};

// Every sound but the tool's hits.
const std::vector<SoundDesign>& soundDesigns();
// Soft rock thuds, hard rock rings: hardness 1 to 7.
SoundClip makeToolHit(int hardness);

}  // namespace rf::sounds
