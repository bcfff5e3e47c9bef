// The HUD on the screen shapes phones and windows come in. A finger is the same size whichever
// way the phone is turned, so every widget keeps its size against the screen's shorter side; and
// however wide, short or square the screen, the widgets stay on it and off each other, with the
// upgrade panel and the next-level button both slid in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hud/hud.h"
#include "hud/moment_hud.h"
#include "hud/settings_hud.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_placement.h"
#include "tests/support/hud_scene.h"

namespace rf::content {
namespace {

struct Shape {
    int w, h;
};

std::ostream& operator<<(std::ostream& out, const Shape& s) {
    return out << s.w << "x" << s.h;
}

// The counter, the level bar, the gear, the hide button, the next-level button and the upgrade
// panel with its cards and buy buttons: what the player reads and presses.
const char* const kWidgets[] = {"MoneyPanel",      "LevelPanel",   "GearButton", "HideRocks_button",
                                "NextLevelHolder", "UpgradePanel", "ToolCard",   "TrayCard"};
// The ones that lie side by side on the screen (the cards lie inside the panel).
const char* const kApart[] = {"MoneyPanel",       "LevelPanel",      "GearButton",
                              "HideRocks_button", "NextLevelHolder", "UpgradePanel"};

class HudScreenShapesTest : public test::HudScene<> {
protected:
    void SetUp() override {
        openHud(720, 1280, {}, [this](Scene& scene) {
            addSettingsHud(scene);
            addMomentHud(scene, *hud);
        });
    }
    // Each widget's rectangle in screen pixels (y up) as the last frame laid it out.
    std::map<std::string, UiRect> placedWidgets() {
        std::map<std::string, UiRect> out;
        for (const char* name : kWidgets) out[name] = placed(name);
        return out;
    }
    // The screen with the upgrade panel and the next-level button slid in.
    std::map<std::string, UiRect> everythingShown(Shape shape) {
        input.setScreenSize(shape.w, shape.h);
        hud->SetUpgradePanelActiveStatus(true);
        hud->SetNextLevelButtonActiveStatus(true);
        frames(60);
        return placedWidgets();
    }
};

// What a phone with a notch, a home bar or rounded corners lets the game draw on: every widget
// standing on the screen, the holders of what is not shown yet included, keeps inside it.
TEST_F(HudScreenShapesTest, EveryWidgetOnTheScreenKeepsInsideTheSafeArea) {
    struct Phone {
        Shape shape;
        ScreenInsets insets;
    };
    const Phone phones[] = {{{780, 1688}, {0, 68, 0, 94}},
                            {{1688, 780}, {94, 42, 94, 0}},
                            {{720, 1480}, {0, 32, 0, 48}}};
    for (const Phone& phone : phones) {
        SCOPED_TRACE(testing::Message() << phone.shape);
        input.setScreenSize(phone.shape.w, phone.shape.h);
        input.setSafeInsets(phone.insets);
        frames(5);
        const std::vector<PlacedWidget> widgets = placedScreenWidgets(scene());
        EXPECT_GE(widgets.size(), 3u);
        for (const PlacedWidget& w : widgets) {
            SCOPED_TRACE(w.name);
            EXPECT_GE(w.screen.x, phone.insets.left - 0.5f);
            EXPECT_GE(w.screen.y, phone.insets.bottom - 0.5f);
            EXPECT_LE(w.screen.right(), float(phone.shape.w) - phone.insets.right + 0.5f);
            EXPECT_LE(w.screen.bottom(), float(phone.shape.h) - phone.insets.top + 0.5f);
        }
    }
    input.setSafeInsets({});
}

TEST_F(HudScreenShapesTest, WidgetsKeepTheirSizeAgainstTheShorterSide) {
    const std::map<std::string, UiRect> portrait = everythingShown({720, 1280});
    const Shape shapes[] = {{720, 1560},  {1080, 1920}, {1280, 720},
                            {1920, 1080}, {1280, 600},  {2400, 1080}};
    for (const Shape& shape : shapes) {
        const std::map<std::string, UiRect> turned = everythingShown(shape);
        const float shorter = float(std::min(shape.w, shape.h)) / 720.0f;
        for (const auto& [name, r] : portrait) {
            SCOPED_TRACE(testing::Message() << shape << " " << name);
            EXPECT_NEAR(turned.at(name).w / shorter, r.w, r.w * 0.03f);
            EXPECT_NEAR(turned.at(name).h / shorter, r.h, r.h * 0.03f);
        }
    }
}

TEST_F(HudScreenShapesTest, WidgetsStayOnTheScreenAndOffEachOther) {
    const Shape shapes[] = {{720, 1280}, {720, 1560},  {1080, 1440}, {1000, 900}, {1280, 720},
                            {1280, 600}, {2400, 1080}, {2560, 1080}, {900, 1000}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape);
        // Out: the panel waits wholly under the screen's bottom edge.
        hud->SetUpgradePanelActiveStatus(false);
        frames(30);
        hud->UpgradePanel->setActive(true);
        input.setScreenSize(shape.w, shape.h);
        frames(1);
        const UiRect& out = hud->UpgradePanel->getComponent<RectTransform>()->canvasRect();
        EXPECT_LE(out.bottom(), 0.0f);

        const std::map<std::string, UiRect> at = everythingShown(shape);
        for (const auto& [name, r] : at) {
            SCOPED_TRACE(name);
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.right(), float(shape.w));
            EXPECT_LE(r.bottom(), float(shape.h));
        }
        for (const char* a : kApart)
            for (const char* b : kApart) {
                if (std::string(a) >= b) continue;
                const UiRect& ra = at.at(a);
                const UiRect& rb = at.at(b);
                const bool overlap = ra.x < rb.right() && rb.x < ra.right() && ra.y < rb.bottom() &&
                                     rb.y < ra.bottom();
                EXPECT_FALSE(overlap) << a << " and " << b;
            }
    }
}

}  // namespace
}  // namespace rf::content
