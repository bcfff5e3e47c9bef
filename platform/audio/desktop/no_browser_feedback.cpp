// Outside the browser the audio device starts running and there is nothing to vibrate.
#include "platform/audio/audio_unlock.h"
#include "platform/audio/haptics.h"

namespace rf {

void armAudioUnlock() {}

const char* audioContextState() {
    return "none";
}

void Haptics::vibrate(int) {
    if (enabled_) ++requests_;
}

}  // namespace rf
