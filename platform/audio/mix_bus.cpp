#include "platform/audio/mix_bus.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace rf {

namespace {

constexpr int kBlock = 32;

float perBlock(float seconds) {
    return 1.0f - std::exp(-float(kBlock) / (seconds * float(kAudioSampleRate)));
}

const float kMeanSquare = 1.0f - std::exp(-1.0f / (0.005f * float(kAudioSampleRate)));
const float kAttack = perBlock(0.010f);
const float kRelease = perBlock(0.200f);
const float kLimiterRelease = std::exp(-1.0f / (0.080f * float(kAudioSampleRate)));

}  // namespace

void MixBus::reset() {
    level_ = 0;
    compressorGain_ = 1;
    meanSquare_ = 0;
    blockFill_ = 0;
    gainStep_ = 0;
    targetGain_ = 1;
    delayed_.fill(0);
    wanted_.fill(1);
    queueHead_ = queueSize_ = 0;
    clock_ = 0;
    released_ = 1;
    averaged_.fill(1);
    averageSum_ = double(kLookAhead);
}

float MixBus::compress(float x) {
    meanSquare_ += (x * x - meanSquare_) * kMeanSquare;
    compressorGain_ += gainStep_;
    if (++blockFill_ == kBlock) {
        level_ += (meanSquare_ - level_) * (meanSquare_ > level_ ? kAttack : kRelease);
        const float levelDb = 10.0f * std::log10(std::max(level_, 1e-10f));
        const float overDb = std::max(0.0f, levelDb - kThresholdDb);
        targetGain_ = std::pow(10.0f, -overDb * (1.0f - 1.0f / kRatio) / 20.0f);
        gainStep_ = (targetGain_ - compressorGain_) / float(kBlock);
        blockFill_ = 0;
    }
    return x * compressorGain_;
}

float MixBus::limit(float x) {
    const std::size_t n = clock_++;
    const std::size_t slot = n % kLookAhead;
    const float a = std::abs(x);
    const float wanted = a > kCeiling ? kCeiling / a : 1.0f;
    wanted_[slot] = wanted;
    while (queueSize_ > 0 &&
           wanted_[queue_[(queueHead_ + queueSize_ - 1) % kLookAhead] % kLookAhead] >= wanted)
        --queueSize_;
    queue_[(queueHead_ + queueSize_) % kLookAhead] = n;
    ++queueSize_;
    if (queue_[queueHead_] + kLookAhead <= n) {
        queueHead_ = (queueHead_ + 1) % kLookAhead;
        --queueSize_;
    }
    // The lowest gain any sample in the look-ahead wants, let go of slowly once it has passed;
    // averaged over the look-ahead, it is already down when the loud sample leaves the delay.
    const float held = wanted_[queue_[queueHead_] % kLookAhead];
    released_ = std::min(held, 1.0f - (1.0f - released_) * kLimiterRelease);
    averageSum_ += double(released_) - double(averaged_[slot]);
    averaged_[slot] = released_;
    const float out = delayed_[(n + 1) % kLookAhead];
    delayed_[slot] = x;
    const float gain = float(averageSum_ / double(kLookAhead));
    // Rounding in the running sum can leave the gain a hair high; the ceiling holds regardless.
    return std::clamp(out * gain, -kCeiling, kCeiling);
}

void MixBus::process(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) samples[i] = limit(compress(samples[i]));
}

}  // namespace rf
