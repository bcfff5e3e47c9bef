// The miner's moves in the shipped level scenes, headless: what the player sees frame by frame
// when the walk takes him onto the wall.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/synthetic_finger.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray_carrier.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kScreen{540.0f, 960.0f};

class ShippedLevelMoves : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        Random::seedGlobal(1);
        PhysicsWorld::install();
        TweenEngine::install();
        registerScenes();
        TouchInput::instance().reset();
        TouchInput::instance().setScreenSize(int(kScreen.x), int(kScreen.y));
    }
    void TearDown() override {
        test::resetEngine();
        TouchInput::instance().reset();
    }

    static void frame() {
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static Scene& scene() { return *Engine::get().activeScene(); }

    test::TempDataFolder data_{"rf_moves"};
    SyntheticFinger finger_;
};

// The jump zone lies left of the wall's clamps: the frame the walk from the shop enters it, the
// clamp carries the miner metres sideways onto the wall. The tray, just off his back, was drawn
// where it came off for that frame, a flash of it lying on the ground behind him.
TEST_F(ShippedLevelMoves, TheTrayStaysUnderTheMinerInTheFrameTheWalkTakesHimOntoTheWall) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        Engine::get().loadScene(level);
        frames(5);
        Player& player = *Player::instance;
        const TrayCarrier& carrier = *scene().findComponent<TrayCarrier>();
        const Vec3 zone = player.jumpZone->transform().position();
        const Vec3 start = player.transform().position();
        player.transform().setPosition(Vec3(zone.x - 2.0f, start.y, zone.z));
        const Vec2 touch = kScreen * 0.5f;
        finger_.press(touch);
        frame();
        finger_.moveTo(touch + Vec2(kScreen.x * 0.25f, 0.0f));  // full deflection to the right

        int followed = 0;
        float widestJump = 0.0f;
        Vec3 last = player.transform().position();
        for (int f = 0; f < 120 && followed < 40; ++f) {
            frame();
            const Vec3 at = player.transform().position();
            widestJump = std::max(widestJump, glm::length(at - last));
            last = at;
            if (carrier.transform().parent() != nullptr) continue;  // still on his back
            const Vec3 hangsAt = at - carrier.currentOffset;
            EXPECT_LT(glm::length(carrier.transform().position() - hangsAt), 1e-3f)
                << "frame " << followed << " after the tray came off";
            ++followed;
        }
        EXPECT_EQ(followed, 40) << "the walk never reached the jump zone";
        EXPECT_GT(widestJump, 1.0f) << "the clamp no longer carries him: this case lost its point";
        finger_.release();
        frame();
    }
}

}  // namespace
}  // namespace rf::content
