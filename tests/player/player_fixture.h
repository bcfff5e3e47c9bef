#pragma once
// A small level for the player's tests: the character with its model, animator and hit handler,
// a game manager with its ground, a tray, a gem controller, the two zones and a plain wall
// behind a few rocks, plus a HUD and a camera that only record what they are told. Every frame
// is one physics step long, and the finger is a synthetic one on a 1000 by 2000 screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "links/player_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/input/synthetic_finger.h"
#include "platform/input/touch_input.h"
#include "platform/tween/tween_engine.h"

namespace rf {
class Animator;
class GameManager;
class Gem;
class GemsController;
class HingeJoint;
class Player;
class PlayerHitHandler;
class Rock;
class Tray;
class WalkingZone;
}  // namespace rf

namespace rf::test {

class RecordingHud : public ComponentImpl<RecordingHud, Behaviour>, public IPlayerHud {
public:
    std::vector<float> progress;
    int buttonShown = 0;
    std::vector<bool> panel;
    int priceChecks = 0;
    void UpdateProgress(float v) override { progress.push_back(v); }
    void SetNextLevelButtonActiveStatus(bool s) override { buttonShown += s ? 1 : 0; }
    void SetUpgradePanelActiveStatus(bool s) override { panel.push_back(s); }
    void CheckUpgradePrices() override { ++priceChecks; }
};

class RecordingCamera : public ComponentImpl<RecordingCamera, Behaviour>, public IPlayerCamera {
public:
    std::vector<std::string> views;
    void LookAtPlayer_OnGround() override { views.push_back("ground"); }
    void LookAtPlayer_OnWall() override { views.push_back("wall"); }
    void LookAtPlayer_AtUpgrade() override { views.push_back("upgrade"); }
};

// The physics and the renderer each bring their own box type; their parts of the fixture live
// in separate files.
void installPhysics();
void addBox(GameObject& object, const Vec3& size, bool trigger = false);
void addCapsule(GameObject& object, float radius, float height);
bool hasBoxCollider(const GameObject& object);
void addRockLook(GameObject& rock, const Color& color);
GameObject& makeEffectTemplate(Scene& templates, const std::string& name);
int firstBurstCount(const GameObject& effect);
Color effectStartColor(const GameObject& effect);

// Where things stand: the wall's face at z = -0.5, the ground at y = 0, the character standing
// at (0, 1, -6).
struct LevelLayout {
    Vec3 playerStart{0.0f, 1.0f, -6.0f};
    Vec3 jumpZoneCenter{4.0f, 1.0f, -6.0f};
    Vec3 jumpZoneSize{2.0f, 2.0f, 2.0f};
    Vec3 walkingZoneCenter{0.0f, 0.4f, -1.5f};
    Vec3 walkingZoneSize{12.0f, 0.8f, 1.6f};
    float jumpTargetY = 4.0f;
    float hitDelay = 0.1f;
    int toolLevel = 3;  // a strength of 5
    bool landing = false;
    Vec3 landFrom{0.0f, 20.0f, -6.0f};
    Vec3 landAt{0.0f, 1.0f, -6.0f};
};

struct Level {
    Player* player = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    PlayerHitHandler* hitHandler = nullptr;
    GameManager* gameManager = nullptr;
    Tray* tray = nullptr;
    GemsController* gems = nullptr;
    RecordingHud* hud = nullptr;
    RecordingCamera* camera = nullptr;
    GameObject* jumpZone = nullptr;
    GameObject* walkingZone = nullptr;
    GameObject* joint = nullptr;
    HingeJoint* keeper = nullptr;
    Scene* scene = nullptr;
};

// Builds the level scene; `extra` adds rocks and gems while it is being built.
Level buildLevel(const LevelLayout& layout, std::function<void(Scene&)> extra = {});
// A rock of `hp` hit points: a 1 by 1 by 1 block on the breakable layer.
Rock& addRock(Scene& scene, const Vec3& position, int hp);
// A red gem on the gem layer, with its own box collider.
Gem& addGem(Scene& scene, const Vec3& position);

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kStep = Time::kFixedDeltaTime;

    void SetUp() override;
    void TearDown() override;

    // One frame of one physics step.
    void frame() {
        TouchInput::instance().beginFrame();
        Engine::get().tick(kStep);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until `done` holds; false when it did not within `limit`.
    bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // Puts the finger down and drags it by `pixels` over one frame.
    void drag(Vec2 pixels) {
        finger.press(kFingerStart);
        frame();
        finger.moveTo(kFingerStart + pixels);
        frame();
    }
    void lift() {
        finger.release();
        frame();
    }
    // Runs the switch onto the wall to its end.
    void climbOnto(Level& level);

    static constexpr Vec2 kFingerStart{500.0f, 800.0f};
    SyntheticFinger finger;
};

}  // namespace rf::test
