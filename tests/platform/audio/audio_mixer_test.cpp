#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace rf {
namespace {

constexpr std::size_t kLate = AudioMixer::kLatency;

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

// Music that is one level, counting the samples it was asked for.
class LevelMusic final : public MusicSource {
public:
    explicit LevelMusic(float level, std::size_t* asked = nullptr) : level_(level), asked_(asked) {}
    void render(float* out, std::size_t count) override {
        std::fill(out, out + count, level_);
        if (asked_) *asked_ += count;
    }

private:
    float level_;
    std::size_t* asked_;
};

std::vector<float> mixOf(AudioMixer& m, std::size_t count) {
    // Filled with 99 so that samples the mixer skips, or adds to instead of overwriting, stand
    // out.
    std::vector<float> out(count, 99.0f);
    m.mix(out.data(), count);
    return out;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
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
    const auto out = mixOf(mixer, 300);
    EXPECT_EQ(out[kLate - 1], 0.0f);  // the bus's look-ahead
    EXPECT_NEAR(out[kLate + 10], 0.15f, 1e-4);
    EXPECT_NEAR(out[kLate + 70], 0.1f, 1e-4);
    EXPECT_EQ(out[kLate + 150], 0.0f);
    EXPECT_EQ(mixer.voicesPlaying(), 0);
}

TEST_F(MixerTest, VolumeScalesAndPitchSpeedsUp) {
    const SoundId r = mixer.add("ramp", ramp(1000), 3, 0.5f);
    mixer.play(r, 0.5f, 2.0f);
    const auto out = mixOf(mixer, 1000);
    // Pitch 2 reads every second sample: sample i of the output is sample 2i of the clip.
    EXPECT_NEAR(out[kLate + 100], 0.25f * (200.0f / 1000.0f * 0.1f), 1e-5);
    EXPECT_GT(out[kLate + 498], 0.0f);
    EXPECT_EQ(out[kLate + 520], 0.0f);
}

TEST_F(MixerTest, ACappedSoundReplacesItsOldestVoice) {
    const SoundId s = mixer.add("s", ramp(1000), 2);
    const SoundId other = mixer.add("o", constant(0.01f, 1000), 5);
    mixer.play(other);
    for (int i = 0; i < 4; ++i) {
        mixer.play(s);
        mixOf(mixer, 100);
    }
    EXPECT_EQ(mixer.voicesPlaying(s), 2);
    EXPECT_EQ(mixer.voicesPlaying(other), 1);
    // The two left are the newest, 200 and 100 samples into the ramp when these samples went in.
    const auto out = mixOf(mixer, kLate + 1);
    EXPECT_NEAR(out[kLate], 0.01f + 0.1f * 0.2f + 0.1f * 0.1f, 1e-4);
}

TEST_F(MixerTest, AReplacedVoiceFadesOutInsteadOfStoppingDead) {
    // A sound that starts with a silent stretch: the one replacing it is not heard at first.
    SoundClip late = constant(0.15f, 5000);
    std::fill(late.samples.begin(), late.samples.begin() + 1000, 0.0f);
    const SoundId s = mixer.add("late", late, 1);
    mixer.play(s);
    mixOf(mixer, 2000);
    mixer.play(s);
    const auto out = mixOf(mixer, 900);
    EXPECT_EQ(mixer.voicesPlaying(s), 1);
    EXPECT_NEAR(out[kLate], 0.15f, 0.01f);
    EXPECT_EQ(out.back(), 0.0f);
    for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LT(std::abs(out[i] - out[i - 1]), 0.01f) << i;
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
    mixer.play(s);
    const auto out = mixOf(mixer, 500);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    mixer.setEffectsOn(true);
    mixer.play(s);
    EXPECT_GT(mixOf(mixer, kLate + 1)[kLate], 0.1f);
}

TEST_F(MixerTest, MusicPlaysAtItsVolumeAndStandsStillWhenOff) {
    std::size_t asked = 0;
    mixer.setMusic(std::make_unique<LevelMusic>(0.1f, &asked));
    mixer.setMusicVolume(0.5f);
    const auto first = mixOf(mixer, 600);
    EXPECT_NEAR(first[500], 0.05f, 1e-4);
    EXPECT_EQ(asked, 600u);
    mixer.setMusicOn(false);
    const auto off = mixOf(mixer, 1000);
    EXPECT_TRUE(std::all_of(off.begin() + kLate, off.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(asked, 600u);  // no work for music nobody hears
}

TEST_F(MixerTest, ANewTrackCrossfadesOverTheOld) {
    mixer.setMusic(std::make_unique<LevelMusic>(0.1f));
    mixOf(mixer, 1000);
    mixer.setMusic(std::make_unique<LevelMusic>(-0.1f));
    const auto fade =
        mixOf(mixer, std::size_t(AudioMixer::kCrossfadeSeconds * kAudioSampleRate) + 1000);
    // Half way both sound at equal power, opposite here, so they cancel; at the end only the new.
    const std::size_t half =
        kLate + std::size_t(AudioMixer::kCrossfadeSeconds / 2 * kAudioSampleRate);
    EXPECT_NEAR(fade[half], 0.0f, 2e-3);
    EXPECT_NEAR(fade[kLate + 10], 0.1f, 2e-3);
    EXPECT_NEAR(fade.back(), -0.1f, 1e-4);
    // No step anywhere on the way.
    for (std::size_t i = 1; i < fade.size(); ++i)
        ASSERT_LT(std::abs(fade[i] - fade[i - 1]), 1e-3) << i;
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

TEST_F(MixerTest, ALoudPileStaysUnderTheCeiling) {
    const SoundId s = mixer.add("s", constant(0.9f, 2000), 20);
    mixer.setMusic(std::make_unique<LevelMusic>(0.5f));
    for (int i = 0; i < 20; ++i) mixer.play(s);
    EXPECT_LE(peakOf(mixOf(mixer, 4000)), MixBus::kCeiling);
}

// Sines of 100 Hz, a whole number of cycles in 441 samples: kept under the bus compressor's
// threshold, they show what the groups alone do.
SoundClip hum(float peak, std::size_t length) {
    SoundClip c;
    for (std::size_t i = 0; i < length; ++i)
        c.samples.push_back(peak * std::sin(6.2831853f * float(i) / 441.0f));
    return c;
}

float meanOf(const std::vector<float>& s, std::size_t from, std::size_t count) {
    return float(std::accumulate(s.begin() + long(from), s.begin() + long(from + count), 0.0) /
                 double(count));
}

TEST_F(MixerTest, AClusterOfPickupsIsHeldUnderItsCeiling) {
    const SoundId gem = mixer.add("gem", hum(0.15f, 44100), 8, 1, SoundGroup::Pickups);
    const SoundId hit = mixer.add("hit", hum(0.15f, 44100), 8);
    const SoundId atCeiling = mixer.add("ceiling", hum(AudioMixer::kPickupCeiling, 44100));
    auto peakOfPlaying = [&](SoundId s, int times) {
        mixer.reset();
        for (int i = 0; i < times; ++i) mixer.play(s);
        // Once the bus has got over the cluster's first, unheld moment.
        return peakOf(mixOf(mixer, 44100), 30000);
    };
    // Six at 0.15 would peak at 0.9; held, they sound as one sound at the ceiling would.
    const float held = peakOfPlaying(gem, 6);
    EXPECT_NEAR(held, peakOfPlaying(atCeiling, 1), 0.005f);
    // The other groups are not held.
    EXPECT_GT(peakOfPlaying(hit, 6), 1.5f * held);
}

TEST_F(MixerTest, AHeavySoundPushesTheRestDown) {
    const SoundId blast = mixer.add("blast", hum(0.25f, 22050), 1, 1, SoundGroup::Heavy);
    const SoundId drone = mixer.add("drone", constant(0.04f, 200000), 1);
    mixer.setMusic(std::make_unique<LevelMusic>(0.04f));
    mixer.play(drone);
    const auto before = mixOf(mixer, 4410);
    mixer.play(blast);
    const auto during = mixOf(mixer, 22050);
    const auto after = mixOf(mixer, 66150);
    // The blast's cycles average out: what is left is the drone and the music.
    EXPECT_NEAR(meanOf(before, kLate, 4410 - kLate), 0.08f, 1e-3);
    EXPECT_NEAR(meanOf(during, 13230, 4410), 0.08f * (1 - AudioMixer::kDuckDepth), 3e-3);
    // And they come back once it has gone.
    EXPECT_NEAR(meanOf(after, 66150 - 4410, 4410), 0.08f, 2e-3);
}

}  // namespace
}  // namespace rf
