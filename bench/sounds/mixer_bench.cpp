// The mixer's cost per second of audio, as the game runs it: a second of the mix per iteration,
// in the 735-sample blocks of a 60 Hz frame. The audio runs in real time on a phone's browser
// too, so this time is a share of one core: 10 ms is 1 %.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio.h"
#include "sounds/game_sounds.h"

namespace rf::sounds {
namespace {

constexpr int kFramesASecond = 60;
constexpr std::size_t kFrameSamples = 735;

void mixASecond(AudioMixer& mixer, std::vector<float>& frame, bool busy, int& clock) {
    for (int f = 0; f < kFramesASecond; ++f, ++clock) {
        if (busy) {
            // A busy stretch: a swing every 20 frames, gems in bursts, a blast every 3 s.
            if (clock % 20 == 0) playToolHit(1 + clock / 20 % 7);
            if (clock % 90 < 12) playSound(GameSound::GemOnTray);
            if (clock % 90 < 6) playSound(GameSound::CoinArrived);
            if (clock % 180 == 0) playSound(GameSound::Blast);
            if (clock % 30 == 0) playSound(GameSound::Footstep);
        }
        mixer.mix(frame.data(), frame.size());
    }
}

void BM_MixerSecondOfAudio(benchmark::State& state) {
    loadGameSounds();
    AudioMixer& mixer = Audio::get().mixer();
    mixer.reset();
    mixer.setMusicOn(true);
    mixer.setEffectsOn(true);
    playSceneMusic(int(state.range(0)));
    const bool busy = state.range(1) != 0;
    std::vector<float> frame(kFrameSamples);
    int clock = 0;
    for (auto _ : state) {
        mixASecond(mixer, frame, busy, clock);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel(busy ? "music and busy effects" : "music alone");
    mixer.reset();
}
BENCHMARK(BM_MixerSecondOfAudio)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::sounds
