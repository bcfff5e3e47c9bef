/*
 * Builds the description an animator plays by appending parameters, layers, states and transitions
 * to vectors, where a layer's or state's position serves as its index. States must be added before
 * the transitions that join them, because the indices are checked on the spot. The condition
 * builders each append to one transition and return it, so they chain on the reference
 * addTransition gives back. Conditions name their parameters by string, and that name is stored
 * without a lookup.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"

namespace rf {

AnimatorTransition& AnimatorTransition::whenTrue(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::IsTrue, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenFalse(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::IsFalse, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenGreater(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::Greater, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenLess(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::Less, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterExitTime(float share) {
    exitTime = share;
    return *this;
}

int AnimatorLayer::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                            float speed, std::string speedParameter) {
    states_.push_back({std::move(name), std::move(clip), speed, std::move(speedParameter)});
    return int(states_.size()) - 1;
}

AnimatorTransition& AnimatorLayer::addTransition(int from, int to, float duration) {
    const int count = int(states_.size());
    // kAnyState is -1, so it has to pass before the range check on `from`; as `to` it is refused.
    // With two states, `from` may be -1, 0 or 1 and `to` 0 or 1.
    if ((from != AnimatorTransition::kAnyState && (from < 0 || from >= count)) || to < 0 ||
        to >= count)
        throw std::out_of_range("animator transition between missing states in layer " + name_);
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = std::max(duration, 0.0f);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorLayer::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

void AnimatorController::addBool(std::string name, bool defaultValue) {
    addParameter({std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f});
}

void AnimatorController::addFloat(std::string name, float defaultValue) {
    addParameter({std::move(name), ParameterType::Float, defaultValue});
}

void AnimatorController::addParameter(AnimatorParameter p) {
    // The match is by name alone, so a float named like an earlier bool is dropped too, and the
    // bool keeps its type and default.
    if (findParameter(p.name)) {
        log::warn("animator parameter \"{}\" declared twice; the first one stays", p.name);
        return;
    }
    parameters_.push_back(std::move(p));
}

// The pointer leads into the parameter vector, so adding another parameter can invalidate it.
const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::addLayer(std::string name, float defaultWeight) {
    // empty() is evaluated before the layer is appended, so it is true for layer 0 alone, whose
    // given weight is ignored. Growing the vector can invalidate references obtained from layer().
    layers_.emplace_back(std::move(name), layers_.empty() ? 1.0f : clamp01(defaultWeight));
    return int(layers_.size()) - 1;
}

}  // namespace rf
