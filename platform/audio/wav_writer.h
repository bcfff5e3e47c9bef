#pragma once
// A 16-bit mono PCM WAV written as samples come; the header's sizes are filled in at close().
#include <cstdint>
#include <cstdio>
#include <string>

namespace rf {

class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { close(); }

    bool open(const std::string& path, int sampleRate);
    bool isOpen() const { return file_ != nullptr; }
    void write(const float* samples, std::size_t count);
    // False when any write failed.
    bool close();
    std::uint64_t samplesWritten() const { return samples_; }

private:
    std::FILE* file_ = nullptr;
    std::uint64_t samples_ = 0;
    int sampleRate_ = 0;
    bool failed_ = false;
};

}  // namespace rf
