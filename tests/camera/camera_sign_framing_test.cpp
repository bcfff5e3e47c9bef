// The camera keeping a framed sign whole beside the character: a market sign like the shop's,
// its zone in front of it, the character standing in or out of the zone, on a phone's screen
// and a landscape one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "camera/camera_controller.h"
#include "camera/readable_sign.h"
#include "links/climber_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/world_text.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {
namespace {

class StandingClimber : public ComponentImpl<StandingClimber, Behaviour>, public IClimber {
public:
    bool IsMovingOnWall() const override { return false; }
    float GetVInput() const override { return 0.0f; }
    float GetCurrentMoveVector() const override { return 0.0f; }
};

const Vec3 kGroundOffset(0.0f, -3.5f, 8.5f);
const Vec3 kShop(-9.0f, 0.0f, -5.0f);

struct Case {
    const char* name;
    int width;
    int height;
    Vec3 character;
    bool inZone;
    const char* sign = "GEMS";
};

const Case kCases[] = {
    {"at the zone's right edge", 720, 1280, {-6.8f, 1.0f, -5.0f}, true},
    {"at the zone's left edge", 720, 1560, {-11.0f, 1.0f, -5.0f}, true},
    {"close to the counter", 720, 1280, {-6.8f, 1.0f, -3.0f}, true},
    // No room for both side by side at the view's distance.
    {"a long name, close to the counter", 720, 1280, {-6.8f, 1.0f, -3.0f}, true, "GEMS BOUGHT"},
    {"landscape, at the zone's right edge", 1280, 720, {-6.8f, 1.0f, -5.0f}, true},
    {"walking past, beside the zone", 720, 1280, {-5.5f, 1.0f, -5.0f}, false},
};

class CameraSignFraming : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        const Case c = GetParam();
        Engine::get().registerScene(1, "shop", [c](Scene& s) {
            GameObject& miner = s.createObject("miner");
            miner.transform().setPosition(c.character);
            miner.addComponent<StandingClimber>();

            GameObject& shop = s.createObject("shop");
            shop.transform().setPosition(kShop);
            BoxCollider& zone = shop.addComponent<BoxCollider>();
            zone.setSize(Vec3(4.5f, 3.0f, 4.5f));
            zone.setCenter(Vec3(0.0f, 1.5f, 0.0f));
            zone.setTrigger(true);
            GameObject& sign = s.createObject("sign", &shop.transform());
            sign.transform().setLocalPosition(Vec3(0.0f, 3.75f, 0.3f));
            ReadableSign& readable = sign.addComponent<ReadableSign>();
            WorldText& text = sign.addComponent<WorldText>();
            text.text = c.sign;
            text.fontSize = 0.8f;
            text.billboard = false;

            GameObject& rig = s.createObject("rig");
            rig.transform().setPosition(c.character - kGroundOffset);
            rig.transform().setEulerAngles(Vec3(5.0f, 0.0f, 0.0f));
            GameObject& lens = s.createObject("lens", &rig.transform());
            Camera& camera = lens.addComponent<Camera>();
            camera.setPixelSize(c.width, c.height);
            CameraController& controller = rig.addComponent<CameraController>();
            controller.lens = &camera;
            controller.FollowTarget = &miner.transform();
            controller.smoothSpeed = 1.0f;
            controller.offset_OnGround = kGroundOffset;
            controller.rotation_on_ground = Vec3(5.0f, 0.0f, 0.0f);
            controller.framedSigns.push_back({&readable, &zone});
        });
        Engine::get().loadScene(1);
        for (int i = 0; i < 100; ++i) Engine::get().tick(Time::kFixedDeltaTime);
        Scene& s = *Engine::get().activeScene();
        lens_ = s.findComponent<Camera>();
        sign_ = s.findComponent<ReadableSign>();
        ASSERT_TRUE(lens_ && sign_);
    }
    void TearDown() override { resetEngine(); }

    Camera* lens_ = nullptr;
    ReadableSign* sign_ = nullptr;
};

TEST_P(CameraSignFraming, TheSignReadsWholeBesideTheCharacterInItsZoneAndTheViewIsLeftElsewhere) {
    const Case& c = GetParam();
    const std::optional<ScreenBox> board = sign_->boardOnScreen(*lens_);
    const Vec3 rig = lens_->transform().parent()->position();
    if (!c.inZone) {
        EXPECT_NEAR(glm::length(rig - (c.character - kGroundOffset)), 0.0f, 1e-4f);
        return;
    }
    ASSERT_TRUE(board.has_value());
    EXPECT_GE(board->min.x, 0.0f);
    EXPECT_LE(board->max.x, float(c.width));
    EXPECT_GE(board->min.y, 0.0f);
    EXPECT_LE(board->max.y, float(c.height));
    // His shoulders and the tool in his hand.
    for (const float side : {-0.5f, 0.5f}) {
        const Vec3 p = lens_->worldToScreenPoint(c.character + Vec3(side, 0.0f, 0.0f));
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, float(c.width));
    }
    // Never nearer than the view itself stands.
    EXPECT_GE(c.character.z - rig.z, kGroundOffset.z - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Places, CameraSignFraming, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace rf::test
