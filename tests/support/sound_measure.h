#pragma once
// Measuring sound as a listener would: loudness over short windows, peaks in dBFS as a 16-bit
// file stores them, and a passage's fingerprint (the level of 24 bands over time) to tell
// whether a passage comes back.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace rf::test {

inline float dbfs(float v) {
    return 20.0f * std::log10(std::max(v, 1e-9f));
}

// The peak as a 16-bit WAV would hold it, in dBFS.
inline float peakDbfs(const std::vector<float>& s) {
    long peak = 0;
    for (float v : s)
        peak = std::max(peak, std::labs(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
    return dbfs(float(peak) / 32767.0f);
}

// The loudest RMS over `seconds` windows (hop a quarter window) in [from, to) samples, in dBFS.
inline float loudestWindowDbfs(const std::vector<float>& s, float seconds = 0.05f,
                               std::size_t from = 0,
                               std::size_t to = std::numeric_limits<std::size_t>::max()) {
    const auto window = std::size_t(seconds * float(kAudioSampleRate));
    to = std::min(to, s.size());
    double loudest = 0;
    for (std::size_t a = from; a + window <= to; a += window / 4) {
        double sum = 0;
        for (std::size_t i = a; i < a + window; ++i) sum += double(s[i]) * s[i];
        loudest = std::max(loudest, sum / double(window));
    }
    return dbfs(float(std::sqrt(loudest)));
}

// Band levels in dB of 2048-sample frames every 1024 samples: 24 bands spaced evenly in pitch
// from 60 Hz to 12 kHz.
class Fingerprint {
public:
    static constexpr std::size_t kFrame = 2048;
    static constexpr std::size_t kHop = 1024;
    static constexpr std::size_t kBands = 24;

    explicit Fingerprint(const std::vector<float>& s) {
        std::vector<std::complex<float>> bins(kFrame);
        for (std::size_t at = 0; at + kFrame <= s.size(); at += kHop) {
            for (std::size_t i = 0; i < kFrame; ++i) {
                const float hann = 0.5f - 0.5f * std::cos(6.2831853f * float(i) / float(kFrame));
                bins[i] = s[at + i] * hann;
            }
            fft(bins);
            std::vector<float> bands(kBands, 0.0f);
            for (std::size_t k = 1; k < kFrame / 2; ++k) {
                const float hz = float(k) * float(kAudioSampleRate) / float(kFrame);
                const float position = std::log2(hz / 60.0f) / std::log2(12000.0f / 60.0f);
                if (position < 0 || position >= 1) continue;
                bands[std::size_t(position * kBands)] += std::norm(bins[k]);
            }
            for (float& b : bands) b = std::max(-80.0f, 10.0f * std::log10(b + 1e-12f));
            frames_.push_back(std::move(bands));
        }
    }

    std::size_t frames() const { return frames_.size(); }
    static std::size_t framesIn(float seconds) {
        return std::size_t(seconds * float(kAudioSampleRate) / float(kHop));
    }

    // The least mean band difference (dB) between a window of `window` frames in `a` and one
    // in `b` that starts `lag` frames later, over lags in [minLag, maxLag].
    static float closestWindows(const Fingerprint& a, const Fingerprint& b, std::size_t window,
                                long minLag, long maxLag) {
        float closest = std::numeric_limits<float>::max();
        for (long lag = minLag; lag <= maxLag; ++lag) {
            std::vector<float> d;
            for (long i = std::max(0L, -lag); i < long(a.frames()) && i + lag < long(b.frames());
                 ++i)
                d.push_back(distance(a.frames_[std::size_t(i)], b.frames_[std::size_t(i + lag)]));
            if (d.size() < window) continue;
            float sum = 0;
            for (std::size_t k = 0; k < window; ++k) sum += d[k];
            closest = std::min(closest, sum / float(window));
            for (std::size_t k = window; k < d.size(); ++k) {
                sum += d[k] - d[k - window];
                closest = std::min(closest, sum / float(window));
            }
        }
        return closest;
    }

private:
    static float distance(const std::vector<float>& x, const std::vector<float>& y) {
        float sum = 0;
        for (std::size_t i = 0; i < x.size(); ++i) sum += std::abs(x[i] - y[i]);
        return sum / float(x.size());
    }

    static void fft(std::vector<std::complex<float>>& a) {
        const std::size_t n = a.size();
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const float angle = -6.2831853f / float(len);
            const std::complex<float> step(std::cos(angle), std::sin(angle));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<float> w(1);
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const std::complex<float> u = a[i + k];
                    const std::complex<float> v = a[i + k + len / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                    w *= step;
                }
            }
        }
    }

    std::vector<std::vector<float>> frames_;
};

}  // namespace rf::test
