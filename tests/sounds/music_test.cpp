#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "sounds/music_player.h"
#include "sounds/music_score.h"
#include "tests/support/sound_measure.h"

namespace rf::sounds {
namespace {

using test::Fingerprint;

std::vector<float> renderTrack(int scene, float seconds) {
    MusicPlayer player(sceneScore(scene));
    std::vector<float> out(std::size_t(seconds * float(kAudioSampleRate)));
    // In the blocks an output asks for, so a step boundary falls inside a block too.
    for (std::size_t at = 0; at < out.size(); at += 735)
        player.render(out.data() + at, std::min<std::size_t>(735, out.size() - at));
    return out;
}

// A minute of each track, and a little over, so windows at any lag up to a minute exist.
constexpr float kRendered = 64.0f;
constexpr float kWindow = 3.0f;
// Mean band difference of the closest windows: a passage that comes back, even cut at another
// point of a frame, is under 1 dB (a 9.6 s loop of these tracks: 0.3 to 0.8 dB); bars of
// these tracks that share their chords differ by 3 dB or more.
constexpr float kSamePassageDb = 1.5f;

// Each track is rendered and fingerprinted once for the whole binary, and only when a test asks.
const std::vector<float>& track(int scene) {
    static std::array<std::vector<float>, kMusicScenes> rendered;
    std::vector<float>& t = rendered[std::size_t(scene - 1)];
    if (t.empty()) t = renderTrack(scene, kRendered);
    return t;
}

const Fingerprint& print(int scene) {
    static std::array<std::unique_ptr<Fingerprint>, kMusicScenes> prints;
    auto& p = prints[std::size_t(scene - 1)];
    if (!p) p = std::make_unique<Fingerprint>(track(scene));
    return *p;
}

float closestRepeatWithinAMinute(const Fingerprint& f) {
    const auto window = Fingerprint::framesIn(kWindow);
    return Fingerprint::closestWindows(f, f, window, long(window), long(Fingerprint::framesIn(60)));
}

TEST(Music, EachFormRunsOverAMinuteBeforeItComesBack) {
    for (int s = 1; s <= kMusicScenes; ++s) {
        const Score& score = sceneScore(s);
        int returning = 0;
        for (int i = score.loopFrom; i < int(score.sections.size()); ++i)
            returning += score.sections[std::size_t(i)].bars;
        EXPECT_GT(float(returning) * barSeconds(score), 60.0f) << "scene " << s;
        EXPECT_GE(score.sections.size(), 5u) << "scene " << s;
    }
}

TEST(Music, NoPassageComesBackWithinAMinute) {
    for (int s = 1; s <= kMusicScenes; ++s) {
        const float closest = closestRepeatWithinAMinute(print(s));
        EXPECT_GT(closest, kSamePassageDb) << "scene " << s;
        std::printf("scene %d: closest windows %.0f s long within a minute differ by %.2f dB\n", s,
                    kWindow, closest);
    }
}

TEST(Music, ALoopIsCaughtAsAComingBack) {
    // The measure itself: the first 9.6 s of a track played round and round, the way a short
    // loop plays, comes back at once.
    const std::vector<float>& first = track(1);
    const auto loop = std::size_t(9.6f * float(kAudioSampleRate));
    std::vector<float> looped(first.size());
    for (std::size_t i = 0; i < looped.size(); ++i) looped[i] = first[i % loop];
    EXPECT_LT(closestRepeatWithinAMinute(Fingerprint(looped)), kSamePassageDb);
}

TEST(Music, EveryScenesTrackIsItsOwn) {
    const auto window = Fingerprint::framesIn(kWindow);
    for (int a = 1; a <= kMusicScenes; ++a)
        for (int b = a + 1; b <= kMusicScenes; ++b) {
            const Fingerprint& fa = print(a);
            const Fingerprint& fb = print(b);
            const long span = long(fa.frames());
            EXPECT_GT(Fingerprint::closestWindows(fa, fb, window, -span, span), kSamePassageDb)
                << "scenes " << a << " and " << b;
        }
}

TEST(Music, TracksSitAtOneLevelUnderFullScale) {
    for (int s = 1; s <= kMusicScenes; ++s) {
        const std::vector<float>& t = track(s);
        const float loudness =
            test::loudestWindowDbfs(t, 10.0f, std::size_t(20 * kAudioSampleRate));
        EXPECT_LT(test::peakDbfs(t), -1.0f) << "scene " << s;
        EXPECT_GT(loudness, -24.0f) << "scene " << s;
        EXPECT_LT(loudness, -14.0f) << "scene " << s;
    }
}

TEST(Music, ATrackStartsTheSameEveryTime) {
    EXPECT_EQ(renderTrack(2, 2.0f), renderTrack(2, 2.0f));
}

}  // namespace
}  // namespace rf::sounds
