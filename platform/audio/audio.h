#pragma once
// The game's sound: one mixer and the output it plays through. The app picks the output at
// start-up (OpenAL in a window and in the browser, the silent one headless) and calls update()
// once a frame; the game only ever talks to the mixer.
#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"

namespace rf {

class Audio {
public:
    static Audio& get();

    AudioMixer& mixer() { return mixer_; }
    // nullptr drops the output: the mix then stands still.
    void setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
    const char* outputName() const { return output_ ? output_->name() : "none"; }
    void update(float dt) {
        if (output_) output_->update(mixer_, dt);
    }
    // Closes the output (a WAV file is finished here) and forgets every voice.
    void shutdown() {
        output_.reset();
        mixer_.reset();
    }

private:
    Audio() = default;
    AudioMixer mixer_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace rf
