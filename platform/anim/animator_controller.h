#pragma once
// What an Animator plays: its parameters, and layers of states joined by transitions. A state
// plays one clip at a speed, optionally multiplied by a float parameter. A transition leaves
// its source state (or any state) when all its conditions hold, and optionally only once the
// source has played to a given share of its clip; it crossfades over its duration. Layer 0 is
// the base pose; each higher layer overrides, by its weight, the parts its clips animate.
// A controller is built once and shared by every animator that plays it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace rf {

enum class ParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // a bool's default is true when this is not 0
};

struct AnimatorCondition {
    enum class Mode { IsTrue, IsFalse, Greater, Less };
    std::string parameter;
    Mode mode = Mode::IsTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    float duration = 0;             // crossfade in seconds
    std::optional<float> exitTime;  // share of the source clip (1 = its end) before leaving
    std::vector<AnimatorCondition> conditions;

    AnimatorTransition& whenTrue(std::string parameter);
    AnimatorTransition& whenFalse(std::string parameter);
    AnimatorTransition& whenGreater(std::string parameter, float threshold);
    AnimatorTransition& whenLess(std::string parameter, float threshold);
    AnimatorTransition& afterExitTime(float share);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;  // a float parameter the speed is multiplied by, if named
};

class AnimatorLayer {
public:
    explicit AnimatorLayer(std::string name, float defaultWeight)
        : name_(std::move(name)), defaultWeight_(defaultWeight) {}

    const std::string& name() const { return name_; }
    float defaultWeight() const { return defaultWeight_; }

    // The first state added is the default one, entered when the animator starts.
    int addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                 std::string speedParameter = {});
    // Refers to states by index (kAnyState as `from` for any state). The reference stays
    // valid until the next transition is added. Throws std::out_of_range for a missing state.
    AnimatorTransition& addTransition(int from, int to, float duration = 0);

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int findState(std::string_view name) const;  // -1 when missing

private:
    std::string name_;
    float defaultWeight_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

class AnimatorController {
public:
    void addBool(std::string name, bool defaultValue = false);
    void addFloat(std::string name, float defaultValue = 0);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const AnimatorParameter* findParameter(std::string_view name) const;

    // Returns the new layer's index. Layer 0's weight is always 1.
    int addLayer(std::string name, float defaultWeight = 1);
    AnimatorLayer& layer(int index) { return layers_.at(std::size_t(index)); }
    const AnimatorLayer& layer(int index) const { return layers_.at(std::size_t(index)); }
    int layerCount() const { return int(layers_.size()); }

private:
    void addParameter(AnimatorParameter p);
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace rf
