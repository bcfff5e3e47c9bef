// The level's end in the shipped levels, laid out for phone-shaped screens and a landscape
// window: the level is passed with prices rising from the tray, and either NEXT is pressed and the
// miner leaps out of the level while the camera catches up with him, or he stays where he is
// for the banner's whole showing. The "LEVEL COMPLETE" banner takes one place for its whole
// showing, whole on the screen, never over the miner or his tray as drawn, the HUD's widgets
// (the next-level button among them) or its own confetti, and no price covers it; its summary
// counts up to the level's tally. With NEXT pressed it is on the screen until the fade. From the
// press until the fade has covered the screen, the leaping miner is whole on it, under the HUD's
// top widgets above him (the money, the level bar, the gear and the hide button), and the
// pressed NEXT button never stands over him.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "gems/gem.h"
#include "hud/level_complete_moment.h"
#include "hud/level_tally.h"
#include "hud/pop_up_placement.h"
#include "hud/settings_panel.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"
#include "player/player.h"
#include "tests/support/drawn_box.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/widget_on_screen.h"
#include "tray/tray.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Ending {
    std::string name;
    int scene;
    int width;
    int height;
    bool onWall;  // else on the ground, where the jump starts with a crouch
};

std::vector<Ending> allEndings() {
    std::vector<Ending> out;
    for (int scene = 1; scene <= 4; ++scene)
        for (const Vec2 size : {Vec2(720, 1280), Vec2(720, 1560), Vec2(1280, 720)})
            for (const bool onWall : {true, false})
                out.push_back({fmt::format("level{}_{}_{}x{}", scene, onWall ? "wall" : "ground",
                                           int(size.x), int(size.y)),
                               scene, int(size.x), int(size.y), onWall});
    return out;
}

void widen(std::optional<ScreenBox>& box, const Vec2& p) {
    if (!box) box = ScreenBox{p, p};
    box->min = glm::min(box->min, p);
    box->max = glm::max(box->max, p);
}

class LevelEndMoment : public test::ShippedScenesHeadless<::testing::TestWithParam<Ending>> {
protected:
    void SetUp() override {
        startScenes({.width = GetParam().width, .height = GetParam().height, .seed = 1});
        Engine::get().loadScene(GetParam().scene);
        frames(60);
        scene_ = Engine::get().activeScene();
        hud_ = scene_->findComponent<UIManager>();
        moment_ = scene_->findComponent<LevelCompleteMoment>();
        player_ = Player::instance.get();
        tray_ = scene_->findComponent<Tray>();
        ASSERT_TRUE(hud_ && moment_ && player_ && tray_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The renderer gives the lens the screen's size as it draws; here nothing draws.
            if (Camera* camera = Camera::main())
                camera->setPixelSize(GetParam().width, GetParam().height);
            TouchInput::instance().beginFrame();
            Engine::get().tick(kFrame);
        }
    }
    // The miner and his tray as drawn: the screen box of their meshes' corners.
    std::optional<ScreenBox> heroOnScreen(const Camera& camera) const {
        std::vector<MeshRenderer*> parts =
            player_->gameObject().getComponentsInChildren<MeshRenderer>();
        for (const Ref<Transform>& side : {tray_->bone_1, tray_->bone_2})
            parts.push_back(side->gameObject().getComponent<MeshRenderer>());
        std::optional<ScreenBox> box;
        for (const MeshRenderer* r : parts) {
            const Aabb b = r->worldBounds();
            for (const float x : {b.min.x, b.max.x})
                for (const float y : {b.min.y, b.max.y})
                    for (const float z : {b.min.z, b.max.z}) {
                        const Vec3 p = camera.worldToScreenPoint(Vec3(x, y, z));
                        if (p.z > 0.0f) widen(box, Vec2(p));
                    }
        }
        return box;
    }
    // The banner's plate as drawn, in screen pixels; none while it is not shown.
    static std::optional<ScreenBox> widgetOnScreen(const GameObject* widget,
                                                   const UiCanvas& canvas) {
        if (!widget || !widget->activeInHierarchy()) return std::nullopt;
        const UiRect r = widget->getComponent<RectTransform>()->canvasRect();
        const float s = canvas.scale();
        return ScreenBox{Vec2(r.x, r.y) * s, Vec2(r.right(), r.bottom()) * s};
    }
    // The widgets hung from the top of the screen, each on its own canvas.
    std::vector<ScreenBox> topWidgetsOnScreen() const {
        const SettingsPanel* settings = scene_->findComponent<SettingsPanel>();
        std::vector<ScreenBox> out;
        for (const GameObject* widget :
             {&hud_->MoneyIcon->transform().parent()->gameObject(),
              &hud_->progress_slider->transform().parent()->gameObject(),
              hud_->HideRocks_button.get(), settings ? settings->GearButton.get() : nullptr}) {
            const UiCanvas* canvas = widget ? test::canvasOf(*widget) : nullptr;
            if (!canvas) continue;
            if (const auto box = widgetOnScreen(widget, *canvas)) out.push_back(*box);
        }
        return out;
    }
    std::optional<ScreenBox> bannerOnScreen() const {
        return widgetOnScreen(moment_->BannerPlate.get(), *moment_->Canvas);
    }
    std::vector<ScreenBox> popUpsOnScreen(const Camera& camera) const {
        std::vector<ScreenBox> out;
        for (GameObject* o : scene_->rootObjects())
            if (o->name() == "Sell_Pop_Up" && !o->isDestroyPending())
                if (const auto box = test::drawnBox(camera, *o)) out.push_back(*box);
        return out;
    }
    float blackness() const {
        const GameObject* black = hud_->BlackPanel.get();
        if (!black || !black->activeInHierarchy()) return 0.0f;
        const UiImage* image = black->getComponent<UiImage>();
        return image ? image->color.a : 0.0f;
    }
    // Where the level ends: on the ground where it starts, or on the wall.
    void reachTheEnd() {
        if (!GetParam().onWall) return;
        // Into the jump zone: the walk onto the wall, and a moment on it.
        player_->transform().setPosition(player_->jumpZone->transform().position());
        frames(150);
        ASSERT_FALSE(player_->IsOnGround());
    }
    // The last gems picked up pass the level: their prices rise from the tray as it shows.
    void passTheLevel() {
        for (int i = 0; i < 3; ++i) {
            GameObject& o = Engine::get().templates().createObject("gem");
            Gem& gem = o.addComponent<Gem>();
            gem.type = GemType(1 + i);
            hud_->InstantiateSellPopUp(gem, tray_->transform().position() + Vec3(0, 0.3f, 0),
                                       0.1f * float(i));
        }
        hud_->SetNextLevelButtonActiveStatus(true);
    }

    // From the press of NEXT `framesBeforePress` after the level is passed until the fade has
    // covered the screen, the first frame, if any, at which the leaping miner is not whole on
    // the screen, comes up into the HUD's top widgets, or is under the pressed button; in the
    // wall's case the climber also stands high on the wall, where the leap's view once lost him
    // at the top.
    void watchTheLeap(int framesBeforePress) {
        reachTheEnd();
        if (GetParam().onWall) {
            player_->transform().setPosition(player_->transform().position() +
                                             Vec3(0.0f, 6.0f, 0.0f));
            frames(60);
        }
        passTheLevel();
        frames(framesBeforePress);
        hud_->LoadNextLevel();
        const Ending& screen = GetParam();
        std::string outOfFrame, intoHud, underNext;
        float lowest = 1e9f, highest = -1e9f;  // the miner's height in the world
        for (int frame = 0; frame < 400 && blackness() < 1.0f; ++frame) {
            frames(1);
            const Camera& camera = *Camera::main();
            const std::optional<ScreenBox> hero = heroOnScreen(camera);
            ASSERT_TRUE(hero) << "frame " << frame;
            const auto at = [&] {
                return fmt::format("frame {}: miner x {:.0f}-{:.0f} y {:.0f}-{:.0f}", frame,
                                   hero->min.x, hero->max.x, hero->min.y, hero->max.y);
            };
            if (outOfFrame.empty() &&
                (hero->min.x < 0.0f || hero->min.y < 0.0f || hero->max.x > float(screen.width) ||
                 hero->max.y > float(screen.height)))
                outOfFrame = at();
            // Under each of them whose column he shares.
            for (const ScreenBox& widget : topWidgetsOnScreen())
                if (intoHud.empty() && hero->min.x < widget.max.x && widget.min.x < hero->max.x &&
                    hero->max.y > widget.min.y)
                    intoHud = at() + fmt::format(", a top widget x {:.0f}-{:.0f} from y {:.0f}",
                                                 widget.min.x, widget.max.x, widget.min.y);
            const auto next = widgetOnScreen(hud_->NextLevelButton.get(), *hud_->canvas);
            if (underNext.empty() && next && next->overlaps(*hero)) underNext = at();
            lowest = std::min(lowest, player_->transform().position().y);
            highest = std::max(highest, player_->transform().position().y);
        }
        EXPECT_GE(blackness(), 1.0f) << "the fade never covered the screen";
        EXPECT_GT(highest - lowest, 10.0f) << "he hardly rose";
        EXPECT_EQ(outOfFrame, "");
        EXPECT_EQ(intoHud, "");
        EXPECT_EQ(underNext, "");
    }

    Scene* scene_ = nullptr;
    UIManager* hud_ = nullptr;
    LevelCompleteMoment* moment_ = nullptr;
    Player* player_ = nullptr;
    Tray* tray_ = nullptr;
    test::TempDataFolder data_{"rf_level_end"};
};

// From the level's passing, with NEXT pressed a moment later or never, until the banner has
// gone or the fade has covered the screen: the first fault of each kind, and how the showing went.
struct BannerWatch {
    std::string moved, outOfFrame, minerCovered, hudCovered, confettiCovered, priceCovered;
    int framesShown = 0;
    bool shownAsTheFadeBegins = false;
    bool goneBeforeTheFade = false;
};

TEST_P(LevelEndMoment, TheBannerTakesOnePlaceOffTheMinerTheHudAndItsConfetti) {
    const Ending& screen = GetParam();
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "NEXT pressed" : "NEXT not pressed");
        if (!press) {  // a fresh start of the level
            TearDown();
            SetUp();
        }
        reachTheEnd();
        passTheLevel();
        BannerWatch w;
        std::optional<ScreenBox> first;
        for (int frame = 0; frame < 400 && blackness() < 1.0f; ++frame) {
            if (press && frame == 10) hud_->LoadNextLevel();
            const bool fadeBegins = blackness() > 0.0f;
            frames(1);
            const Camera& camera = *Camera::main();
            const std::optional<ScreenBox> banner = moment_->bannerPlace();
            if (!banner) {
                w.goneBeforeTheFade = w.goneBeforeTheFade || (press && w.framesShown > 0);
                if (!press && w.framesShown > 0) break;
                continue;
            }
            ++w.framesShown;
            w.shownAsTheFadeBegins = w.shownAsTheFadeBegins || fadeBegins;
            const auto at = [&](const ScreenBox& other) {
                return fmt::format(
                    "frame {}: banner x {:.0f}-{:.0f} y {:.0f}-{:.0f}, other x "
                    "{:.0f}-{:.0f} y {:.0f}-{:.0f}",
                    frame, banner->min.x, banner->max.x, banner->min.y, banner->max.y, other.min.x,
                    other.max.x, other.min.y, other.max.y);
            };
            // Its place as chosen, and as the canvas lays it out.
            const std::optional<ScreenBox> drawn =
                widgetOnScreen(moment_->Banner.get(), *moment_->Canvas);
            ASSERT_TRUE(drawn);
            if (!first) first = drawn;
            if (w.moved.empty() && (glm::length(drawn->min - first->min) > 0.5f ||
                                    glm::length(drawn->max - first->max) > 0.5f))
                w.moved = at(*first);
            if (w.outOfFrame.empty() &&
                (drawn->min.x < 0.0f || drawn->min.y < 0.0f || drawn->max.x > float(screen.width) ||
                 drawn->max.y > float(screen.height)))
                w.outOfFrame = at(*drawn);
            const std::optional<ScreenBox> hero = heroOnScreen(camera);
            ASSERT_TRUE(hero);
            if (w.minerCovered.empty() && drawn->overlaps(*hero)) w.minerCovered = at(*hero);
            std::vector<ScreenBox> hud = topWidgetsOnScreen();
            if (const auto next = widgetOnScreen(hud_->NextLevelButton.get(), *hud_->canvas))
                hud.push_back(*next);
            for (const ScreenBox& widget : hud)
                if (w.hudCovered.empty() && drawn->overlaps(widget)) w.hudCovered = at(widget);
            for (const Ref<RectTransform>& piece : moment_->Confetti)
                if (const auto box = widgetOnScreen(&piece->gameObject(), *moment_->Canvas))
                    if (w.confettiCovered.empty() && drawn->overlaps(*box))
                        w.confettiCovered = at(*box);
            for (const ScreenBox& price : popUpsOnScreen(camera))
                if (w.priceCovered.empty() && drawn->overlaps(price)) w.priceCovered = at(price);
            if (moment_->GemsValue && frame == int(moment_->CountSeconds / kFrame) + 2) {
                const LevelTally& tally = hud_->levelTally();
                EXPECT_GE(tally.gems, 3);
                EXPECT_EQ(moment_->GemsValue->text, std::to_string(tally.gems));
                EXPECT_EQ(moment_->MoneyValue->text, "$" + std::to_string(tally.money));
                EXPECT_EQ(moment_->BestValue->text, "$" + std::to_string(tally.bestPrice));
            }
        }
        EXPECT_EQ(w.moved, "") << "the banner moved";
        EXPECT_EQ(w.outOfFrame, "");
        EXPECT_EQ(w.minerCovered, "");
        EXPECT_EQ(w.hudCovered, "");
        EXPECT_EQ(w.confettiCovered, "");
        EXPECT_EQ(w.priceCovered, "");
        if (press) {
            EXPECT_GE(blackness(), 1.0f) << "the fade never covered the screen";
            EXPECT_TRUE(w.shownAsTheFadeBegins);
            EXPECT_FALSE(w.goneBeforeTheFade);
        } else {
            EXPECT_GE(float(w.framesShown) * kFrame, moment_->BannerSeconds - 0.1f);
        }
    }
}

TEST_P(LevelEndMoment, TheLeapingMinerStaysWholeUnderTheHudsTopAndOffThePressedButton) {
    watchTheLeap(10);
}

// Pressed long after the banner has gone, with no way of his foreseen before the press.
TEST_P(LevelEndMoment, TheLeapingMinerStaysWholeAndOffTheButtonPressedLongAfterTheBanner) {
    watchTheLeap(240);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelEndMoment, ::testing::ValuesIn(allEndings()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rf::content
