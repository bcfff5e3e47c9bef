// The blast and the level's end in the shipped first level, drawn in a window at a tall phone's
// screen and a landscape window's, the pictures kept beside the test binary: a blown charge
// brightens the picture with its flash, and the level's end shows its banner's plate where the
// banner took its place.
#include <gtest/gtest.h>

#include <string>

#include "camera/camera_controller.h"
#include "gems/gem.h"
#include "hud/level_complete_moment.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "tests/support/first_level_in_window.h"
#include "tests/support/phone_screen.h"
#include "tray/tray.h"
#include "wall/dynamite.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {{"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

double meanBrightness(const std::vector<unsigned char>& rgba) {
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
    return sum / double(rgba.size() / 4);
}

using MomentsPicture = test::FirstLevelInWindow;

TEST_P(MomentsPicture, ABlownChargeFlashesThePicture) {
    test::ChargeBeside beside;
    ASSERT_NO_FATAL_FAILURE(standBesideFirstCharge(beside));
    const double before = meanBrightness(picture(name("before_blast")));
    beside.charge->Blow();
    run(4);
    const double flashed = meanBrightness(picture(name("blast")));
    // The warm wash lifts the whole picture's mean by about 20 of 255 under the HUD's dark
    // plates (1280x720 shows the least of it); without a flash the blast's first frames leave
    // the mean within a few.
    EXPECT_GT(flashed, before + 15.0) << before << " then " << flashed;
}

TEST_P(MomentsPicture, TheLevelsEndShowsItsBannerWhereItTookItsPlace) {
    UIManager* hud = UIManager::instance.get();
    const Tray* tray = Engine::get().activeScene()->findComponent<Tray>();
    const LevelCompleteMoment* moment =
        Engine::get().activeScene()->findComponent<LevelCompleteMoment>();
    ASSERT_TRUE(hud && tray && moment);
    for (int i = 0; i < 5; ++i) {
        GameObject& o = Engine::get().templates().createObject("gem");
        Gem& gem = o.addComponent<Gem>();
        gem.type = GemType(1 + 3 * i);
        hud->InstantiateSellPopUp(gem, tray->transform().position() + Vec3(0, 0.3f, 0), 0.0f);
    }
    hud->SetNextLevelButtonActiveStatus(true);
    run(int(moment->CountSeconds * 60.0f) + 10);
    const std::vector<unsigned char> rgba = picture(name("level_end"));
    const std::optional<ScreenBox> place = moment->bannerPlace();
    ASSERT_TRUE(place);
    // Inside the plate's top left corner, clear of its rim and its title.
    const int x = int(place->min.x) + 40;
    const int y = int(place->max.y) - 14;
    const std::size_t i = (std::size_t(y) * std::size_t(width()) + std::size_t(x)) * 4;
    ASSERT_LT(i + 2, rgba.size());
    // The plate's burnt orange, dark enough for its white text (about 179, 85, 0); a falling
    // piece of the yellow confetti may cross the spot.
    EXPECT_GT(rgba[i], 150) << "red at " << x << ", " << y;
    EXPECT_GT(rgba[i + 1], 60);
    EXPECT_LT(rgba[i + 2], 90);
}

INSTANTIATE_TEST_SUITE_P(Screens, MomentsPicture, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
