// The level-complete moment and the first-time hints as the level scenes get them.
#include "hud/moment_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hud/game_settings.h"
#include "hud/hud.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/tween/tween_engine.h"
#include "sounds/game_sounds.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::content {
namespace {

class MomentHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        TweenEngine::install();
        sounds::loadGameSounds();
        Audio::get().mixer().reset();
        gameSettings() = GameSettings();
        applySettings(gameSettings());
        input.setScreenSize(1080, 1920);
        Engine::get().registerScene(1, "moment", [this](Scene& scene) {
            hud = &addHud(scene);
            auto spot = [&](const char* name, Vec3 at) {
                GameObject& o = scene.createObject(name);
                o.transform().setPosition(at);
                return &o.transform();
            };
            player = spot("player", Vec3(0, 1, -6));
            parts = addMomentHud(scene, *hud,
                                 {player, spot("climb", Vec3(-5, 0.75f, -3.5f)),
                                  spot("shop", Vec3(-8, 0, -5)), spot("tent", Vec3(6, 0, -5))});
        });
    }
    void TearDown() override {
        test::resetEngine();
        Audio::get().mixer().reset();
        gameSettings() = GameSettings();
    }
    void load() {
        Engine::get().loadScene(1);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            Engine::get().tick(1.0f / 60);
        }
    }
    int fanfares() const {
        const AudioMixer& m = Audio::get().mixer();
        return m.voicesPlaying(m.find("level_passed"));
    }

    test::TempDataFolder folder;
    // The game's own input: the hint reads the game's touch as the player's input does.
    TouchInput& input = TouchInput::instance();
    UIManager* hud = nullptr;
    MomentParts parts;
    Transform* player = nullptr;
};

TEST_F(MomentHudTest, PassingTheLevelShowsTheBannerConfettiAndFanfareAndPulsesTheButton) {
    load();
    EXPECT_FALSE(parts.moment->Banner->activeSelf());
    hud->SetNextLevelButtonActiveStatus(true);
    frames(1);
    EXPECT_TRUE(parts.moment->Banner->activeInHierarchy());
    EXPECT_EQ(fanfares(), 1);
    const Vec2 start = parts.moment->Confetti[0]->anchoredPosition;
    frames(30);
    EXPECT_GT(glm::length(parts.moment->Confetti[0]->anchoredPosition - start), 50.0f);
    // The button breathes: its scale moves between frames, never below its own size.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float s = hud->NextLevelButton->transform().localScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_GE(smallest, 1.0f - 1e-4f);
    EXPECT_GT(largest - smallest, 0.04f);
    frames(int(parts.moment->BannerSeconds * 60.0f) - 91 + 5);  // to the end of its showing
    EXPECT_FALSE(parts.moment->Banner->activeSelf());
    EXPECT_FALSE(parts.moment->Confetti[0]->gameObject().activeSelf());
}

TEST_F(MomentHudTest, ALevelAlreadyPassedAtTheStartHasNoSecondMoment) {
    Engine::get().loadScene(1);
    hud->NextLevelHolder->setActive(true);
    frames(3);
    EXPECT_FALSE(parts.moment->Banner->activeSelf());
    EXPECT_EQ(fanfares(), 0);
}

TEST_F(MomentHudTest, TheDragHintGoesWithTheFirstDragAndStaysGone) {
    load();
    ASSERT_TRUE(parts.dragHint->Hint->activeSelf());
    const float x0 = parts.dragHint->Hand->anchoredPosition.x;
    frames(20);
    EXPECT_NE(parts.dragHint->Hand->anchoredPosition.x, x0);  // the hand sweeps
    // A touch that does not move is not a drag.
    input.feedPointer(1, PointerAction::Down, 540, 1500);
    frames(10);
    EXPECT_TRUE(parts.dragHint->Hint->activeSelf());
    for (int i = 1; i <= 10; ++i) {
        input.feedPointer(1, PointerAction::Move, 540.0f + 10.0f * float(i), 1500);
        frames(1);
    }
    input.feedPointer(1, PointerAction::Up, 640, 1500);
    frames(2);
    EXPECT_FALSE(parts.dragHint->Hint->activeSelf());
    EXPECT_TRUE(loadSettings(folder.file(kSettingsFileName)).hintShown(DragHint::kHintName));
    load();
    EXPECT_FALSE(parts.dragHint->Hint->activeSelf());
}

// What the player did is told here through the markers' own tests of it; the shipped level's
// tests check those tests against the real climb, sale and tent.
TEST_F(MomentHudTest, ThePlacesArePointedOutOnceEachInTurnAndNoneWhileHeIsOnTheWall) {
    load();
    bool onWall = false, sold = false, selling = false, inTent = false;
    std::vector<PlaceHints::Place>& places = parts.placeHints->Places;
    ASSERT_EQ(places.size(), 3u);
    places[0].done = [&] { return onWall; };
    places[1].done = [&] { return sold; };
    places[2].done = [&] { return inTent; };
    places[2].ready = [&] { return !selling; };
    parts.placeHints->Away = [&] { return onWall; };
    const auto shownHint = [&] {
        const PlaceHints::Place* p = parts.placeHints->current();
        return p ? p->hint : std::string("none");
    };
    auto markerOn = [&](std::size_t i) {
        return parts.placeHints->Places[i].marker->gameObject().activeSelf();
    };
    EXPECT_EQ(shownHint(), "climb");
    EXPECT_TRUE(markerOn(0));
    EXPECT_FALSE(markerOn(1));
    onWall = true;
    frames(2);
    EXPECT_EQ(shownHint(), "shop");
    EXPECT_TRUE(loadSettings(folder.file(kSettingsFileName)).hintShown("climb"));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(markerOn(i)) << "up on the wall: " << i;
    onWall = false;
    frames(2);
    EXPECT_TRUE(markerOn(1));
    inTent = true;  // the tent before the shop: the shop stays pointed out
    frames(2);
    EXPECT_EQ(shownHint(), "shop");
    inTent = false;
    sold = selling = true;  // the tent's turn, but the sale holds the eye until it is over
    frames(2);
    EXPECT_EQ(shownHint(), "tent");
    EXPECT_FALSE(markerOn(1));
    EXPECT_FALSE(markerOn(2));
    selling = false;
    frames(2);
    EXPECT_TRUE(markerOn(2));
    inTent = true;
    frames(2);
    EXPECT_EQ(shownHint(), "none");
    const GameSettings stored = loadSettings(folder.file(kSettingsFileName));
    for (const char* hint : {"climb", "shop", "tent"}) EXPECT_TRUE(stored.hintShown(hint)) << hint;
    load();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(markerOn(i));
}

// The place markers' arrow, turned for a place off the screen: each picture narrows to its tip
// the way it points, from the wide end of its stem at the back, and is even across its way.
TEST_F(MomentHudTest, TheArrowsPicturesPointTheirWays) {
    load();
    const struct {
        const char* sprite;
        Vec2 way;  // in the picture, y down
    } arrows[] = {
        {"hud_arrow_down", {0, 1}}, {"hud_arrow_left", {-1, 0}}, {"hud_arrow_right", {1, 0}}};
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.sprite);
        const std::shared_ptr<Texture> picture = textures::named(arrow.sprite);
        ASSERT_TRUE(picture);
        // Each drawn pixel's place along the way and across it, from the picture's middle.
        std::vector<Vec2> drawn;
        const Vec2 size(picture->width(), picture->height());
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (picture->pixels()[(y * picture->width() + x) * 4 + 3] > 128) {
                    const Vec2 p = (Vec2(x, y) + 0.5f) / size - 0.5f;
                    drawn.push_back(
                        {glm::dot(p, arrow.way), p.x * arrow.way.y - p.y * arrow.way.x});
                }
        ASSERT_FALSE(drawn.empty());
        float back = 1, front = -1, across = 0;
        for (const Vec2& d : drawn) {
            back = std::min(back, d.x);
            front = std::max(front, d.x);
            across += d.y;
        }
        const float slab = (front - back) / 10;
        const auto within = [&](float from, float to) {
            return std::count_if(drawn.begin(), drawn.end(),
                                 [&](const Vec2& d) { return d.x >= from && d.x <= to; });
        };
        EXPECT_LT(2 * within(front - slab, front), within(back, back + slab))
            << "its tip is no narrower than its back";
        EXPECT_NEAR(across / float(drawn.size()), 0.0f, 0.01f) << "lopsided across its way";
    }
}

}  // namespace
}  // namespace rf::content
