/*
 * Plays the game's sounds through the shared mixer and measures generated clips directly. Loudness
 * is judged by root mean square, brightness by how often the waveform changes sign. The tests that
 * play sounds load them first and reset the mixer at the end, because the mixer and the haptics
 * switch are shared and outlive a single test.
 */
#include "sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "sounds/music_loop.h"
#include "sounds/sound_designs.h"

namespace rf::sounds {
namespace {

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

// Zero counts as positive, so a fall from a positive sample to 0 is no crossing. Samples 1, -1, 1,
// -1 cross three times, which gives 3 / 4 = 0.75.
float crossingsPerSample(const SoundClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return float(n) / float(c.samples.size());
}

TEST(GameSounds, EveryGameSoundPlaysAVoice) {
    loadGameSounds();
    AudioMixer& mixer = Audio::get().mixer();
    mixer.setEffectsOn(true);
    for (int s = int(GameSound::BlockBreak); s <= int(GameSound::Footstep); ++s) {
        // A voice still playing from the previous sound would otherwise be counted with this one.
        mixer.reset();
        playSound(GameSound(s));
        EXPECT_EQ(mixer.voicesPlaying(), 1) << "sound " << s;
    }
    for (int h : {0, 1, 4, 7, 9}) {
        mixer.reset();
        playToolHit(h);
        EXPECT_EQ(mixer.voicesPlaying(), 1) << "hardness " << h;
    }
    mixer.reset();
}

TEST(GameSounds, EverySoundIsShortAndInRange) {
    for (const SoundDesign& d : soundDesigns()) {
        const SoundClip c = d.make();
        EXPECT_GT(c.seconds(), 0.02f) << d.name;
        EXPECT_LT(c.seconds(), 2.0f) << d.name;
        const auto [lo, hi] = std::minmax_element(c.samples.begin(), c.samples.end());
        EXPECT_GE(*lo, -1.0f) << d.name;
        EXPECT_LE(*hi, 1.0f) << d.name;
        EXPECT_GT(rms(c.samples), 0.005f) << d.name;
    }
}

TEST(GameSounds, HarderRockSoundsBrighter) {
    float last = 0;
    for (int h = 1; h <= kHardnessLevels; ++h) {
        const float brightness = crossingsPerSample(makeToolHit(h));
        EXPECT_GT(brightness, last) << "hardness " << h;
        last = brightness;
    }
}

TEST(GameSounds, MusicLoopsWithoutASeamAndStaysBelowTheEffects) {
    const SoundClip music = makeMusicLoop();
    ASSERT_GT(music.seconds(), 10.0f);
    // The last and first samples meet: no click where the loop starts over.
    EXPECT_LT(std::abs(music.samples.back() - music.samples.front()), 0.05f);
    AudioMixer mixer;
    // The music is weighed at a new mixer's starting volume and must stay under 60% of the level
    // of a hardness 3 hit.
    EXPECT_LT(mixer.musicVolume() * rms(music.samples), 0.6f * rms(makeToolHit(3).samples));
}

TEST(GameSounds, HitSaleAndUpgradeVibrateWhenEnabled) {
    loadGameSounds();
    Haptics::setEnabled(true);
    const int before = Haptics::requests();
    playToolHit(3);
    playSound(GameSound::GemSold);
    playSound(GameSound::UpgradeBought);
    playSound(GameSound::Footstep);
    // The hit, the sale and the upgrade add one request each; the footstep adds none.
    EXPECT_EQ(Haptics::requests(), before + 3);
    Haptics::setEnabled(false);
    playToolHit(3);
    EXPECT_EQ(Haptics::requests(), before + 3);
    Haptics::setEnabled(true);
    Audio::get().mixer().reset();
}

}  // namespace
}  // namespace rf::sounds
