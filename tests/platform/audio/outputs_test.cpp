/*
 * Writes WAV files to a temporary folder and reads them back byte by byte, checking sizes in the
 * header and the 16-bit samples. The silent output is fed game time and must produce exactly the
 * matching number of samples.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/wav_writer.h"
#include "tests/support/temp_folder.h"

namespace rf {
namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    // Bytes are stored lowest first. The top one is widened to unsigned before shifting, so it
    // cannot run into the sign bit of an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

std::int16_t sampleAt(const std::vector<unsigned char>& b, std::size_t i) {
    return std::int16_t(b[44 + 2 * i] | b[45 + 2 * i] << 8);
}

TEST(WavWriter, HeaderCountsTheSamplesAndValuesAreClamped) {
    test::TempFolder dir;
    const std::string path = dir.path() + "/out.wav";
    WavWriter w;
    ASSERT_TRUE(w.open(path, 44100));
    const float samples[] = {0.0f, 0.5f, -1.0f, 2.0f};
    w.write(samples, 4);
    // The header must cover both writes: 6 samples of 2 bytes are 12.
    w.write(samples, 2);
    ASSERT_TRUE(w.close());
    const auto b = readAll(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), 36u + 12u);
    EXPECT_EQ(le32(b, 24), 44100u);
    EXPECT_EQ(le32(b, 40), 12u);
    // Full scale is 32767, so 0.5 gives 16383.5, rounded up.
    EXPECT_EQ(sampleAt(b, 1), 16384);
    EXPECT_EQ(sampleAt(b, 2), -32767);
    EXPECT_EQ(sampleAt(b, 3), 32767);
}

TEST(SilentOutput, FollowsGameTimeToTheSample) {
    test::TempFolder dir;
    const std::string path = dir.path() + "/game.wav";
    AudioMixer mixer;
    {
        // The inner scope destroys the output, so the file is finished before it is read.
        auto out = makeSilentOutput(path);
        ASSERT_TRUE(out);
        for (int i = 0; i < 600; ++i) out->update(mixer, 1.0f / 60.0f);
        out->update(mixer, 0.5f / kAudioSampleRate);  // less than a sample: nothing yet
    }
    const auto b = readAll(path);
    // 600 frames of 1/60 s are 10 s, or 441000 samples of 2 bytes.
    EXPECT_EQ(le32(b, 40), 2u * 441000u);
}

TEST(SilentOutput, AFileThatCannotBeMadeIsAnError) {
    test::TempFolder dir;
    EXPECT_EQ(makeSilentOutput(dir.path() + "/no/such/folder/x.wav"), nullptr);
    EXPECT_NE(makeSilentOutput(), nullptr);
}

}  // namespace
}  // namespace rf
