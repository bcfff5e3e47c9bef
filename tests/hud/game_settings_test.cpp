#include "hud/game_settings.h"

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "tests/support/temp_data_folder.h"

namespace rf {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    test::TempDataFolder folder;
    std::string path() const { return folder.file(kSettingsFileName); }
};

TEST_F(GameSettingsTest, RoundTrip) {
    GameSettings s;
    s.sound = false;
    s.vibration = false;
    s.markHintShown("drag");
    s.markHintShown("tent");
    s.markHintShown("drag");
    ASSERT_TRUE(saveSettings(path(), s));
    const GameSettings back = loadSettings(path());
    EXPECT_EQ(back, s);
    EXPECT_EQ(back.hintsShown.size(), 2u);
    EXPECT_FALSE(back.hintShown("climb"));
}

// A file written before reduced motion was a setting keeps its switches, and motion is not
// reduced; once written, the setting comes back.
TEST_F(GameSettingsTest, AnOlderFileLoadsWithMotionNotReducedAndTheSwitchIsStored) {
    test::writeWhole(path(),
                     "{\"sound\": false, \"music\": true, \"vibration\": false, "
                     "\"hints_shown\": [\"drag\"]}\n");
    GameSettings older = loadSettings(path());
    EXPECT_FALSE(older.sound);
    EXPECT_FALSE(older.vibration);
    EXPECT_TRUE(older.hintShown("drag"));
    EXPECT_FALSE(older.reduceMotion);
    older.reduceMotion = true;
    ASSERT_TRUE(saveSettings(path(), older));
    EXPECT_EQ(loadSettings(path()), older);
    test::writeWhole(path(), "{\"reduce_motion\": 1}");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(loadSettings(path()).reduceMotion);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("reduce_motion"), std::string::npos);
}

TEST_F(GameSettingsTest, AMissingFileGivesTheDefaults) {
    EXPECT_EQ(loadSettings(path()), GameSettings());
}

TEST_F(GameSettingsTest, ABrokenFileGivesTheDefaultsAndALogLine) {
    struct Case {
        const char* text;
        GameSettings expected;
    };
    GameSettings musicOff;
    musicOff.music = false;
    const Case cases[] = {
        {"{\"sound\": false, \"music", {}},                    // cut off
        {"not json at all", {}},                               // garbage
        {"[true, false]", {}},                                 // not an object
        {"", {}},                                              // empty
        {"{\"sound\": \"no\", \"music\": false}", musicOff},   // one bad value
        {"{\"music\": false, \"hints_shown\": 7}", musicOff},  // hints not a list
    };
    for (const Case& c : cases) {
        test::writeWhole(path(), c.text);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(loadSettings(path()), c.expected) << c.text;
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("settings file " + path()), std::string::npos) << c.text;
    }
}

TEST_F(GameSettingsTest, AFolderWhereTheFileShouldBeIsBrokenToo) {
    std::filesystem::create_directory(path());
    EXPECT_EQ(loadSettings(path()), GameSettings());
    EXPECT_FALSE(saveSettings(path(), GameSettings()));
}

TEST_F(GameSettingsTest, TheGameSettingsLiveInTheDataFolderAndDriveTheSound) {
    GameSettings stored;
    stored.sound = false;
    stored.music = false;
    stored.vibration = false;
    ASSERT_TRUE(saveSettings(path(), stored));
    loadGameSettings();
    EXPECT_FALSE(Audio::get().mixer().effectsOn());
    EXPECT_FALSE(Audio::get().mixer().musicOn());
    EXPECT_FALSE(Haptics::enabled());
    gameSettings().sound = true;
    ASSERT_TRUE(saveGameSettings());
    EXPECT_TRUE(loadSettings(path()).sound);
    applySettings(GameSettings());
}

}  // namespace
}  // namespace rf
