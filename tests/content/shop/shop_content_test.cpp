#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "camera/camera_controller.h"
#include "content/camera/add_camera.h"
#include "content/camera/camera_level_data.h"
#include "content/shop/add_carrying.h"
#include "content/shop/add_shop.h"
#include "content/shop/shop_level_data.h"
#include "content/shop/tent_model.h"
#include "content/tray/add_tray.h"
#include "content/wall/wall_level_data.h"
#include "economy/gem_shop.h"
#include "links/climber_link.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "player/rope_look.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/rope.h"
#include "tray/tray.h"
#include "tray/tray_carrier.h"

namespace rf::content {
namespace {

using ::testing::HasSubstr;

// Gives the raw JSON, so that each parser under test gets the same unprocessed level; a file that
// cannot be opened makes the parse throw and fails the test.
nlohmann::json readLevel(int sceneIndex) {
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, sceneIndex));
    return nlohmann::json::parse(in);
}

TEST(ShopLevelData, TheShippedLevelsPlaceTheShopLeftOfTheWallAndTheRopeAboveIt) {
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json level = readLevel(i);
        const std::string source = levelDataPath(RF_SOURCE_DIR, i);
        const WallLevelData wall = parseWallLevelData(level, source);
        const ShopLevelData shop = parseShopLevelData(level, source);
        const CarryLevelData carry = parseCarryLevelData(level, source);
        const CameraLevelData camera = parseCameraLevelData(level, source);
        // Cells run along x by rows and up by cols from the centre of the first.
        const float wallLeft = wall.startPoint.x - wall.cellSize.x * 0.5f;
        const float wallTop = wall.startPoint.y + (float(wall.cols) - 0.5f) * wall.cellSize.y;
        EXPECT_LT(shop.position.x + shop.zoneCenter.x + shop.zoneSize.x * 0.5f, wallLeft);
        EXPECT_LT(shop.position.z, wall.startPoint.z - wall.cellSize.z * 0.5f);
        EXPECT_GT(carry.ropeAnchor.y, wallTop);
        EXPECT_GT(carry.railLength, float(wall.rows) * wall.cellSize.x);
        EXPECT_GT(shop.moveSpeed, 0.0f);
        EXPECT_GT(camera.offsetOnGround.z, 0.0f);  // the camera stands back from the wall
        EXPECT_GT(camera.offsetOnWall.z, 0.0f);
    }
}

// The expected values come from default-built structs, so changing a default needs no change here.
TEST(ShopLevelData, ALevelWithoutTheObjectsReadsTheDefaults) {
    const nlohmann::json level = nlohmann::json::object();
    EXPECT_FLOAT_EQ(parseShopLevelData(level, "x").moveSpeed, ShopLevelData{}.moveSpeed);
    EXPECT_EQ(parseCarryLevelData(level, "x").offsetOnWall, CarryLevelData{}.offsetOnWall);
    EXPECT_EQ(parseCameraLevelData(level, "x").offsetOnWall, CameraLevelData{}.offsetOnWall);
}

TEST(ShopLevelData, MalformedFieldsAreRefusedByName) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each case breaks one section only. The sections it leaves out read as defaults, so the one
    // parser that owns the broken field is the one that has to throw.
    const Case cases[] = {
        {R"({"shop": {"move_speed": 0}})", "shop.move_speed"},
        {R"({"shop": {"zone_size": [4, 0, 4]}})", "shop.zone_size"},
        {R"({"shop": {"sell_point": [0, 1]}})", "shop.sell_point"},
        {R"({"shop": {"curve_y": "up"}})", "shop.curve_y"},
        {R"({"shop": []})", "shop"},
        {R"({"carry": {"offset_on_wall": [0, "a", 1]}})", "carry.offset_on_wall"},
        {R"({"carry": {"anchor_delta": -1}})", "carry.anchor_delta"},
        {R"({"camera": {"zoom_delay": -0.5}})", "camera.zoom_delay"},
        {R"({"camera": {"rotation_on_wall": 8}})", "camera.rotation_on_wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json level = nlohmann::json::parse(c.json);
        try {
            // All three parsers run on each case, and the failure below is reached only if none of
            // them throws.
            parseShopLevelData(level, "levelX.json");
            parseCarryLevelData(level, "levelX.json");
            parseCameraLevelData(level, "levelX.json");
            ADD_FAILURE() << "accepted";
        } catch (const LevelDataError& e) {
            EXPECT_THAT(e.what(), HasSubstr("levelX.json"));
            EXPECT_THAT(e.what(), HasSubstr(c.field));
        }
    }
}

// A climber that reports no movement and no input, so whatever moves in the scene is not driven by
// the player.
class StandingClimber : public ComponentImpl<StandingClimber, Behaviour>, public IClimber {
public:
    bool IsMovingOnWall() const override { return false; }
    float GetVInput() const override { return 0.0f; }
    float GetCurrentMoveVector() const override { return 0.0f; }
};

class ShopContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that the tween and physics engines are installed into a clean
        // state before a scene loads.
        test::resetEngine();
        TweenEngine::install();
        PhysicsWorld::install();
    }
    void TearDown() override { test::resetEngine(); }
    // Each tick lasts exactly one fixed time step, which makes the result independent of the
    // machine's speed.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(Time::kFixedDeltaTime);
    }
    std::string saveText() const { return data_.saveText(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder exists for
    // as long as a scene may save into it.
    test::TempDataFolder data_{"rf_shop_content"};
};

TEST_F(ShopContentTest, ALevelWithTheShopTheCarriedTrayTheRopeAndTheCameraRuns) {
    const nlohmann::json level = readLevel(1);
    const ShopLevelData shopData = parseShopLevelData(level, "level1");
    const CarryLevelData carry = parseCarryLevelData(level, "level1");
    const CameraLevelData view = parseCameraLevelData(level, "level1");
    Engine::get().registerScene(1, "level", [&](Scene& s) {
        s.createObject("SaveManager").addComponent<SaveManager>();
        GameObject& player = s.createObject("Player");
        player.transform().setPosition(Vec3(0.0f, 1.0f, -5.0f));
        player.addComponent<StandingClimber>();
        GameObject& holder = s.createObject("tray_holder", &player.transform());
        holder.transform().setLocalPosition(Vec3(0.0f, 0.4f, -0.5f));
        Tray& tray = addTray(s, Vec3(20.0f, 0.0f, 0.0f));
        const TrayCarrier& carrying = addTrayCarrying(s, tray, holder, carry);
        addClimbingRope(s, player.transform(), carry, carrying.RopesHolder.get());
        addShop(s, shopData);
        addCamera(s, view, player.transform());
        addTentModel(s, Vec3(9.0f, 0.0f, -6.5f), 90.0f);
    });
    Engine::get().loadScene(1);
    frames(60);
    Scene& s = *Engine::get().activeScene();

    GemShop* shop = GemShop::instance.get();
    ASSERT_NE(shop, nullptr);
    EXPECT_NEAR(
        glm::length(shop->sell_point->position() - (shopData.position + shopData.sellPoint)), 0.0f,
        1e-5f);
    EXPECT_THAT(saveText(), HasSubstr("gem_shop;0\n"));

    Tray* tray = s.findComponent<Tray>();
    TrayCarrier* carrier = s.findComponent<TrayCarrier>();
    ASSERT_TRUE(tray && carrier);
    EXPECT_EQ(tray->transform().parent(), &s.find("tray_holder")->transform());
    EXPECT_FALSE(carrier->RopesHolder->activeSelf());
    // The full sign over the carried tray stands above the miner's head; hanging, beside the
    // tray, clear of the miner above it (sign 0.96 wide, miner about 0.8).
    GameObject& sign = *tray->max_sprite;
    sign.setActive(true);
    const Vec3 player(0.0f, 1.0f, -5.0f);
    auto signClearOfMiner = [&] {
        return std::abs(sign.transform().position().x - player.x) >= 0.48f + 0.4f;
    };
    frames(1);
    EXPECT_GT(sign.transform().position().y, player.y + 1.5f) << "over his head";
    // On the ground the climbing rope is not drawn: no line from the miner into the sky.
    for (const Ref<Transform>& segment : s.findComponent<RopeLook>()->segments)
        EXPECT_EQ(segment->localScale(), Vec3(0.0f));
    // At rest the base board lies level with the tray.
    const Transform& board = *carrier->base_bone->find("base_board");
    EXPECT_LT(1.0f - std::abs(glm::dot(board.rotation(), tray->transform().rotation())), 1e-5f);

    carrier->HangFromPlayersback();
    frames(15);
    EXPECT_TRUE(carrier->OnWall);
    EXPECT_TRUE(carrier->RopesHolder->activeSelf());
    EXPECT_TRUE(signClearOfMiner()) << sign.transform().position().x;
    EXPECT_LT(sign.transform().position().y, player.y) << "level with the tray under his feet";

    // The camera starts where the ground view puts it and stays there over a still player.
    const Transform& camera = CameraController::instance->transform();
    EXPECT_NEAR(glm::length(camera.position() - (Vec3(0, 1, -5) - view.offsetOnGround)), 0.0f,
                1e-3f);

    // The rope hangs from its anchor down to the player, drawn along its points.
    Rope* rope = s.findComponent<Rope>();
    RopeLook* look = s.findComponent<RopeLook>();
    ASSERT_TRUE(rope && look);
    const auto& points = rope->mainRope_cursor->points();
    ASSERT_EQ(points.size(), look->segments.size() + 1);
    EXPECT_NEAR(glm::length(look->segments[0]->position() - (points[0] + points[1]) * 0.5f), 0.0f,
                1e-4f);
    EXPECT_GT(look->segments[0]->localScale().y, 0.0f) << "drawn while the tray hangs";
    EXPECT_NEAR(glm::length(points.back() - Vec3(0, 1, -5)), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rope->distance_1_mr,
                    glm::length(rope->startPoint->position() - Vec3(0, 1, -5)));
}

}  // namespace
}  // namespace rf::content
