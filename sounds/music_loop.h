#pragma once
// The background music: a light eight-bar loop (I vi IV V twice, 100 beats a minute) of a soft
// bass, a plucked arpeggio and a quiet hi-hat, made so that its end runs into its start.
#include "platform/audio/sound_clip.h"

namespace rf::sounds {

SoundClip makeMusicLoop();

}  // namespace rf::sounds
