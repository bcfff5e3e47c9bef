/*
 * Drives the mixer without a sound device by asking for blocks of samples and checking their
 * values. Playing a sound adds a voice, each mix call advances the voices, and the sum goes
 * through tanh, which is why expected values are wrapped in it. Voice counts after mixing show
 * which voices ended, were replaced or were refused. Music runs beside the effects with its own
 * volume and switch.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace rf {
namespace {

SoundClip constant(float value, std::size_t length) {
    return SoundClip{std::vector<float>(length, value)};
}

// Sample i has the value 0.1 * i / length, so an output value reveals the position in the clip it
// was read from.
SoundClip ramp(std::size_t length) {
    SoundClip c;
    for (std::size_t i = 0; i < length; ++i) c.samples.push_back(float(i) / float(length) * 0.1f);
    return c;
}

std::vector<float> mixOf(AudioMixer& m, std::size_t count) {
    // Filled with 99 so that samples the mixer skips, or adds to instead of overwriting, stand
    // out.
    std::vector<float> out(count, 99.0f);
    m.mix(out.data(), count);
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    // Full volume on both sides keeps any default level out of the expected values.
    MixerTest() {
        mixer.setEffectsVolume(1);
        mixer.setMusicVolume(1);
    }
    AudioMixer mixer;
};

TEST_F(MixerTest, VoicesAddUpAndEndWithTheirClip) {
    const SoundId a = mixer.add("a", constant(0.1f, 100));
    const SoundId b = mixer.add("b", constant(0.05f, 50));
    mixer.play(a);
    mixer.play(b);
    const auto out = mixOf(mixer, 200);
    // Sample 10 has both voices, 0.1 + 0.05; by sample 70 the 50-sample clip is over; by 150 both
    // are, and the output is exactly zero.
    EXPECT_NEAR(out[10], std::tanh(0.15f), 1e-5);
    EXPECT_NEAR(out[70], std::tanh(0.1f), 1e-5);
    EXPECT_EQ(out[150], 0.0f);
    EXPECT_EQ(mixer.voicesPlaying(), 0);
}

TEST_F(MixerTest, VolumeScalesAndPitchSpeedsUp) {
    // The sound's own 0.5 multiplies the 0.5 given to play, which makes the 0.25 expected below.
    const SoundId r = mixer.add("ramp", ramp(1000), 3, 0.5f);
    mixer.play(r, 0.5f, 2.0f);
    const auto out = mixOf(mixer, 1000);
    // Pitch 2 reads every second sample: sample i of the output is sample 2i of the clip.
    EXPECT_NEAR(out[100], std::tanh(0.25f * (200.0f / 1000.0f * 0.1f)), 1e-5);
    // At double speed the 1000 samples last 500 output samples, so 498 still sounds and 520 is
    // silent.
    EXPECT_GT(out[498], 0.0f);
    EXPECT_EQ(out[520], 0.0f);
}

TEST_F(MixerTest, ACappedSoundReplacesItsOldestVoice) {
    const SoundId s = mixer.add("s", ramp(1000), 2);
    const SoundId other = mixer.add("o", constant(0.01f, 1000), 5);
    mixer.play(other);
    // Mixing 100 samples after each start gives the voices different ages, which makes the oldest
    // one identifiable.
    for (int i = 0; i < 4; ++i) {
        mixer.play(s);
        mixOf(mixer, 100);
    }
    EXPECT_EQ(mixer.voicesPlaying(s), 2);
    EXPECT_EQ(mixer.voicesPlaying(other), 1);
    // The two left are the newest, 200 and 100 samples into the ramp.
    const auto out = mixOf(mixer, 1);
    // The other sound gives 0.01, and the ramp voices at 200 and 100 give 0.02 and 0.01.
    EXPECT_NEAR(out[0], std::tanh(0.01f + 0.1f * 0.2f + 0.1f * 0.1f), 1e-5);
}

TEST_F(MixerTest, TheWholeMixHasAVoiceLimit) {
    // The sound's own cap of 100 has to be at least kMaxVoices, or it would take effect before the
    // overall limit.
    const SoundId s = mixer.add("s", constant(0.001f, 1000), 100);
    for (int i = 0; i < AudioMixer::kMaxVoices + 10; ++i) mixer.play(s);
    EXPECT_EQ(mixer.voicesPlaying(), AudioMixer::kMaxVoices);
}

TEST_F(MixerTest, EffectsOffIsSilentAndStopsWhatPlays) {
    const SoundId s = mixer.add("s", constant(0.2f, 1000));
    mixer.play(s);
    mixer.setEffectsOn(false);
    // A play while effects are off is dropped, not held back until they are switched on.
    mixer.play(s);
    const auto out = mixOf(mixer, 500);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    mixer.setEffectsOn(true);
    mixer.play(s);
    EXPECT_GT(mixOf(mixer, 1)[0], 0.1f);
}

TEST_F(MixerTest, MusicLoopsWithItsOwnVolumeAndSwitch) {
    mixer.setMusic(ramp(100));
    mixer.setMusicVolume(0.5f);
    const auto first = mixOf(mixer, 150);
    // The clip has 100 samples, so output 120 is clip sample 20: 0.02 at half volume is 0.01.
    EXPECT_NEAR(first[120], std::tanh(0.5f * 0.1f * 20.0f / 100.0f), 1e-5);  // looped round
    mixer.setMusicOn(false);
    const auto off = mixOf(mixer, 50);
    EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(MixerTest, UnknownSoundsAndBadArgumentsPlayNothing) {
    const SoundId s = mixer.add("s", constant(0.2f, 100));
    mixer.play(kNoSound);
    // One past the only id handed out, so it names no sound. The next two calls use zero pitch and
    // zero volume.
    mixer.play(s + 1);
    mixer.play(s, 1, 0);
    mixer.play(s, 0, 1);
    EXPECT_EQ(mixer.voicesPlaying(), 0);
    EXPECT_EQ(mixer.find("s"), s);
    EXPECT_EQ(mixer.find("nope"), kNoSound);
}

TEST_F(MixerTest, ALoudPileStaysInRange) {
    const SoundId s = mixer.add("s", constant(0.9f, 100), 20);
    for (int i = 0; i < 20; ++i) mixer.play(s);
    const auto out = mixOf(mixer, 50);
    // The sum is 20 * 0.9 = 18, whose tanh rounds to 1 in float, so the limit itself must be
    // allowed.
    EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.0f);
}

}  // namespace
}  // namespace rf
