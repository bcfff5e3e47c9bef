// The game's loading screen, from its first frame to the first frame of the level: one bar that
// only ever moves forward, from where the page's loader left it (nothing on the desktop) to
// full, on the shipped loading scene.
#include <gtest/gtest.h>

#include <vector>

#include "economy/start_scene_loader.h"
#include "hud/loading_wait_bar.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"

namespace rf::content {
namespace {

class LoadingBar : public test::ShippedScenesHeadless<::testing::TestWithParam<float>> {
protected:
    void SetUp() override { startScenes({.width = 720, .height = 1560}); }
    void TearDown() override {
        firstLoaderStart() = 0.0f;
        ShippedScenesHeadless::TearDown();
    }
    test::TempDataFolder data_{"rf_loading_bar"};
};

TEST_P(LoadingBar, MovesOnlyForwardFromWhereThePageLeftItToFull) {
    const float pageShare = GetParam();
    firstLoaderStart() = pageShare;
    Engine::get().loadScene(0);
    const StartSceneLoader* loader = Engine::get().activeScene()->findComponent<StartSceneLoader>();
    ASSERT_TRUE(loader && loader->loading_slider);
    Ref<UiSlider> bar = loader->loading_slider;
    std::vector<float> shown;
    for (int frame = 0; frame < 600 && Engine::get().activeScene()->buildIndex() == 0; ++frame) {
        ASSERT_TRUE(bar) << "the bar went before the level came";
        // What a frame draws: the bar as it stands after the frame's work.
        Engine::get().tick(1.0f / 60);
        if (bar && bar->gameObject().activeInHierarchy()) shown.push_back(bar->value());
    }
    ASSERT_EQ(Engine::get().activeScene()->buildIndex(), 1);
    ASSERT_GE(shown.size(), 60u);
    EXPECT_NEAR(shown.front(), pageShare, 0.02f);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(shown[i], shown[i - 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(PageShares, LoadingBar, ::testing::Values(0.0f, 0.4f));

}  // namespace
}  // namespace rf::content
