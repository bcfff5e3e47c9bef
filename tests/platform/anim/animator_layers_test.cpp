/*
 * Checks how an animator blends layers and how the engine advances it. A shared three-layer
 * controller is stepped by hand while the layer weights change, and the resulting local poses are
 * compared with the expected blend. A separate controller shows what a silent layer does with its
 * events. The last test leaves the stepping to the engine's tick.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_event_methods.h"
#include "platform/core/engine.h"
#include "tests/platform/anim/anim_fixture.h"
#include "tests/platform/anim/engine_fixture.h"

namespace rf::test {
namespace {

// Base layer: the arm at 0 and the head at 30. Layer 1 ("carry") holds the arm at 90 and
// leaves the head alone. Layer 2 moves the body up by 2.
class AnimatorLayers : public RigTest {
protected:
    // The second argument of addLayer is the default weight, so "carry" starts fully on and "lift"
    // starts off. Each layer animates a different set of parts, and only the arm is shared between
    // two of them.
    AnimatorLayers() {
        c = std::make_shared<AnimatorController>();
        c->addLayer("Base");
        auto base = holdClip("idle", "Body/ArmR", 0);
        base->track("Body/Head").rotationEuler(0, Vec3(30, 0, 0));
        c->layer(0).addState("idle", base);
        c->addLayer("carry", 1);
        c->layer(1).addState("carry", holdClip("carry", "Body/ArmR", 90));
        c->addLayer("lift", 0);
        auto lift = std::make_shared<AnimationClip>("lift", 1.0f, true);
        lift->track("Body").position(0, Vec3(0, 2, 0));
        c->layer(2).addState("lift", lift);
    }
    std::shared_ptr<AnimatorController> c;
};

struct WeightCase {
    float weight;
    float armDegrees;
};

class AnimatorLayerWeight : public AnimatorLayers,
                            public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AnimatorLayerWeight, UpperLayerOverridesItsPartsByWeight) {
    Animator& a = animate(c);
    a.setLayerWeight(1, GetParam().weight);
    a.update(0.1f);
    EXPECT_NEAR(armAngleTo(GetParam().armDegrees), 0.0f, 0.05f);
    // The head is not in the upper layer: the base pose stands whatever its weight.
    EXPECT_NEAR(angleBetween(head->transform().localRotation(), aboutX(30)), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Weights, AnimatorLayerWeight,
                         ::testing::Values(WeightCase{0.0f, 0}, WeightCase{0.5f, 45},
                                           WeightCase{1.0f, 90}, WeightCase{0.25f, 22.5f}));

TEST_F(AnimatorLayers, LayerWeightsStartAtTheirDefaultsAndAreHeldToRange) {
    Animator& a = animate(c);
    ASSERT_EQ(a.layerCount(), 3);
    EXPECT_FLOAT_EQ(a.getLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(a.getLayerWeight(2), 0.0f);
    // Weights are clamped to 0 through 1, so 3 reads back as 1 and -1 as 0.
    a.setLayerWeight(2, 3.0f);
    EXPECT_FLOAT_EQ(a.getLayerWeight(2), 1.0f);
    a.setLayerWeight(2, -1.0f);
    EXPECT_FLOAT_EQ(a.getLayerWeight(2), 0.0f);
    a.setLayerWeight(0, 0.2f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(a.getLayerWeight(0), 1.0f);
    // Setting a layer that does not exist is ignored, and reading one gives 0.
    a.setLayerWeight(7, 0.5f);
    EXPECT_FLOAT_EQ(a.getLayerWeight(7), 0.0f);
}

TEST_F(AnimatorLayers, FadingALayerOutReturnsItsPartsToTheLayersBelow) {
    Animator& a = animate(c);
    a.setLayerWeight(2, 1.0f);
    a.update(0.1f);
    EXPECT_NEAR(body->transform().localPosition().y, 2.0f, 1e-5f);
    // The fade the game runs when the miner reaches the wall: 1, then 0.3, then 0.
    for (float w : {0.3f, 0.0f}) {
        a.setLayerWeight(2, w);
        a.update(0.1f);
        // No lower layer animates the body, so the blend runs against its rest height of 0: weight
        // 0.3 gives 0.6.
        EXPECT_NEAR(body->transform().localPosition().y, 2.0f * w, 1e-5f);
    }
}

struct TickCounter : ComponentImpl<TickCounter, Behaviour> {
    void onTick() { ++ticks; }
    int ticks = 0;
};

TEST_F(AnimatorLayers, ALayerOfWeightZeroKeepsPlayingButSendsNoEvents) {
    AnimationEventMethods::bind<TickCounter>("tick", &TickCounter::onTick);
    auto lift = std::make_shared<AnimationClip>("lift", 1.0f, true);
    lift->track("Body").position(0, Vec3(0, 2, 0));
    lift->addEvent(0.5f, "tick");
    auto layered = std::make_shared<AnimatorController>();
    layered->addLayer("Base");
    layered->layer(0).addState("idle", holdClip("idle", "Body/ArmR", 0));
    layered->addLayer("lift", 0);
    layered->layer(1).addState("lift", lift);
    TickCounter& counter = miner->addComponent<TickCounter>();
    Animator& a = animate(layered);
    // Passes the event at 0.5 with weight 0. The layer's time still advances, as normalizedTime
    // shows, but no tick arrives.
    a.update(0.75f);
    EXPECT_EQ(counter.ticks, 0);
    EXPECT_NEAR(a.normalizedTime(1), 0.75f, 1e-5f);
    a.setLayerWeight(1, 0.5f);
    // Covers 0.75 to 1.75 and so passes the event once, at 1.5. The one missed while the layer was
    // silent is not delivered late.
    a.update(1.0f);
    EXPECT_EQ(counter.ticks, 1);
}

class AnimatorInTheEngine : public EngineSceneTest {};

TEST_F(AnimatorInTheEngine, AdvancesEachFrameByTheFrameTime) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("Base");
    // The path is "ArmR" and not "Body/ArmR", because in this scene the arm hangs directly under
    // the miner. The clip does not loop.
    c->layer(0).addState("swing", swingClip("swing", "ArmR", 0, 60, 1.0f, false));
    // Captures the controller by value, so the callback shares ownership of it for as long as it
    // is registered.
    Engine::get().registerScene(1, "anim", [c](Scene& s) {
        GameObject& miner = s.createObject("miner");
        s.createObject("ArmR", &miner.transform());
        miner.addComponent<Animator>(c);
    });
    Engine::get().loadScene(1);
    Scene& scene = *Engine::get().activeScene();
    Transform* arm = scene.find("miner")->transform().find("ArmR");
    ASSERT_TRUE(arm);
    // Thirty ticks of 1/60 s make 0.5 s, half of the swing from 0 to 60 degrees.
    for (int i = 0; i < 30; ++i) Engine::get().tick(1.0f / 60);
    EXPECT_NEAR(angleBetween(arm->localRotation(), aboutX(30)), 0.0f, 0.1f);
}

}  // namespace
}  // namespace rf::test
