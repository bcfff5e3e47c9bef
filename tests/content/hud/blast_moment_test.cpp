// A charge blown in the shipped first level: a warm flash over the world that fades out within
// its time, and a shake of the lens that is strongest at once, eases out and leaves the lens
// exactly where it was; with reduced motion in the settings the flash still shows and the lens
// never moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "camera/camera_controller.h"
#include "hud/blast_moment.h"
#include "hud/game_settings.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BlastMomentTest : public test::ShippedScenesHeadless<> {
protected:
    void SetUp() override {
        startScenes({.width = 720, .height = 1560, .seed = 1, .freshSettings = true});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (Camera* lens = Camera::main()) lens->setPixelSize(720, 1560);
            TouchInput::instance().beginFrame();
            Engine::get().tick(kFrame);
        }
    }

    // Blows the level's first charge and follows the lens's distance from where it rested and
    // the flash's strength, frame by frame, until both have long settled.
    struct Seen {
        std::vector<float> lensMoved;
        std::vector<float> flash;
    };
    Seen blowACharge() {
        Engine::get().loadScene(1);
        frames(30);
        Seen seen;
        const EnviormentManager* wall = EnviormentManager::instance;
        const Camera* lens = Camera::main();
        const BlastMoment* blast = Engine::get().activeScene()->findComponent<BlastMoment>();
        if (!wall || !lens || !blast || wall->InstantiatedDynamites.empty()) {
            ADD_FAILURE() << "no charge, lens or blast moment in the level";
            return seen;
        }
        Dynamite* charge = wall->InstantiatedDynamites.front().get();
        const Vec3 rest = lens->transform().localPosition();
        charge->Blow();
        for (int frame = 0; frame < 60; ++frame) {
            frames(1);
            seen.lensMoved.push_back(glm::length(lens->transform().localPosition() - rest));
            const UiImage* flash = blast->Flash.get();
            seen.flash.push_back(flash && flash->gameObject().activeInHierarchy() ? flash->color.a
                                                                                  : 0.0f);
        }
        return seen;
    }

    test::TempDataFolder data_{"rf_blast_moment"};
};

float largest(const std::vector<float>& v, std::size_t from, std::size_t to) {
    return *std::max_element(v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(to));
}

TEST_F(BlastMomentTest, TheBlastFlashesAndShakesTheViewThenLeavesItAsItWas) {
    const Seen seen = blowACharge();
    ASSERT_EQ(seen.flash.size(), 60u);
    const BlastMoment defaults;
    const auto within = [](float seconds) { return std::size_t(seconds / kFrame); };
    EXPECT_GT(seen.flash.front(), 0.3f);
    EXPECT_TRUE(std::is_sorted(seen.flash.rbegin(), seen.flash.rend())) << "the flash flickers";
    EXPECT_EQ(seen.flash[within(defaults.FlashSeconds) + 1], 0.0f);
    // Eased out: the first third of the shake moves the lens most, the last third least.
    const std::size_t third = within(defaults.ShakeSeconds) / 3;
    const float first = largest(seen.lensMoved, 0, third);
    const float last = largest(seen.lensMoved, 2 * third, 3 * third);
    EXPECT_GT(first, defaults.ShakeUnits * 0.4f);
    EXPECT_LE(first, defaults.ShakeUnits * 1.3f);
    EXPECT_LT(last, first * 0.3f);
    for (std::size_t f = within(defaults.ShakeSeconds) + 2; f < seen.lensMoved.size(); ++f)
        ASSERT_EQ(seen.lensMoved[f], 0.0f) << "frame " << f;
}

TEST_F(BlastMomentTest, WithReducedMotionTheViewStaysStillAndTheFlashStillShows) {
    gameSettings().reduceMotion = true;
    const Seen seen = blowACharge();
    ASSERT_EQ(seen.flash.size(), 60u);
    EXPECT_GT(seen.flash.front(), 0.3f);
    EXPECT_EQ(largest(seen.lensMoved, 0, seen.lensMoved.size()), 0.0f);
}

}  // namespace
}  // namespace rf::content
