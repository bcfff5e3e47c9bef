// The bot through the first two shipped levels: at every physics step, each gem still in the
// wall is drawn free exactly when the rules let it go, give or take the step in which that
// changed, and a gem the rules have let go is drawn free soon after.
#include <gtest/gtest.h>

#include <map>

#include "bot/autoplay.h"
#include "economy/player_stats.h"
#include "gems/gem_waiting_look.h"
#include "gems/gems_controller.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A held gem asks whether it is free a few times a second, and at once when a rock around it
// goes.
constexpr int kFreeLookLagSteps = 20;

bool glowShown(const Gem& gem) {
    const GameObject* glow = gem.blur.get();
    const SpriteRenderer* sprite = glow ? glow->getComponent<SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled;
}

class GemLookInPlay : public ShippedScenesHeadless<> {
protected:
    void SetUp() override {
        startScenes({.width = 540, .height = 960, .seed = 3});
        Engine::get().loadScene(1);
    }
    TempDataFolder data_{"rf_gemlook"};
};

TEST_F(GemLookInPlay, AGemIsDrawnFreeExactlyWhenTheRulesLetItGo) {
    bot::Autoplay bot;
    struct Seen {
        bool freeBefore = false;
        bool drawnBefore = false;
        int freeNotDrawn = 0;
    };
    std::map<const Gem*, Seen> seen;
    int steps = 0, drawnFreeSteps = 0, heldButDrawnFree = 0, freeButHeldLong = 0, glowMismatch = 0;
    const GemsController* controller = nullptr;
    while (Time::time() < 1500.0 &&
           !(PlayerStats::instance && PlayerStats::instance->playerLevel >= 3)) {
        bot.beforeFrame(Engine::get().activeScene(), Time::time());
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
        if (GemsController::instance.get() != controller) {
            controller = GemsController::instance.get();
            seen.clear();
        }
        if (!controller) continue;
        ++steps;
        const Transform* holder =
            controller->GemsHolder ? &controller->GemsHolder->transform() : nullptr;
        for (const Ref<Gem>& ref : controller->InstantiatedGems) {
            const Gem* gem = ref.get();
            if (!gem || gem->isDestroyPending() || !gem->isCollectable ||
                gem->transform().parent() != holder)
                continue;
            const GemWaitingLook* look = gem->gameObject().getComponent<GemWaitingLook>();
            ASSERT_TRUE(look);
            // Asked at its place, as each physics step asks it; the bob is drawn in between.
            Transform& t = const_cast<Gem*>(gem)->transform();
            const Vec3 drawnAt = t.position();
            t.setPosition(look->place());
            const bool free = controller->IsGemCollectable(*gem);
            t.setPosition(drawnAt);
            const bool drawn = look->drawnFree();
            Seen& s = seen[gem];
            drawnFreeSteps += drawn;
            // Held by the rules yet drawn free, for longer than the step it changed in.
            if (drawn && !free && s.drawnBefore && !s.freeBefore) ++heldButDrawnFree;
            s.freeNotDrawn = free && !drawn ? s.freeNotDrawn + 1 : 0;
            if (s.freeNotDrawn == kFreeLookLagSteps) ++freeButHeldLong;
            if (glowShown(*gem) != drawn) ++glowMismatch;
            s.freeBefore = free;
            s.drawnBefore = drawn;
        }
    }
    ASSERT_TRUE(PlayerStats::instance);
    EXPECT_GE(PlayerStats::instance->playerLevel, 3) << "the bot passed levels 1 and 2";
    EXPECT_GT(drawnFreeSteps, 100) << "free gems were met";
    EXPECT_EQ(heldButDrawnFree, 0);
    EXPECT_EQ(freeButHeldLong, 0);
    EXPECT_EQ(glowMismatch, 0) << "the glow is the free look";
    std::printf("gem look in play: %d steps, %d gem-steps drawn free\n", steps, drawnFreeSteps);
}

}  // namespace
}  // namespace rf::test
