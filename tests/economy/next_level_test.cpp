#include <memory>

#include "links/player_links.h"
#include "platform/core/time.h"
#include "platform/sdk/analytics_sdks.h"
#include "tests/economy/economy_fixture.h"

namespace rf::test {
namespace {

class LevelChangeRecorder : public ComponentImpl<LevelChangeRecorder, Behaviour>,
                            public ILevelLoader,
                            public ILevelJumper {
public:
    std::vector<int> loaded;
    int jumps = 0;
    // Game time of the last load; -1 until one is asked for.
    double loadedAt = -1;
    void LoadLevel(int sceneIndex) override {
        loaded.push_back(sceneIndex);
        loadedAt = Time::time();
    }
    void JumpToNextLevel() override { ++jumps; }
};

TEST_F(EconomyTest, NextLevelJumpsMovesTheStatsOnAndLoadsTheFollowingSceneHalfASecondLater) {
    struct Case {
        int runningScene;
        int loadedScene;
    };
    // Two ordinary steps and the wrap from the last scene, 4, back to 1.
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{4, 1}}) {
        SCOPED_TRACE(c.runningScene);
        resetEngine();
        // Without this the next case would start from the level and scene the previous one saved.
        std::filesystem::remove(savePath());
        loadLevel();
        // The manager and the stats each hold a scene number; both are set so that they agree on
        // the one that is running.
        game().currentLvlIndex = c.runningScene;
        stats().playerScene = c.runningScene;
        auto& recorder = hudObject_->addComponent<LevelChangeRecorder>();
        const int levelBefore = stats().playerLevel;
        const double pressedAt = Time::time();

        game().LoadNextLevel();
        EXPECT_EQ(recorder.jumps, 1);
        EXPECT_EQ(stats().playerLevel, levelBefore + 1);
        EXPECT_EQ(stats().playerScene, c.loadedScene);
        EXPECT_EQ(saveLines().front(), "player_stats;" + std::to_string(levelBefore + 1) + ";0;" +
                                           std::to_string(c.loadedScene));
        // With frames of 1/60 s, 25 of them are about 0.42 s, still too early; the ten that follow
        // make about 0.58 s, past the delay.
        frames(25);
        EXPECT_TRUE(recorder.loaded.empty());
        frames(10);
        ASSERT_EQ(recorder.loaded, std::vector<int>{c.loadedScene});
        // A load can only fall on a frame, so it may be up to one frame away from the exact half
        // second.
        EXPECT_NEAR(recorder.loadedAt - pressedAt, 0.5, 1.0 / 60 + 1e-6);
    }
}

class SilentAttribution : public AttributionSdk {
public:
    void initialize(const std::string&, const std::string&, AttributionListener*) override {}
    void start() override {}
    void log(const std::string&, const std::string&) override {}
};

// Writes one line per parameter as "name key value"; an event without parameters leaves no line.
class RecordingEvents : public EventsSdk {
public:
    void start(const EventsSdkConfig&, const std::string&) override {}
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& params) override {
        for (const auto& [key, value] : params) lines.push_back(name + " " + key + " " + value);
    }
    std::vector<std::string> lines;
};

TEST_F(EconomyTest, LevelEventsMarkTheStartOfALevelAndTheNextLevelPress) {
    auto events = std::make_unique<RecordingEvents>();
    // Taken before the pointer is moved away; moving a unique_ptr leaves the object where it is,
    // so the reference stays good.
    const RecordingEvents& recorded = *events;
    // The services stay installed for the rest of the run; the recorder outlives this test.
    setAnalyticsSdks(std::make_unique<SilentAttribution>(), std::move(events));
    writeSave("player_stats;6;0;2\ngame_manager;0;(1.00, 1.00, 1.00)\n");
    loadLevel();
    EXPECT_EQ(recorded.lines, std::vector<std::string>{"Level_Progression Start 6"});
    hudObject_->addComponent<LevelChangeRecorder>();
    game().LoadNextLevel();
    // The press has already raised the level to 7, yet the End event carries 6, the level that was
    // finished.
    EXPECT_EQ(recorded.lines,
              (std::vector<std::string>{"Level_Progression Start 6", "Level_Progression End 6"}));
    // The save file stays in place over the reset, so the level loaded next is the saved 7.
    resetEngine();
    loadLevel();
    ASSERT_EQ(recorded.lines.size(), 3u);
    EXPECT_EQ(recorded.lines.back(), "Level_Progression Start 7") << "the next level starts";
}

}  // namespace
}  // namespace rf::test
