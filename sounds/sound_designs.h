#pragma once
// The recipe of each game sound: band-limited layers from the effects generator, filtered,
// with a room's tail where the sound rings, each scaled to its own peak so the blast stands
// above the rest.
#include <functional>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "sounds/game_sounds.h"

namespace rf::sounds {

constexpr int kHardnessLevels = 7;

struct SoundDesign {
    GameSound sound;
    const char* name;
    int maxVoices;
    SoundGroup group;
    std::function<SoundClip()> make;
};

// Every sound but the tool's hits.
const std::vector<SoundDesign>& soundDesigns();
// Soft rock thuds, hard rock rings: hardness 1 to 7.
SoundClip makeToolHit(int hardness);

}  // namespace rf::sounds
