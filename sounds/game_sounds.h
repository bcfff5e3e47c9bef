#pragma once
// The game's sounds and the touch feedback that goes with some of them. Every effect is made in
// code at start-up (sound_designs.cpp), each level scene's music as it plays (music_player.h);
// the game names the effects by this enum.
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

// Synthesizes every sound into the mixer; once, at start-up.
void loadGameSounds();
bool gameSoundsLoaded();

// The track of a level scene (1 to 4) comes in over whatever plays; the scene already playing
// goes on where it is. Nothing before the sounds are loaded.
void playSceneMusic(int scene);

void playSound(GameSound sound, float pitch = 1, float volume = 1);
// The tool's impact on the hardest of the blocks it struck, hardness 1 (soft) to 7.
void playToolHit(int hardness);

}  // namespace rf::sounds
