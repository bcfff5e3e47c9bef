#pragma once
// Plays an AnimatorController on the rig below its object. Each frame (update(dt), called from
// the behaviour's update with the frame time) every layer first takes at most one transition
// whose conditions hold, then advances its state's clip time; the parts are then posed from
// their rest pose: the base layer, then each higher layer blended over it by its weight on the
// parts its clips animate. Parts some clip animates but no playing clip does return to rest.
// The events the advanced clip times passed, also those of a state fading out, are then sent
// to the behaviours of this object (AnimationEventMethods): each once per pass through its
// clip, in time order, also when one frame spans several passes. A layer of weight 0 keeps
// running but sends no events.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace rf {

class Animator : public ComponentImpl<Animator, Behaviour> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy keeps the controller, the parameter values, the layer weights and the rest pose,
    // and starts its states afresh.
    Animator(const Animator& other);

    // Enters each layer's default state with the controller's parameter defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and wrong types are logged (once per name) and ignored; getters give
    // false and 0 for them.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    int layerCount() const { return int(layers_.size()); }
    // Held to 0..1. The base layer always weighs 1; a missing layer is logged and ignored.
    void setLayerWeight(int layer, float weight);
    float getLayerWeight(int layer) const;

    // The state a layer plays (the one it fades into during a crossfade); empty if none.
    std::string_view currentStateName(int layer) const;
    bool isInTransition(int layer) const;
    // How many times the current state's clip has been played through since it was entered.
    float normalizedTime(int layer) const;

    void update() override;
    void update(float dt);

    void visitRefs(RefVisitor& visitor) override;

private:
    struct Playback {
        int state = -1;
        double elapsed = 0;  // clip seconds since the state was entered, not wrapped
    };
    struct LayerRuntime {
        Playback current;
        Playback previous;
        bool fading = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    struct PartBinding {
        std::string path;
        Ref<Transform> transform;
        Quat restRotation{1, 0, 0, 0};
        Vec3 restPosition{0, 0, 0};
        bool rotates = false;
        bool moves = false;
    };
    struct PartPose {
        Quat rotation{1, 0, 0, 0};
        Vec3 position{0, 0, 0};
    };
    struct PendingEvent {
        float frameShare;  // where in this frame's advance the event lies, 0..1
        const AnimationEvent* event;
    };

    void restart();
    void bindParts();
    int parameterIndex(std::string_view name, ParameterType type) const;
    void warnOnce(const std::string& key, std::string_view message) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void takeTransition(int layerIndex);
    void advance(int layerIndex, Playback& playback, float dt, bool sendEvents);
    void collectEvents(const AnimationClip& clip, double from, double to, bool sendEvents);
    float stateSpeed(int layerIndex, int state) const;
    void sampleInto(int layerIndex, const Playback& playback, std::vector<PartPose>& out,
                    std::vector<char>& rotated, std::vector<char>& moved) const;
    void poseParts();
    void sendEvents();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // by parameter index; bools as 0 or 1
    std::vector<LayerRuntime> layers_;
    std::vector<PartBinding> parts_;
    // For each layer, state and track of its clip: the index into parts_.
    std::vector<std::vector<std::vector<int>>> trackParts_;
    bool bound_ = false;
    std::vector<PendingEvent> pending_;
    // Scratch buffers of the pose, kept so a frame allocates nothing once warmed up.
    std::vector<PartPose> pose_, layerPose_, fromPose_;
    std::vector<char> rotated_, moved_, fromRotated_, fromMoved_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace rf
