// The screens over the play view on the shapes phones and windows come in: the save-failure
// notice keeps to the top of the screen, off the HUD's widgets and the middle of the view where
// the miner is; the loading screen stands whole, its bar and caption clear under the title's
// band.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hud/hud.h"
#include "hud/save_notice.h"
#include "hud/settings_hud.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/hud_scene.h"

namespace rf::content {
namespace {

struct Shape {
    int w, h;
    ScreenInsets insets;  // a phone's notch and home bar, in pixels
};

std::ostream& operator<<(std::ostream& out, const Shape& s) {
    return out << s.w << "x" << s.h << (s.insets == ScreenInsets{} ? "" : " notched");
}

const Shape kShapes[] = {{720, 1280, {}},
                         {720, 1560, {}},
                         {1080, 1440, {}},
                         {1000, 900, {}},
                         {1280, 720, {}},
                         {1280, 600, {}},
                         {2400, 1080, {}},
                         {900, 1000, {}},
                         {720, 1560, {0, 68, 0, 96}},
                         {1560, 720, {96, 40, 68, 0}}};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class NoticesOnScreenShapesTest : public test::HudScene<> {
protected:
    void SetUp() override {
        openHud(720, 1280, {}, [](Scene& scene) { addSettingsHud(scene); });
    }
    void expectOnScreen(const UiRect& r, Shape shape) {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.right(), float(shape.w));
        EXPECT_LE(r.bottom(), float(shape.h));
    }
};

TEST_F(NoticesOnScreenShapesTest, TheSaveNoticeKeepsToTheTopOffTheHud) {
    const char* const hudWidgets[] = {"MoneyPanel",       "LevelPanel",      "GearButton",
                                      "HideRocks_button", "NextLevelHolder", "UpgradePanel"};
    hud->SetUpgradePanelActiveStatus(true);
    hud->SetNextLevelButtonActiveStatus(true);
    // Shown as a failed save shows it.
    SaveNotice* notice = scene().findComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    notice->panel->setActive(true);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape);
        input.setScreenSize(shape.w, shape.h);
        input.setSafeInsets(shape.insets);
        frames(60);
        const UiRect notice = placed("SaveNoticePanel");
        expectOnScreen(notice, shape);
        // Above the middle of the view, where the camera keeps the miner.
        EXPECT_GE(notice.y, 0.6f * float(shape.h));
        for (const char* name : hudWidgets)
            EXPECT_FALSE(overlap(notice, placed(name))) << "over " << name;
    }
}

TEST_F(NoticesOnScreenShapesTest, TheLoadingScreenStandsWholeItsBarClearUnderTheBand) {
    const char* const parts[] = {"Title", "Subtitle", "Gem", "Caption", "LoadingSlider"};
    const GameObject* screen = hud->LoadingPanel.get();
    ASSERT_NE(screen, nullptr);
    hud->LoadingPanel->setActive(true);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape);
        input.setScreenSize(shape.w, shape.h);
        input.setSafeInsets(shape.insets);
        frames(1);
        for (const char* name : parts) {
            SCOPED_TRACE(name);
            expectOnScreen(placed(name, screen), shape);
        }
        // A finger's width between the band's lower edge and the caption: 100 canvas units.
        const float unit = hud->canvas->scale();
        const UiRect caption = placed("Caption", screen);
        EXPECT_GE(placed("Band", screen).y - caption.bottom(), 100.0f * unit);
        EXPECT_GE(caption.y, placed("LoadingSlider", screen).bottom());
    }
}

}  // namespace
}  // namespace rf::content
