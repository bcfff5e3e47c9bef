#pragma once
// The shipped first level in a real window of a test's `PhoneScreen`, half a second in, for the
// pictures of what happens at the wall: a blast, the level's end, the tent's upgrades. Pictures
// are named after what they show and the screen. Skipped without a display, as
// `LevelInWindow` is.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "player/player.h"
#include "tests/support/level_in_window.h"
#include "tests/support/phone_screen.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::test {

// The level's first charge, and where the rock it sits in stands.
struct ChargeBeside {
    Dynamite* charge = nullptr;
    Vec3 at;
};

class FirstLevelInWindow : public LevelInWindow<PhoneScreen> {
protected:
    void SetUp() override {
        open(GetParam().width, GetParam().height);
        if (IsSkipped()) return;
        Engine::get().loadScene(1);
        run(30);
    }
    std::string name(const char* what) const { return std::string(what) + "_" + GetParam().name; }

    // Puts the miner on the wall beside the first charge, the view settled on him there. He goes
    // by the jump zone first, so he is on the wall and not on the ground below it. Fails the
    // test when the level has no charge; call it under ASSERT_NO_FATAL_FAILURE.
    void standBesideFirstCharge(ChargeBeside& out) {
        const EnviormentManager* wall = EnviormentManager::instance;
        Player* player = Player::instance.get();
        ASSERT_TRUE(wall && player && !wall->InstantiatedDynamites.empty());
        Dynamite* charge = wall->InstantiatedDynamites.front().get();
        const Rock* main = charge->GetMainRock();
        ASSERT_TRUE(main);
        player->transform().setPosition(player->jumpZone->transform().position());
        run(90);
        const Vec3 at = main->transform().position();
        player->transform().setPosition(
            Vec3(at.x + 1.2f, at.y - 0.5f, player->transform().position().z));
        run(120);
        out = {charge, at};
    }
};

}  // namespace rf::test
