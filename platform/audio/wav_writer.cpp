/*
 * Turns float samples into 16-bit mono PCM and appends them to a file behind a 44-byte header.
 * open() writes that header with zero sizes, write() appends and counts, and close() rewrites it
 * in place with the final count. A failed write sets failed_, which stays set until the next
 * open() that gets a file and decides what close() returns.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rf {

namespace {

// Emits the lowest byte first, so 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void putLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::vector<unsigned char> header(int rate, std::uint64_t samples) {
    // The cap leaves room for the 36 added below, so the RIFF size cannot wrap around 32 bits.
    const auto dataBytes = std::uint32_t(std::min<std::uint64_t>(samples * 2, 0xffffffffu - 36));
    std::vector<unsigned char> h;
    h.reserve(44);
    auto tag = [&](const char* t) { h.insert(h.end(), t, t + 4); };
    tag("RIFF");
    putLe(h, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLe(h, 16, 4);
    putLe(h, 1, 2);  // PCM
    putLe(h, 1, 2);  // mono
    putLe(h, std::uint32_t(rate), 4);
    putLe(h, std::uint32_t(rate) * 2, 4);
    putLe(h, 2, 2);
    putLe(h, 16, 2);
    tag("data");
    putLe(h, dataBytes, 4);
    return h;
}

}  // namespace

bool WavWriter::open(const std::string& path, int sampleRate) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    sampleRate_ = sampleRate;
    samples_ = 0;
    failed_ = false;
    const auto h = header(sampleRate_, 0);
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    return !failed_;
}

void WavWriter::write(const float* samples, std::size_t count) {
    if (!file_ || count == 0) return;
    std::vector<unsigned char> bytes;
    bytes.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const float v = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5
        // gives 16384 (0x4000), stored as 00 40.
        putLe(bytes, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * 32767.0f)))), 2);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    samples_ += count;
}

bool WavWriter::close() {
    if (!file_) return !failed_;
    const auto h = header(sampleRate_, samples_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(h.data(), 1, h.size(), file_) != h.size())
        failed_ = true;
    // fclose() writes out what is still buffered, so its failure counts too.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace rf
