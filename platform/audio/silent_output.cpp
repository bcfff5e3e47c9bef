/*
 * Pulls from the mixer as many samples as the frame's time is worth and drops them or writes them
 * to a WAV file. The file stays open for the output's lifetime and is closed by the destructor,
 * which logs a failure.
 */
#include <cmath>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/log.h"

namespace rf {

namespace {

class SilentOutput final : public AudioOutput {
public:
    explicit SilentOutput(const std::string& wavFile) : path_(wavFile) {}
    // An empty path means no file, and opening then succeeds.
    bool open() { return path_.empty() || wav_.open(path_, kAudioSampleRate); }
    ~SilentOutput() override {
        if (wav_.isOpen() && !wav_.close()) log::error("writing the sound to {} failed", path_);
    }

    void update(AudioMixer& mixer, float dt) override {
        // The fraction carried over keeps a long run on the game clock to the sample.
        owed_ += double(dt) * kAudioSampleRate;
        // The small addition counts a sum that rounding left just under a whole sample. A frame of
        // 0.01 s gives 441; one too short for a sample stays owed.
        const auto count = std::size_t(std::floor(owed_ + 1e-6));
        owed_ -= double(count);
        if (count == 0) return;
        buffer_.resize(count);
        mixer.mix(buffer_.data(), count);
        if (wav_.isOpen()) wav_.write(buffer_.data(), count);
    }

    const char* name() const override { return wav_.isOpen() ? "wav file" : "silent"; }

private:
    std::string path_;
    WavWriter wav_;
    std::vector<float> buffer_;
    double owed_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> makeSilentOutput(const std::string& wavFile) {
    auto output = std::make_unique<SilentOutput>(wavFile);
    if (!output->open()) {
        log::error("cannot write the sound to {}", wavFile);
        return nullptr;
    }
    return output;
}

}  // namespace rf
