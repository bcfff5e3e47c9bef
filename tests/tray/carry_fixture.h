#pragma once
// A climber stand-in with a holder on its back and a tray with two side bones, a centre, a base
// bone, a tilt probe and a hidden rope assembly, for tests of carrying the tray, the climbing
// rope and the trailing chain. Frames last one physics step each.
#include <gtest/gtest.h>

#include <optional>

#include "links/climber_link.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tray/tray_carrier.h"

namespace rf::test {

class StandInClimber : public ComponentImpl<StandInClimber, Behaviour>, public IClimber {
public:
    bool moving = false;
    float vInput = 0.0f;
    float push = 0.0f;
    // Where the climber goes after the frame's updates, as the wall clamp carries the player.
    std::optional<Vec3> lateMoveTo;
    void lateUpdate() override {
        if (lateMoveTo) transform().setPosition(*lateMoveTo);
        lateMoveTo.reset();
    }
    bool IsMovingOnWall() const override { return moving; }
    float GetVInput() const override { return vInput; }
    float GetCurrentMoveVector() const override { return push; }
};

class CarryTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
        PhysicsWorld::install();
    }
    void TearDown() override { resetEngine(); }

    // Builds the scene with `extra` adding more objects, and runs its first frame.
    template <class F>
    void load(F&& extra) {
        Engine::get().registerScene(1, "carry", [extra](Scene& s) {
            GameObject& player = s.createObject("player");
            player.transform().setPosition(Vec3(0.0f, 5.0f, -1.0f));
            player.addComponent<StandInClimber>();
            GameObject& holder = s.createObject("holder", &player.transform());
            holder.transform().setLocalPosition(Vec3(0.0f, 0.5f, -0.4f));

            GameObject& tray = s.createObject("tray");
            tray.transform().setPosition(Vec3(7.0f, 0.0f, 0.0f));
            TrayCarrier& carrier = tray.addComponent<TrayCarrier>();
            const auto part = [&](const char* name, const Vec3& at) {
                GameObject& o = s.createObject(name, &tray.transform());
                o.transform().setLocalPosition(at);
                return &o.transform();
            };
            carrier.bone_1 = part("bone_1", Vec3(0.5f, 0.2f, 0.0f));
            carrier.bone_2 = part("bone_2", Vec3(-0.5f, 0.2f, 0.0f));
            carrier.center = part("center", Vec3(0.0f, 0.2f, 0.0f));
            carrier.base_bone = part("base_bone", Vec3(0.0f, 0.0f, -0.5f));
            carrier.castPos = part("cast_pos", Vec3(0.0f, 0.0f, 0.5f));
            GameObject& ropes = s.createObject("ropes", &tray.transform());
            ropes.setActive(false);
            carrier.RopesHolder = &ropes;
            carrier.trayHolder = &holder;
            carrier.offset_OnWall = Vec3(0.0f, 2.0f, 0.5f);
            carrier.delta_y_offset = 0.3f;
            extra(s);
        });
        Engine::get().loadScene(1);
        frames(1);
        scene_ = Engine::get().activeScene();
        climber_ = scene_->findComponent<StandInClimber>();
        carrier_ = scene_->findComponent<TrayCarrier>();
        ASSERT_TRUE(climber_ && carrier_);
    }
    void load() {
        load([](Scene&) {});
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(Time::kFixedDeltaTime);
    }
    static void seconds(float s) { frames(int(s / Time::kFixedDeltaTime + 0.5f)); }

    Transform& player() const { return climber_->transform(); }
    Transform& tray() const { return carrier_->transform(); }
    GameObject& ropes() const { return *carrier_->RopesHolder; }

    Scene* scene_ = nullptr;
    StandInClimber* climber_ = nullptr;
    TrayCarrier* carrier_ = nullptr;
};

inline float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

// 0 for the same rotation, whichever sign the quaternions carry.
inline float rotationGap(const Quat& a, const Quat& b) {
    return 1.0f - std::abs(glm::dot(a, b));
}

}  // namespace rf::test
