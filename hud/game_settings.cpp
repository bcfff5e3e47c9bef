#include "hud/game_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/core/data_folder.h"
#include "platform/core/file_written.h"
#include "platform/core/log.h"

namespace rf {

namespace {

void readFlag(const nlohmann::json& j, const char* key, bool& out, const std::string& path) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean())
        out = j[key].get<bool>();
    else
        log::warn("settings file {}: '{}' is not true or false; using the default", path, key);
}

}  // namespace

bool GameSettings::hintShown(const std::string& hint) const {
    return std::find(hintsShown.begin(), hintsShown.end(), hint) != hintsShown.end();
}

void GameSettings::markHintShown(const std::string& hint) {
    if (!hintShown(hint)) hintsShown.push_back(hint);
}

GameSettings loadSettings(const std::string& path) {
    GameSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return s;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) {
        log::warn("settings file {} is broken; using the default settings", path);
        return s;
    }
    readFlag(j, "sound", s.sound, path);
    readFlag(j, "music", s.music, path);
    readFlag(j, "vibration", s.vibration, path);
    readFlag(j, "reduce_motion", s.reduceMotion, path);
    if (j.contains("hints_shown")) {
        if (!j["hints_shown"].is_array()) {
            log::warn("settings file {}: 'hints_shown' is not a list; no hint counts as shown",
                      path);
        } else {
            for (const auto& h : j["hints_shown"])
                if (h.is_string()) s.markHintShown(h.get<std::string>());
        }
    }
    return s;
}

bool saveSettings(const std::string& path, const GameSettings& s) {
    const nlohmann::json j = {{"sound", s.sound},
                              {"music", s.music},
                              {"vibration", s.vibration},
                              {"reduce_motion", s.reduceMotion},
                              {"hints_shown", s.hintsShown}};
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        out.flush();
        if (!out) {
            log::error("cannot write the settings to {}", temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        log::error("cannot replace the settings file {}: {}", path, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    notifyFileWritten();
    return true;
}

GameSettings& gameSettings() {
    static GameSettings settings;
    return settings;
}

void loadGameSettings() {
    gameSettings() = loadSettings(dataFolder() + "/" + kSettingsFileName);
    applySettings(gameSettings());
}

bool saveGameSettings() {
    return saveSettings(dataFolder() + "/" + kSettingsFileName, gameSettings());
}

void applySettings(const GameSettings& s) {
    AudioMixer& mixer = Audio::get().mixer();
    mixer.setEffectsOn(s.sound);
    mixer.setMusicOn(s.music);
    Haptics::setEnabled(s.vibration);
}

}  // namespace rf
