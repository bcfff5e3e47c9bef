// The first-time markers through the bot's first level on seed 1, played as a new player would
// through touches alone: each marker goes when he has done what it points to, the climb though
// he steps onto the wall away from the marker's spot, the shop at his first sale and not by
// walking past it, the tent when it shows him the upgrades; none stands over the view while he
// is up on the wall; the tent's waits for a sale under way to end. A marker held at the screen's
// side, its place off the screen, points that way and keeps off the miner walking there and off
// the signs (the full tray's, the shop's name); over its place it points down at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/autoplay.h"
#include "camera/readable_sign.h"
#include "economy/gem_shop.h"
#include "hud/game_settings.h"
#include "hud/pop_up_placement.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_widgets.h"
#include "player/player.h"
#include "player/zones.h"
#include "tests/support/phone_screen.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/widget_on_screen.h"

namespace rf::bot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kHints[] = {"climb", "shop", "tent"};

// The way a shown marker's arrow points, told by its caption: one held at a side leads with "<"
// or ends with ">". It bobs along the way it points, across the screen or up and down.
struct ArrowWay {
    const char* sprite;
    bool across;
};

ArrowWay arrowWay(const std::string& caption) {
    if (caption.front() == '<') return {"hud_arrow_left", true};
    if (caption.back() == '>') return {"hud_arrow_right", true};
    return {"hud_arrow_down", false};
}

class FirstTimeMarkersInPlay
    : public test::ShippedScenesHeadless<::testing::TestWithParam<test::PhoneScreen>> {
protected:
    void SetUp() override {
        startScenes({.width = GetParam().width,
                     .height = GetParam().height,
                     .seed = 1,
                     .freshSettings = true});
        Engine::get().loadScene(1);
    }

    void frame() {
        // Headless nothing draws, so the lens is told the screen's shape as a window would.
        if (Camera* lens = Camera::main()) lens->setPixelSize(GetParam().width, GetParam().height);
        bot_.beforeFrame(Engine::get().activeScene(), Time::time());
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
        ++frames_;
    }

    static std::string markerShown() {
        std::string shown = "none";
        for (const char* hint : kHints) {
            const GameObject* marker =
                Engine::get().activeScene()->find(std::string("Hint_") + hint);
            if (marker && marker->activeInHierarchy()) shown = shown == "none" ? hint : "several";
        }
        return shown;
    }

    Autoplay bot_;
    int frames_ = 0;
    test::TempDataFolder data_{"rf_bot_markers"};
};

TEST_P(FirstTimeMarkersInPlay, EachMarkerGoesWhenItsPlaceHasServedHimAndNoneShowsOnTheWall) {
    // The frame each deed was first seen; its marker may take one more frame to go.
    std::optional<int> climbed, sold, saleOver, upgradesShown;
    // No sale under way and he is on the ground, this frame and the one before: the tent's
    // marker shows, unless it went in the tent. Both are seen by the markers a frame late.
    bool settled = false;
    // How far from the climb spot's middle line he stood when the jump took him.
    float climbDepthOff = 1e9f;
    const auto doneBy = [&](const std::optional<int>& deed) { return deed && frames_ > *deed + 1; };
    while (Time::time() < 90.0 && !gameSettings().hintShown("tent")) {
        frame();
        const Player* player = Player::instance.get();
        const GemShop* shop = GemShop::instance.get();
        ASSERT_TRUE(player && shop);
        if (!player->isOnGround) {
            ASSERT_EQ(markerShown(), "none") << "on the wall at " << Time::time() << " s";
            if (!climbed) {
                climbed = frames_;
                const Vec3 spot =
                    Engine::get().activeScene()->findComponent<JumpZone>()->transform().position();
                const Vec3 at = player->transform().position();
                climbDepthOff = std::abs(at.z - spot.z);
            }
        }
        if (shop->count > 0 && !sold) sold = frames_;
        // Every gem the shop took has landed at its sell point.
        const bool selling = shop->iter < shop->count;
        if (sold && !selling && !saleOver) saleOver = frames_;
        if (selling) {
            ASSERT_NE(markerShown(), "tent") << "over a sale at " << Time::time() << " s";
        }
        const GameObject* panel = Engine::get().activeScene()->find("UpgradePanel");
        if (panel && panel->activeInHierarchy() && !upgradesShown) upgradesShown = frames_;
        const GameSettings& s = gameSettings();
        ASSERT_TRUE(!doneBy(climbed) || s.hintShown("climb")) << "on the wall, the climb undone";
        ASSERT_TRUE(!doneBy(sold) || s.hintShown("shop")) << "sold, the shop's marker still up";
        ASSERT_TRUE(!doneBy(upgradesShown) || s.hintShown("tent")) << "in the tent, its marker up";
        const bool settledBefore = settled;
        settled = !selling && player->isOnGround;
        if (doneBy(saleOver) && settled && settledBefore && !s.hintShown("tent")) {
            ASSERT_EQ(markerShown(), "tent") << "the sale over at " << Time::time() << " s";
        }
        ASSERT_TRUE(!s.hintShown("shop") || sold) << "the shop's marker went before a sale";
        ASSERT_TRUE(!s.hintShown("tent") || upgradesShown) << "the tent's went unvisited";
    }
    ASSERT_TRUE(climbed && sold && saleOver && upgradesShown)
        << "the bot's first round was not played out";
    EXPECT_LT(climbDepthOff, 1.0f) << "the bot's climb started away from the wall's foot, where "
                                      "the climb spot the marker points at is drawn";
    const GameSettings stored = loadSettings(dataFolder() + "/" + kSettingsFileName);
    for (const char* hint : kHints) EXPECT_TRUE(stored.hintShown(hint)) << hint;
}

TEST_P(FirstTimeMarkersInPlay, AMarkerPointsTheWayToItsPlaceAndHeldAtTheSideKeepsOffTheMiner) {
    bool heldAtSide = false;
    // Per marker the arrow's place in it last frame, while its way stayed the same.
    std::map<std::string, std::pair<std::string, Vec2>> lastArrow;
    // By picture, the arrow's nearest and farthest place along its way in the marker.
    std::map<std::string, std::pair<float, float>> bobbed;
    while (Time::time() < 90.0 && !gameSettings().hintShown("tent")) {
        frame();
        Scene& scene = *Engine::get().activeScene();
        const Camera* lens = Camera::main();
        const Player* player = Player::instance.get();
        ASSERT_TRUE(lens && player);
        for (const char* hint : kHints) {
            const GameObject* marker = scene.find(std::string("Hint_") + hint);
            if (!marker || !marker->activeInHierarchy()) continue;
            const UiLabel* label = marker->getComponentInChildren<UiLabel>();
            ASSERT_TRUE(label && !label->text.empty());
            const std::string& caption = label->text;
            const UiRect m = test::widgetOnScreen(*marker);
            // The arrow by its name: the caption wears a backing image of its own.
            const Transform* arrowAt = marker->transform().find("Arrow");
            const UiImage* arrow =
                arrowAt ? arrowAt->gameObject().getComponent<UiImage>() : nullptr;
            ASSERT_TRUE(arrow);
            const ArrowWay way = arrowWay(caption);
            ASSERT_EQ(arrow->sprite, way.sprite) << caption << " at " << Time::time() << " s";
            const UiRect a = test::widgetOnScreen(arrow->gameObject());
            const Vec2 inMarker(a.x - m.x, a.y - m.y);
            const auto last = lastArrow.find(hint);
            if (last != lastArrow.end() && last->second.first == way.sprite) {
                const Vec2 moved = inMarker - last->second.second;
                ASSERT_NEAR(way.across ? moved.y : moved.x, 0.0f, 0.01f)
                    << caption << ": the arrow bobs across its way at " << Time::time() << " s";
            }
            lastArrow[hint] = {way.sprite, inMarker};
            const float along = way.across ? inMarker.x : inMarker.y;
            const auto [range, first] = bobbed.try_emplace(way.sprite, along, along);
            range->second = {std::min(range->second.first, along),
                             std::max(range->second.second, along)};
            if (!way.across) continue;
            heldAtSide = true;
            const ScreenBox box{Vec2(m.x, m.y), Vec2(m.right(), m.bottom())};
            std::vector<ScreenBox> keptOff = readableSignBoxes(scene, *lens);
            if (const auto miner = minerBox(*lens, player->transform().position()))
                keptOff.push_back(*miner);
            for (const ScreenBox& o : keptOff)
                ASSERT_FALSE(box.overlaps(o))
                    << caption << " at " << Time::time() << " s: marker " << m.x << "," << m.y
                    << " " << m.w << "x" << m.h << " over " << o.min.x << "," << o.min.y << " to "
                    << o.max.x << "," << o.max.y;
        }
    }
    EXPECT_TRUE(heldAtSide) << "no marker was held at a side: the round showed nothing to check";
    // The round holds each marker at a side (the climb's and the shop's to the left, the tent's
    // to the right), where it bobs the way it points; one over its place bobs up and down.
    for (const char* sprite : {"hud_arrow_left", "hud_arrow_right"})
        EXPECT_TRUE(bobbed.count(sprite)) << sprite << " never shown";
    for (const auto& [sprite, range] : bobbed)
        EXPECT_GT(range.second - range.first, 8.0f) << sprite << " stood still where it points";
}

const test::PhoneScreen kScreens[] = {test::kPhoneScreens[0], test::kPhoneScreens[1]};

INSTANTIATE_TEST_SUITE_P(Phones, FirstTimeMarkersInPlay, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::bot
