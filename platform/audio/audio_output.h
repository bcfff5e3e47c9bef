#pragma once
// Where the mix goes. The app calls update() once a frame with the frame's time; an output takes
// from the mixer what its device has room for.
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"

namespace rf {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void update(AudioMixer& mixer, float dt) = 0;
    virtual const char* name() const = 0;
};

// No device: the mix advances with game time, sample for sample (1/60 s is 735 samples), so
// voices end and caps apply as they would with a sound card; with a file the samples are
// written to it as a 16-bit mono WAV (nullptr when the file cannot be made).
std::unique_ptr<AudioOutput> makeSilentOutput(const std::string& wavFile = {});

// OpenAL (OpenAL Soft on the desktop, the browser's Web Audio on the web), streaming the mix
// through a short queue of buffers. nullptr when no device opens.
std::unique_ptr<AudioOutput> makeOpenAlOutput();

}  // namespace rf
