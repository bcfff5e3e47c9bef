#include "platform/core/time.h"
#include "player/player_links.h"
#include "tests/economy/economy_fixture.h"

namespace rf::test {
namespace {

class LevelChangeRecorder : public ComponentImpl<LevelChangeRecorder, Behaviour>,
                            public ILevelLoader,
                            public ILevelJumper {
public:
    std::vector<int> loaded;
    int jumps = 0;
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
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{4, 1}}) {
        SCOPED_TRACE(c.runningScene);
        resetEngine();
        std::filesystem::remove(savePath());
        loadLevel();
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
        frames(25);
        EXPECT_TRUE(recorder.loaded.empty());
        frames(10);
        ASSERT_EQ(recorder.loaded, std::vector<int>{c.loadedScene});
        EXPECT_NEAR(recorder.loadedAt - pressedAt, 0.5, 1.0 / 60 + 1e-6);
    }
}

}  // namespace
}  // namespace rf::test
