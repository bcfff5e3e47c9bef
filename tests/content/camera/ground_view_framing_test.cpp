// The ground views over the real levels through the game's own camera, on phone-shaped and
// landscape screens: wherever on the ground the miner stands he is whole on the screen, and
// wherever in the shop's zone he sells the shop's name reads whole beside him.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "camera/readable_sign.h"
#include "content/game_content.h"
#include "content/player/player_level_data.h"
#include "content/shop/shop_level_data.h"
#include "economy/gem_shop.h"
#include "hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "player/player.h"
#include "tests/support/shipped_level_on_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

// Sizes are in pixels, the same units that expectInFrame holds the projected points against. Each
// test below runs once for each of these three screens.
const PhoneScreen kScreens[] = {
    {"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

nlohmann::json readLevel(int sceneIndex) {
    // A file that can't be opened reads as empty input, and parse throws on that, so a wrong path
    // fails the test instead of yielding a level without data.
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, sceneIndex));
    return nlohmann::json::parse(in);
}

// The corners and the middle of the ground inside the shop's zone that the miner can walk on.
std::vector<Vec3> sellingSpots(int sceneIndex, float standingHeight) {
    const nlohmann::json level = readLevel(sceneIndex);
    const std::string source = levelDataPath(RF_SOURCE_DIR, sceneIndex);
    const ShopLevelData shop = parseShopLevelData(level, source);
    const PlayerLevelData player = parsePlayerLevelData(level, source);
    constexpr float kInside = 0.05f;
    const Vec2 half = Vec2(shop.zoneSize.x, shop.zoneSize.z) * 0.5f - kInside;
    const Vec3 middle = shop.position + shop.zoneCenter;
    const float left = std::max(middle.x - half.x, player.groundClampX.x);
    const float right = std::min(middle.x + half.x, player.groundClampX.y);
    const float back = std::max(middle.z - half.y, player.groundClampZ.x);
    const float front = std::min(middle.z + half.y, player.groundClampZ.y);
    std::vector<Vec3> spots;
    for (const float x : {left, right})
        for (const float z : {back, front}) spots.emplace_back(x, standingHeight, z);
    spots.emplace_back((left + right) * 0.5f, standingHeight, (back + front) * 0.5f);
    return spots;
}

// The middle of the tent's zone, at the bench.
Vec3 tentSpot(int sceneIndex, float standingHeight) {
    const PlayerLevelData player =
        parsePlayerLevelData(readLevel(sceneIndex), levelDataPath(RF_SOURCE_DIR, sceneIndex));
    // Only x and z come from the level data. The height is the caller's, so that he stands at the
    // level he had after loading and not at the height of the zone's centre.
    return {player.tent.center.x, standingHeight, player.tent.center.z};
}

// The ground's corners and middle, his start and the tent's bench.
std::vector<Vec3> groundSpots(int sceneIndex, float standingHeight) {
    const nlohmann::json level = readLevel(sceneIndex);
    const PlayerLevelData player =
        parsePlayerLevelData(level, levelDataPath(RF_SOURCE_DIR, sceneIndex));
    std::vector<Vec3> spots;
    // The clamp limits themselves, with no margin: these are the furthest points he can reach,
    // where framing is hardest.
    for (const float x : {player.groundClampX.x, player.groundClampX.y})
        for (const float z : {player.groundClampZ.x, player.groundClampZ.y})
            spots.emplace_back(x, standingHeight, z);
    // The middle spot takes the mean of the limits along z and the world's zero along x. With the
    // four corners, the start and the tent this makes seven spots.
    spots.emplace_back(0.0f, standingHeight,
                       (player.groundClampZ.x + player.groundClampZ.y) * 0.5f);
    spots.emplace_back(player.startPosition.x, standingHeight, player.startPosition.z);
    spots.emplace_back(tentSpot(sceneIndex, standingHeight));
    return spots;
}

// A box on the screen that grows around points. It starts inside out, min huge and max hugely
// negative, so the first point sets both ends. With no points added it stays inverted.
struct ScreenSpan {
    Vec2 min{1e9f};
    Vec2 max{-1e9f};
};

// Where the miner's meshes reach on the screen, from the corners of their world boxes.
ScreenSpan minerOnScreen(const Player& player, const Camera& camera) {
    ScreenSpan span;
    for (const MeshRenderer* r : player.gameObject().getComponentsInChildren<MeshRenderer>()) {
        const Aabb box = r->worldBounds();
        // A renderer without valid bounds would drag the span to a meaningless place, so it is
        // left out.
        if (!box.valid()) continue;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the counter choose the corner: bit 0 for x, bit 1 for y, bit 2 for
            // z. Corner 5, binary 101, is max.x, min.y, max.z.
            const Vec3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                         corner & 4 ? box.max.z : box.min.z);
            // Only the screen x and y are kept. The box corners reach at least as far as the mesh
            // inside them, so the span may be somewhat larger than the miner and the checks lean
            // to the strict side.
            const Vec2 s(camera.worldToScreenPoint(p));
            span.min = glm::min(span.min, s);
            span.max = glm::max(span.max, s);
        }
    }
    return span;
}

// These are EXPECTs, so one call reports all the edges that are crossed, not just the first. A
// point exactly on the frame's edge still passes.
void expectInFrame(const ScreenSpan& span, const PhoneScreen& screen) {
    EXPECT_GE(span.min.x, 0.0f);
    EXPECT_LE(span.max.x, float(screen.width));
    EXPECT_GE(span.min.y, 0.0f);
    EXPECT_LE(span.max.y, float(screen.height));
}

// The parameter is the screen. The tests load the levels themselves, so one case walks through all
// four on the same screen.
class GroundViewFraming : public test::ShippedLevelOnScreen {
protected:
    // Puts the miner at `spot` and lets the camera settle on him there.
    void standAt(Player& player, const Vec3& spot) {
        // He is moved in one jump, before the frames run, so the camera has the whole run to catch
        // up from the previous spot. Measuring right after the jump would catch it on the way.
        player.transform().setPosition(spot);
        run(150);
    }
};

TEST_P(GroundViewFraming, TheShopsNameReadsWholeBesideTheMinerWhileHeSells) {
    const PhoneScreen& screen = GetParam();
    for (int sceneIndex = 1; sceneIndex <= 4; ++sceneIndex) {
        Engine::get().loadScene(sceneIndex);
        run(3);
        // Looked up again after each loadScene, since the objects of the level before don't carry
        // over. The frames run above let the new scene start first.
        Player* player = Player::instance.get();
        const GemShop* shop = GemShop::instance.get();
        ASSERT_TRUE(player && shop);
        const ReadableSign* sign = shop->gameObject().getComponentInChildren<ReadableSign>();
        ASSERT_NE(sign, nullptr);
        // The height is read once, before the first move, so all the spots of a level share the
        // height at which he stood after loading.
        for (const Vec3& spot : sellingSpots(sceneIndex, player->transform().position().y)) {
            SCOPED_TRACE(fmt::format("level {} at ({}, {})", sceneIndex, spot.x, spot.z));
            standAt(*player, spot);
            const Camera* lens = Camera::main();
            ASSERT_NE(lens, nullptr);
            // The box is empty when the sign is behind the camera. That has to be ruled out first,
            // as there would be nothing to hold against the frame.
            const std::optional<ScreenBox> board = sign->boardOnScreen(*lens);
            ASSERT_TRUE(board.has_value()) << "the sign is behind the camera";
            // Sign and miner are measured in the same settled view, so a camera that shows one by
            // pushing the other out fails here.
            expectInFrame({board->min, board->max}, screen);
            expectInFrame(minerOnScreen(*player, *lens), screen);
        }
    }
}

TEST_P(GroundViewFraming, TheMinerStandsWholeOnTheScreenAnywhereOnTheGround) {
    const PhoneScreen& screen = GetParam();
    for (int sceneIndex = 1; sceneIndex <= 4; ++sceneIndex) {
        Engine::get().loadScene(sceneIndex);
        run(3);
        Player* player = Player::instance.get();
        ASSERT_NE(player, nullptr);
        // Unlike the selling test, this goes to the outer limits of the ground, where the shop's
        // sign needn't be in view. Only the miner is checked.
        for (const Vec3& spot : groundSpots(sceneIndex, player->transform().position().y)) {
            SCOPED_TRACE(fmt::format("level {} at ({}, {})", sceneIndex, spot.x, spot.z));
            standAt(*player, spot);
            const Camera* lens = Camera::main();
            ASSERT_NE(lens, nullptr);
            expectInFrame(minerOnScreen(*player, *lens), screen);
        }
    }
}

// The upgrade panel covers the bottom of the screen while he is in the tent, more of it on a
// landscape screen: he stands above it.
TEST_P(GroundViewFraming, TheMinerStandsAboveTheUpgradePanelInTheTent) {
    const PhoneScreen& screen = GetParam();
    for (int sceneIndex = 1; sceneIndex <= 4; ++sceneIndex) {
        SCOPED_TRACE(fmt::format("level {}", sceneIndex));
        Engine::get().loadScene(sceneIndex);
        run(3);
        Player* player = Player::instance.get();
        const UIManager* hud = UIManager::instance.get();
        ASSERT_TRUE(player && hud && hud->canvas && hud->UpgradePanel);
        // Standing at the bench is what should bring the panel up, so its rectangle is read only
        // after this, and the check below makes sure it is showing.
        standAt(*player, tentSpot(sceneIndex, player->transform().position().y));
        const auto* panel = hud->UpgradePanel->getComponent<RectTransform>();
        ASSERT_TRUE(panel && hud->UpgradePanel->activeInHierarchy()) << "the panel is not shown";
        const UiRect& r = panel->canvasRect();
        // The panel's upper edge, y + h in canvas units, turned into screen pixels so that it can
        // be compared with the miner's span. Screen y grows upwards here, which is why the miner's
        // min.y, his feet, must be at or above it.
        const float top = hud->canvas->canvasToScreen(Vec2(0.0f, r.y + r.h)).y;
        const Camera* lens = Camera::main();
        ASSERT_NE(lens, nullptr);
        const ScreenSpan miner = minerOnScreen(*player, *lens);
        EXPECT_GE(miner.min.y, top);
        expectInFrame(miner, screen);
    }
}

// Three tests on three screens make nine cases, each named after its screen.
INSTANTIATE_TEST_SUITE_P(Screens, GroundViewFraming, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
