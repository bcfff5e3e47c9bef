#pragma once
// The player's settings: sound, music and vibration on or off, reduced motion (no camera shake),
// and which first-time hints have been shown. They live in their own small file in the data
// folder, apart from the save file (whose level reset would trim them). A file written before a
// setting existed gives that setting its default. A missing file gives the defaults; a broken
// one gives the defaults too, with a log line, and is replaced at the next save.
#include <string>
#include <vector>

namespace rf {

struct GameSettings {
    bool sound = true;
    bool music = true;
    bool vibration = true;
    bool reduceMotion = false;
    std::vector<std::string> hintsShown;

    bool hintShown(const std::string& hint) const;
    void markHintShown(const std::string& hint);
    bool operator==(const GameSettings&) const = default;
};

inline constexpr const char* kSettingsFileName = "settings.json";

GameSettings loadSettings(const std::string& path);
// Written to a temporary file first and renamed over the old one; false with a log line when
// that fails.
bool saveSettings(const std::string& path, const GameSettings& settings);

// The settings of the running game, loaded from the data folder by loadGameSettings().
GameSettings& gameSettings();
void loadGameSettings();
bool saveGameSettings();
// Sets the mixer's switches and the vibration from the settings.
void applySettings(const GameSettings& settings);

}  // namespace rf
