#include "sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "sounds/sound_designs.h"
#include "tests/support/sound_measure.h"

namespace rf::sounds {
namespace {

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

// Of the strike itself, the first 60 ms, before any ring or room.
float crossingsPerSample(const SoundClip& c) {
    const std::size_t strike = std::min(c.samples.size(), std::size_t(0.06f * kAudioSampleRate));
    int n = 0;
    for (std::size_t i = 1; i < strike; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
    return float(n) / float(strike);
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

// The game's mix through the real mixer, music playing: a scripted busy stretch of play.
class GameMix : public ::testing::Test {
protected:
    GameMix() {
        loadGameSounds();
        mixer().reset();
        mixer().setEffectsOn(true);
        mixer().setMusicOn(true);
    }
    ~GameMix() override { mixer().reset(); }
    static AudioMixer& mixer() { return Audio::get().mixer(); }
    // `seconds` of the mix, 1/60 s a frame as the game runs, `each` called at every frame.
    template <typename F>
    std::vector<float> play(float seconds, F each) {
        std::vector<float> out;
        std::vector<float> frame(735);
        for (int f = 0; f < int(seconds * 60); ++f) {
            each(f);
            mixer().mix(frame.data(), frame.size());
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    }
    static void nothing(int) {}
    // A tray of gems landing, then sold with their coins, four to a frame at the worst.
    static void pickupCluster(int f) {
        if (f < 20) {
            playSound(GameSound::GemFreed);
            playSound(GameSound::GemOnTray, 1.25f - 0.02f * float(f));
        } else if (f < 40) {
            playSound(GameSound::GemSold);
            playSound(GameSound::CoinArrived);
            playSound(GameSound::GemOnTray);
            playSound(GameSound::CoinArrived, 1.1f);
        }
    }
};

TEST_F(GameMix, EverythingAtOnceStaysUnderMinusOneDbfs) {
    playSceneMusic(3);
    const auto mix = play(6.0f, [](int f) {
        pickupCluster(f % 60);
        if (f % 45 == 0) playSound(GameSound::Blast);
        if (f % 7 == 0) playToolHit(1 + f % 7);
        if (f % 11 == 0) playSound(GameSound::BlockBreak);
        if (f == 100) playSound(GameSound::LevelPassed);
        if (f == 130) playSound(GameSound::UpgradeBought);
        if (f % 20 == 0) playSound(GameSound::Landing);
    });
    EXPECT_LE(test::peakDbfs(mix), -1.0f);
    EXPECT_GT(test::peakDbfs(mix), -4.0f);  // loud, and held, not turned down whole
}

TEST_F(GameMix, ThePickupsLoudestMomentStaysUnderTheBlast) {
    playSceneMusic(1);
    play(2.0f, nothing);  // into the music
    const float pickups = test::loudestWindowDbfs(play(1.0f, pickupCluster));
    play(1.5f, nothing);
    const float blast = test::loudestWindowDbfs(play(2.0f, [](int f) {
        if (f == 0) playSound(GameSound::Blast);
    }));
    std::printf("loudest 50 ms: pick-ups %.1f dBFS, blast %.1f dBFS\n", pickups, blast);
    EXPECT_LT(pickups, blast - 3.0f);
}

TEST_F(GameMix, TheBlastIsTheLoudestEffect) {
    mixer().setMusicOn(false);
    auto alone = [&](auto start) {
        mixer().reset();
        return test::loudestWindowDbfs(play(2.5f, [&](int f) {
            if (f == 0) start();
        }));
    };
    const float blast = alone([] { playSound(GameSound::Blast); });
    for (const SoundDesign& d : soundDesigns()) {
        if (d.sound != GameSound::Blast) {
            EXPECT_LT(alone([&] { playSound(d.sound); }), blast - 3.0f) << d.name;
        }
    }
    for (int h = 1; h <= kHardnessLevels; ++h)
        EXPECT_LT(alone([&] { playToolHit(h); }), blast - 3.0f) << "hardness " << h;
}

TEST_F(GameMix, EveryLevelSceneHasItsTrackPlaying) {
    for (int scene = 1; scene <= 4; ++scene) {
        playSceneMusic(scene);
        EXPECT_GT(test::loudestWindowDbfs(play(4.0f, nothing), 1.0f), -40.0f) << scene;
    }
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
