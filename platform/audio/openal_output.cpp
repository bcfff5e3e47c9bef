/*
 * Streams the mix through a fixed set of buffers that circulate between free_ and the source's
 * queue. Each update takes back the played buffers, refills every free one from the mixer and
 * queues it, then makes sure the source is playing. open() has to succeed before update() is
 * called.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/core/log.h"

namespace rf {

namespace {

#ifdef __EMSCRIPTEN__
// The browser schedules each buffer as a node of its own: fewer, longer buffers play smoothly.
constexpr int kBuffers = 4;
constexpr int kBufferSamples = 1024;
#else
// Six buffers of 512 samples hold 3072 samples, about 70 ms of sound at 44100 Hz; a frame longer
// than that empties the queue.
constexpr int kBuffers = 6;
constexpr int kBufferSamples = 512;
#endif

class OpenAlOutput final : public AudioOutput {
public:
    // Runs after a failed open() too, hence the checks. The order matters: a buffer cannot be
    // deleted while a source still holds it, and the context is released before it is destroyed
    // and its device closed.
    ~OpenAlOutput() override {
        if (source_) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
            alDeleteBuffers(kBuffers, buffers_.data());
        }
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }

    bool open() {
        device_ = alcOpenDevice(nullptr);
        if (!device_) return false;
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) return false;
        alGenSources(1, &source_);
        alGenBuffers(kBuffers, buffers_.data());
        if (alGetError() != AL_NO_ERROR) return false;
        // All buffers start out free, so the first update fills the whole queue.
        free_.assign(buffers_.begin(), buffers_.end());
        return true;
    }

    void update(AudioMixer& mixer, float) override {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            free_.push_back(b);
        }
        // The device sets the pace: whatever it has played is mixed anew, so the game's frame
        // rate never stretches the sound.
        while (!free_.empty()) {
            // Which buffer is taken does not matter, because sound order follows the order of
            // mixing and queueing.
            const ALuint b = free_.back();
            free_.pop_back();
            mixer.mix(mixed_.data(), mixed_.size());
            // Scales to 16 bits: 0.5 becomes 16383.5 and rounds to 16384, while the clamp keeps
            // the ends at 32767 and -32767.
            for (std::size_t i = 0; i < mixed_.size(); ++i)
                pcm_[i] = ALshort(std::lround(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
            // OpenAL copies the samples, so pcm_ can be reused for the next buffer.
            alBufferData(b, AL_FORMAT_MONO16, pcm_.data(), ALsizei(pcm_.size() * sizeof(ALshort)),
                         kAudioSampleRate);
            alSourceQueueBuffers(source_, 1, &b);
        }
        // On the first update the source has not been started yet, and the same check starts it.
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A stall longer than the queue starves the source, which then stops.
        if (state != AL_PLAYING) alSourcePlay(source_);
    }

    const char* name() const override { return "openal"; }

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    std::array<ALuint, kBuffers> buffers_{};
    std::vector<ALuint> free_;
    std::array<float, kBufferSamples> mixed_{};
    std::array<ALshort, kBufferSamples> pcm_{};
};

}  // namespace

std::unique_ptr<AudioOutput> makeOpenAlOutput() {
    auto output = std::make_unique<OpenAlOutput>();
    if (!output->open()) {
        log::warn("no sound device; the game plays silent");
        return nullptr;
    }
    return output;
}

}  // namespace rf
