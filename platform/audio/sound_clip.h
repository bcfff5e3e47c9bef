#pragma once
// A sound in memory: mono float samples in -1..1 at the mixer's rate.
#include <vector>

namespace rf {

constexpr int kAudioSampleRate = 44100;

struct SoundClip {
    std::vector<float> samples;

    float seconds() const { return float(samples.size()) / float(kAudioSampleRate); }
};

}  // namespace rf
