#pragma once
// The game's sounds and the touch feedback that goes with some of them. Every sound is made in
// code at start-up (sound_designs.cpp); the game names them by this enum.
namespace rf::sounds {

enum class GameSound {
    ToolHit,  // played through playToolHit, one sound per hardness
    BlockBreak,
    Blast,
    GemFreed,
    GemOnTray,
    TrayFull,
    GemSold,
    CoinArrived,
    UpgradeBought,
    ButtonPress,
    PurchaseRefused,
    LevelPassed,
    Jump,
    Landing,
    Footstep,
};

// Synthesizes every sound and the music loop into the mixer; once, at start-up.
void loadGameSounds();
bool gameSoundsLoaded();

void playSound(GameSound sound, float pitch = 1, float volume = 1);
// The tool's impact on the hardest of the blocks it struck, hardness 1 (soft) to 7.
void playToolHit(int hardness);

}  // namespace rf::sounds
