// Every text the player meets, drawn in a real window on two phones and a landscape window, read
// back from the frame: how tall its glyphs stand and how they stand out from what is behind
// them. Each text is drawn once as it is and once with its glyphs taken away (its colour made
// clear, its shadow kept out), so the pixels that change and wear the text's colour are its
// glyphs, and the second frame holds what is behind them. The height is the tallest stroke of
// ink in one column (the stem of an L, a 1 or a d: the text's capital or ascender height); the
// contrast is the WCAG ratio of the glyphs' drawn colour to the pixels behind them, the worst
// tenth of them, so a plate with a bright hole under a letter fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "economy/player_stats.h"
#include "hud/game_settings.h"
#include "hud/goal_tips.h"
#include "hud/save_notice.h"
#include "hud/settings_panel.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/world_text.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"
#include "player/player.h"
#include "tests/support/level_in_window.h"
#include "tests/support/phone_screen.h"
#include "tray/tray.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {
    {"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

// 24 pixels on a portrait phone 720 pixels wide, where the canvas draws at two thirds of its
// units; other screens in proportion to their canvas's scale.
constexpr float kLeastHeightAt720 = 24;
constexpr float kScaleAt720 = 720.0f / 1080.0f;
constexpr double kLeastContrast = 4.5;

// Above this a pixel plainly changed when the glyphs went.
constexpr int kChanged = 40;
// A changed pixel is ink when its colour is this near the glyphs' own.
constexpr int kNearInk = 70;

// What a moment of the game shows: the state the test puts the level into.
struct Moment {
    const char* name;
    int scene;  // 0: the loading scene
    std::function<void()> setUp;
    // By then a player has dragged and climbed: those first-time hints are gone.
    bool past_first_hints = true;
    // The goal tip the moment brings up, which must be on the screen to be read.
    const char* tip = nullptr;
};

// Quoted, its line breaks shown as " / ", for one row of the printed table.
std::string oneLine(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) out += c == '\n' ? std::string(" / ") : std::string(1, c);
    return out + "\"";
}

double luminance(const unsigned char* rgb) {
    double l[3];
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        l[c] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Reading {
    std::string text;
    int height = 0;       // pixels
    double contrast = 0;  // the worst tenth of the pixels behind the glyphs
    bool drawn = false;   // any glyph on the screen at all
};

// A text that can be taken away and put back: a label of a canvas or a text in the world.
struct Text {
    std::string name;
    std::string text;
    Color color;
    std::function<void(bool)> show;
};

class TextLegibility : public test::LevelInWindow<std::tuple<int, PhoneScreen>> {
protected:
    void SetUp() override {
        const PhoneScreen& screen = std::get<1>(GetParam());
        open(screen.width, screen.height);
        // A new player's settings: the first-time hints show.
        gameSettings() = GameSettings{};
    }
    void TearDown() override {
        gameSettings() = GameSettings{};
        LevelInWindow::TearDown();
    }

    std::vector<Text> textsOnScreen() {
        std::vector<Text> out;
        for (GameObject* root : Engine::get().activeScene()->rootObjects()) {
            for (UiLabel* label : root->getComponentsInChildren<UiLabel>()) {
                if (label->text.empty() || label->color.a < 0.5f) continue;
                Ref<UiLabel> ref(label);
                const Color color = label->color;
                const bool shadow = label->shadow;
                out.push_back(
                    {label->gameObject().name(), label->text, color, [ref, color, shadow](bool on) {
                         if (!ref) return;
                         ref->color = on ? color : Color(color.r, color.g, color.b, 0);
                         ref->shadow = on && shadow;
                     }});
            }
            for (WorldText* world : root->getComponentsInChildren<WorldText>()) {
                if (world->text.empty() || !world->enabled) continue;
                Ref<WorldText> ref(world);
                out.push_back(
                    {world->gameObject().name(), world->text, world->color, [ref](bool on) {
                         if (ref) ref->enabled = on;
                     }});
            }
        }
        return out;
    }

    Reading read(const Text& t, const std::vector<unsigned char>& with) {
        t.show(false);
        const std::vector<unsigned char> without = pixels();
        t.show(true);
        const int w = width(), h = height();
        std::vector<char> ink(std::size_t(w) * std::size_t(h), 0);
        const int target[3] = {int(t.color.r * 255), int(t.color.g * 255), int(t.color.b * 255)};
        std::vector<double> behind;
        std::vector<std::array<int, 3>> glyph;
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* a = &with[std::size_t(i) * 4];
            const unsigned char* b = &without[std::size_t(i) * 4];
            int changed = 0, off = 0;
            for (int c = 0; c < 3; ++c) {
                changed = std::max(changed, std::abs(a[c] - b[c]));
                off = std::max(off, std::abs(a[c] - target[c]));
            }
            if (changed <= kChanged || off > kNearInk) continue;
            ink[std::size_t(i)] = 1;
            behind.push_back(luminance(b));
            glyph.push_back({a[0], a[1], a[2]});
        }
        Reading r;
        r.text = t.text;
        if (glyph.empty()) return r;
        r.drawn = true;
        for (int x = 0; x < w; ++x) {
            int run = 0;
            for (int y = 0; y < h; ++y) {
                run = ink[std::size_t(y) * std::size_t(w) + std::size_t(x)] ? run + 1 : 0;
                r.height = std::max(r.height, run);
            }
        }
        // The glyphs' drawn colour: the middle of their ink, channel by channel.
        unsigned char drawn[3];
        for (int c = 0; c < 3; ++c) {
            std::vector<int> v;
            for (const auto& g : glyph) v.push_back(g[std::size_t(c)]);
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            drawn[c] = static_cast<unsigned char>(v[v.size() / 2]);
        }
        const double ink_l = luminance(drawn);
        std::vector<double> ratios;
        for (double l : behind) ratios.push_back(contrast(ink_l, l));
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
        r.contrast = ratios[ratios.size() / 10];
        return r;
    }

    float leastHeight() const {
        const UiCanvas* canvas = Engine::get().activeScene()->findComponent<UiCanvas>();
        return kLeastHeightAt720 * (canvas ? canvas->scale() : kScaleAt720) / kScaleAt720;
    }

    // Every text of the moment on the screen, read; printed as a table; the smallest height
    // and contrast of the moment's texts are checked.
    void checkMoment(const Moment& m) {
        const PhoneScreen& screen = std::get<1>(GetParam());
        SCOPED_TRACE(fmt::format("{} at {}", m.name, screen.name));
        const std::vector<unsigned char> with =
            picture(fmt::format("text_{}_{}", m.name, screen.name));
        const float least = leastHeight();
        int read_ = 0;
        for (const Text& t : textsOnScreen()) {
            const Reading r = read(t, with);
            if (!r.drawn) continue;
            ++read_;
            std::printf("%-9s %-14s %-22s %-32s %3d px %5.1f:1\n", screen.name, m.name,
                        t.name.c_str(), oneLine(t.text).substr(0, 32).c_str(), r.height,
                        r.contrast);
            SCOPED_TRACE(fmt::format("{} \"{}\"", t.name, t.text));
            EXPECT_GE(float(r.height), least);
            EXPECT_GE(r.contrast, kLeastContrast);
        }
        EXPECT_GT(read_, 0) << "no text drawn";
    }

    void loadLevel(int scene) {
        Engine::get().loadScene(scene);
        run(3);
    }
};

UIManager& hud() {
    return *UIManager::instance;
}

// A player past every marker and every goal tip but `tip`, so that one is next.
void onlyTipLeft(const char* tip) {
    for (const char* hint : {"shop", "tent", "tip_bar", "tip_charge", "tip_xray"})
        if (std::string(hint) != tip) gameSettings().markHintShown(hint);
}

const Moment kMoments[] = {
    {"loading", 0, [] {}, false},
    // A new player's first look: the drag hint and the climb marker over the world.
    {"start", 1, [] {}, false},
    {"tent", 1,
     [] {
         hud().SetUpgradePanelActiveStatus(true);
         hud().CheckUpgradePrices();
     }},
    // Money enough for both upgrades: the buy buttons in their own colour.
    {"tent_rich", 1,
     [] {
         if (PlayerStats::instance) PlayerStats::instance->ChangeMoneyCountSave(12345);
         hud().SetUpgradePanelActiveStatus(true);
         hud().CheckUpgradePrices();
     }},
    {"full_tray", 1,
     [] {
         if (auto* tray = Engine::get().activeScene()->findComponent<Tray>();
             tray && tray->max_sprite)
             tray->max_sprite->setActive(true);
     }},
    {"paused", 1,
     [] {
         if (auto* p = Engine::get().activeScene()->findComponent<SettingsPanel>()) p->Open();
     }},
    // The longest of the notice's reasons, and a note of one long line.
    {"save_notice", 1,
     [] {
         if (auto* n = Engine::get().activeScene()->findComponent<SaveNotice>()) {
             if (n->reason)
                 n->reason->text = std::string(SaveNotice::message(SaveProblem::FileTooLarge));
             if (n->panel) n->panel->setActive(true);
         }
     }},
    {"save_note", 1,
     [] {
         if (auto* n = Engine::get().activeScene()->findComponent<SaveNotice>()) {
             if (n->reason)
                 n->reason->text =
                     SaveNotice::inLines("The file is too large; only its start was read.");
             if (n->panel) n->panel->setActive(true);
         }
     }},
    // The goal tips, each at its first moment: gem money in the bar, a charge in view (one stands
    // in the first view of the level), the rocks hidden.
    {"tip_bar", 1,
     [] {
         onlyTipLeft("tip_bar");
         Player::instance->collectedMnyCount = 10;
     },
     true, "tip_bar"},
    {"tip_charge", 1, [] { onlyTipLeft("tip_charge"); }, true, "tip_charge"},
    {"tip_xray", 1,
     [] {
         onlyTipLeft("tip_xray");
         hud().HideRocks();
     },
     true, "tip_xray"},
};

TEST_P(TextLegibility, EveryTextIsTallAndStandsOutFromWhatIsBehindIt) {
    const Moment& m = kMoments[std::get<0>(GetParam())];
    if (m.past_first_hints)
        for (const char* hint : {"drag", "climb"}) gameSettings().markHintShown(hint);
    loadLevel(m.scene);
    m.setUp();
    run(40);
    if (m.tip) {
        const GoalTips* tips = Engine::get().activeScene()->findComponent<GoalTips>();
        ASSERT_TRUE(tips && tips->shown()) << "no goal tip on the screen";
        ASSERT_EQ(tips->shown()->hint, m.tip);
    }
    checkMoment(m);
}

INSTANTIATE_TEST_SUITE_P(Moments, TextLegibility,
                         ::testing::Combine(::testing::Range(0, int(std::size(kMoments))),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             return fmt::format("{}_{}", kMoments[std::get<0>(info.param)].name,
                                                std::get<1>(info.param).name);
                         });

}  // namespace
}  // namespace rf::content
