/*
 * Creates the one Audio on the first get() and returns it from then on.
 */
#include "platform/audio/audio.h"

namespace rf {

Audio& Audio::get() {
    static Audio audio;
    return audio;
}

}  // namespace rf
