/*
 * Plays an AnimatorController on a rig: each layer runs one state, or two during a crossfade, and
 * the layers are stacked into one pose. An update binds the parts if needed, lets each layer take
 * at most one transition, advances its playback while collecting events, writes the pose and sends
 * the events last, when receivers may change the animator. values_ follows the controller's
 * parameters by index and layers_ its layers, so both are rebuilt whenever the controller is set.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_event_methods.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rf {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// The copy starts its states anew but keeps parameters, weights and bindings. Copying bound_ with
// the parts matters: binding again would take the rest pose from a rig that may be in the middle
// of an animation.
Animator::Animator(const Animator& other)
    : ComponentImpl(other),
      controller_(other.controller_),
      values_(other.values_),
      layers_(other.layers_),
      parts_(other.parts_),
      trackParts_(other.trackParts_),
      bound_(other.bound_) {
    restart();
}

// The bindings go too, as trackParts_ is indexed by the old controller's states; the next update
// binds again and takes the rest pose from the rig as it then stands.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    parts_.clear();
    trackParts_.clear();
    bound_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    for (int i = 0; i < controller_->layerCount(); ++i) {
        LayerRuntime layer;
        layer.weight = controller_->layer(i).defaultWeight();
        layers_.push_back(layer);
    }
    restart();
}

// Puts each layer back to its first state, or to -1 if it has none, which later steps skip.
// Parameters and layer weights stay as they are.
void Animator::restart() {
    pending_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRuntime& layer = layers_[i];
        const bool hasStates = !controller_->layer(int(i)).states().empty();
        layer.current = Playback{hasStates ? 0 : -1, 0};
        layer.previous = Playback{};
        layer.fading = false;
        layer.fadeElapsed = layer.fadeDuration = 0;
    }
}

// insert tells whether the key was new, so a problem met every frame is logged once. Prefixes in
// the keys keep a parameter and an event of the same name apart.
void Animator::warnOnce(const std::string& key, std::string_view message) const {
    if (warned_.insert(key).second) log::warn("animator: {}", message);
}

int Animator::parameterIndex(std::string_view name, ParameterType type) const {
    if (controller_) {
        const auto& params = controller_->parameters();
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (params[i].name != name) continue;
            if (params[i].type == type) return int(i);
            warnOnce("type:" + std::string(name),
                     fmt::format("parameter \"{}\" used with the wrong type", name));
            return -1;
        }
    }
    warnOnce("param:" + std::string(name), fmt::format("no parameter \"{}\"", name));
    return -1;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameterIndex(name, ParameterType::Bool);
    if (i >= 0) values_[std::size_t(i)] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Bool);
    return i >= 0 && values_[std::size_t(i)] != 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    const int i = parameterIndex(name, ParameterType::Float);
    if (i >= 0) values_[std::size_t(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameterIndex(name, ParameterType::Float);
    return i >= 0 ? values_[std::size_t(i)] : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        warnOnce("layer:" + std::to_string(layer), fmt::format("no layer {}", layer));
        return;
    }
    // Layer 0 is the base and counts as full weight in getLayerWeight, so a weight set for it is
    // dropped.
    if (layer > 0) layers_[std::size_t(layer)].weight = clamp01(weight);
}

float Animator::getLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layer == 0 ? 1.0f : layers_[std::size_t(layer)].weight;
}

std::string_view Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const int state = layers_[std::size_t(layer)].current.state;
    if (state < 0) return {};
    return controller_->layer(layer).states()[std::size_t(state)].name;
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[std::size_t(layer)].fading;
}

// Counts passes and does not wrap: a clip of length 2 at elapsed 5 gives 2.5, looping or not.
// Without a clip or a length the result is 1, so an exit time of up to 1 does not hold the state
// back.
float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    const Playback& p = layers_[std::size_t(layer)].current;
    if (p.state < 0) return 0.0f;
    const auto& clip = controller_->layer(layer).states()[std::size_t(p.state)].clip;
    const float length = clip ? clip->length() : 0.0f;
    return length > 0 ? float(p.elapsed / length) : 1.0f;
}

void Animator::visitRefs(RefVisitor& visitor) {
    for (PartBinding& part : parts_) visitor(part.transform);
}

// Gives each path one entry in parts_, shared by all layers and states, and maps layer, state and
// track to it through trackParts_. It must run before the first pose is written, since it records
// where the parts stand as their rest pose.
void Animator::bindParts() {
    bound_ = true;
    parts_.clear();
    trackParts_.assign(layers_.size(), {});
    for (int li = 0; li < layerCount(); ++li) {
        const auto& states = controller_->layer(li).states();
        trackParts_[std::size_t(li)].resize(states.size());
        for (std::size_t si = 0; si < states.size(); ++si) {
            if (!states[si].clip) continue;
            for (const AnimationTrack& track : states[si].clip->tracks()) {
                auto it = std::find_if(parts_.begin(), parts_.end(), [&](const PartBinding& b) {
                    return b.path == track.path();
                });
                if (it == parts_.end()) {
                    PartBinding b;
                    b.path = track.path();
                    Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
                    if (t) {
                        b.transform = t;
                        b.restRotation = t->localRotation();
                        b.restPosition = t->localPosition();
                    } else {
                        warnOnce("part:" + b.path, fmt::format("no part \"{}\" below \"{}\"",
                                                               b.path, gameObject().name()));
                    }
                    // A missing part gets an entry too: the track indices stay aligned and the
                    // lookup is not repeated for other tracks of that path.
                    parts_.push_back(std::move(b));
                    it = parts_.end() - 1;
                }
                // Gathered over all states, so poseParts writes a rotation or offset only where
                // some track keys it.
                it->rotates = it->rotates || track.hasRotation();
                it->moves = it->moves || track.hasPosition();
                trackParts_[std::size_t(li)][si].push_back(int(it - parts_.begin()));
            }
        }
    }
}

// An empty list holds. An unknown or wrongly typed parameter counts as not met, so a misspelt name
// blocks the transition and does not let it through.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const bool isBool =
            c.mode == AnimatorCondition::Mode::IsTrue || c.mode == AnimatorCondition::Mode::IsFalse;
        const int i =
            parameterIndex(c.parameter, isBool ? ParameterType::Bool : ParameterType::Float);
        if (i < 0) return false;
        const float v = values_[std::size_t(i)];
        switch (c.mode) {
            case AnimatorCondition::Mode::IsTrue:
                if (v == 0.0f) return false;
                break;
            case AnimatorCondition::Mode::IsFalse:
                if (v != 0.0f) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::takeTransition(int layerIndex) {
    LayerRuntime& layer = layers_[std::size_t(layerIndex)];
    // A crossfade runs to its end before the next transition is considered.
    if (layer.fading || layer.current.state < 0) return;
    // The first transition that fits wins, so their order in the layer is their priority.
    for (const AnimatorTransition& t : controller_->layer(layerIndex).transitions()) {
        if (t.from == AnimatorTransition::kAnyState) {
            // Entering the state it already plays would restart it every frame.
            if (t.to == layer.current.state) continue;
        } else if (t.from != layer.current.state) {
            continue;
        }
        // This is the time reached by the last update, so a state leaves on the update after the
        // one that passed the exit time.
        if (t.exitTime && normalizedTime(layerIndex) < *t.exitTime) continue;
        if (!conditionsHold(t)) continue;
        layer.previous = layer.current;
        layer.current = Playback{t.to, 0};
        // A duration of 0 cuts straight over, and previous is then ignored. It also means that
        // fadeDuration is above 0 whenever poseParts divides by it.
        layer.fading = t.duration > 0;
        layer.fadeElapsed = 0;
        layer.fadeDuration = t.duration;
        return;
    }
}

float Animator::stateSpeed(int layerIndex, int state) const {
    const AnimatorState& s = controller_->layer(layerIndex).states()[std::size_t(state)];
    float speed = s.speed;
    if (!s.speedParameter.empty()) speed *= getFloat(s.speedParameter);
    return std::max(speed, 0.0f);  // clips do not play backwards
}

// elapsed grows without wrapping, so its old and new values bound the stretch just played and
// collectEvents can find every loop passed in it.
void Animator::advance(int layerIndex, Playback& playback, float dt, bool sendEvents) {
    const double from = playback.elapsed;
    playback.elapsed += double(dt) * stateSpeed(layerIndex, playback.state);
    const auto& clip = controller_->layer(layerIndex).states()[std::size_t(playback.state)].clip;
    if (clip) collectEvents(*clip, from, playback.elapsed, sendEvents);
}

// Stores each event with the share of the step at which it falls, from 0 to 1, for sendEvents to
// sort by. A step in which time stands still sends nothing.
void Animator::collectEvents(const AnimationClip& clip, double from, double to, bool send) {
    if (!send || to <= from || clip.events().empty()) return;
    const double length = clip.length();
    const double span = to - from;
    for (const AnimationEvent& e : clip.events()) {
        const double at = e.time;
        if (length <= 0) {
            // A clip without length is one instant: its events go off once, on entry.
            if (from <= 0) pending_.push_back({0.0f, &e});
        } else if (clip.loop()) {
            // Once in each pass k whose event time k * length + at lies in [from, to).
            double k = std::max(0.0, std::floor((from - at) / length));
            // With length 2, an event at 0.5 and a step from 1.9 to 2.6, k starts at floor(1.4 /
            // 2) = 0: 0.5 is too early, 2.5 is stored with share 0.6 / 0.7, and 4.5 ends the loop.
            for (double t = k * length + at; t < to; k += 1, t = k * length + at)
                if (t >= from) pending_.push_back({float((t - from) / span), &e});
        } else {
            // Once, when reached; an event at the very end goes off when the clip ends.
            const bool reached = at < to || (at >= length && to >= length);
            // With length 2, a step from 1.9 to 2 sends an event at 2; the next step starts at 2
            // and would send it again without the test from < length.
            if (from <= at && from < length && reached)
                pending_.push_back({float((std::min(at, to) - from) / span), &e});
        }
    }
}

// Writes and flags only what the tracks key. The caller fills out with the pose below first, so
// other parts keep that.
void Animator::sampleInto(int layerIndex, const Playback& playback, std::vector<PartPose>& out,
                          std::vector<char>& rotated, std::vector<char>& moved) const {
    const std::size_t state = std::size_t(playback.state);
    const auto& clip = controller_->layer(layerIndex).states()[state].clip;
    if (!clip) return;
    const float t = clip->clipTime(playback.elapsed);
    const auto& tracks = clip->tracks();
    const auto& partIndex = trackParts_[std::size_t(layerIndex)][state];
    for (std::size_t i = 0; i < tracks.size() && i < partIndex.size(); ++i) {
        const std::size_t p = std::size_t(partIndex[i]);
        if (tracks[i].hasRotation()) {
            out[p].rotation = tracks[i].sampleRotation(t);
            rotated[p] = 1;
        }
        if (tracks[i].hasPosition()) {
            out[p].position = tracks[i].samplePosition(t);
            moved[p] = 1;
        }
    }
}

// Starts from the rest pose and lays each layer over the result so far. A part that the running
// states do not key thus returns to rest and does not keep the last pose of an earlier state.
void Animator::poseParts() {
    const std::size_t n = parts_.size();
    pose_.resize(n);
    for (std::size_t p = 0; p < n; ++p) pose_[p] = {parts_[p].restRotation, parts_[p].restPosition};
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRuntime& layer = layers_[std::size_t(li)];
        const float weight = getLayerWeight(li);
        if (weight <= 0 || layer.current.state < 0) continue;
        // Parts a state does not animate show what lies below the layer.
        layerPose_ = pose_;
        rotated_.assign(n, 0);
        moved_.assign(n, 0);
        sampleInto(li, layer.current, layerPose_, rotated_, moved_);
        if (layer.fading && layer.previous.state >= 0) {
            // The old state also starts from the pose below, so a part keyed by just one of the
            // two states fades to or from that pose.
            fromPose_ = pose_;
            fromRotated_.assign(n, 0);
            fromMoved_.assign(n, 0);
            sampleInto(li, layer.previous, fromPose_, fromRotated_, fromMoved_);
            // 0 shows the old state and 1 the new one: 0.1 seconds into a fade of 0.4 gives 0.25.
            const float f = clamp01(layer.fadeElapsed / layer.fadeDuration);
            for (std::size_t p = 0; p < n; ++p) {
                if (rotated_[p] || fromRotated_[p]) {
                    layerPose_[p].rotation =
                        slerp(fromPose_[p].rotation, layerPose_[p].rotation, f);
                    rotated_[p] = 1;
                }
                if (moved_[p] || fromMoved_[p]) {
                    layerPose_[p].position =
                        glm::mix(fromPose_[p].position, layerPose_[p].position, f);
                    moved_[p] = 1;
                }
            }
        }
        // An offset of 0 below and 4 in the layer gives 2 at weight 0.5.
        for (std::size_t p = 0; p < n; ++p) {
            if (rotated_[p])
                pose_[p].rotation = slerp(pose_[p].rotation, layerPose_[p].rotation, weight);
            if (moved_[p])
                pose_[p].position = glm::mix(pose_[p].position, layerPose_[p].position, weight);
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        Transform* t = parts_[p].transform.get();
        if (!t) continue;
        if (parts_[p].rotates) t->setLocalRotation(pose_[p].rotation);
        if (parts_[p].moves) t->setLocalPosition(pose_[p].position);
    }
}

void Animator::sendEvents() {
    if (pending_.empty()) return;
    // Sorting by share puts the events of different layers in the order they fell within the step;
    // a stable sort keeps layer order for equal shares.
    std::stable_sort(
        pending_.begin(), pending_.end(),
        [](const PendingEvent& a, const PendingEvent& b) { return a.frameShare < b.frameShare; });
    // A receiver may change this animator; send from a list of our own.
    const std::vector<PendingEvent> events = std::move(pending_);
    pending_.clear();
    for (const PendingEvent& p : events) {
        if (AnimationEventMethods::dispatch(gameObject(), *p.event) == 0)
            warnOnce("event:" + p.event->function,
                     fmt::format("no behaviour on \"{}\" receives event \"{}\"",
                                 gameObject().name(), p.event->function));
    }
}

void Animator::update() {
    update(Time::deltaTime());
}

void Animator::update(float dt) {
    if (!controller_) return;
    // Receivers may replace the controller; the clips the events point into stay alive.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    if (!bound_) bindParts();
    dt = std::max(dt, 0.0f);
    pending_.clear();
    for (int li = 0; li < layerCount(); ++li) {
        // Comes before the advance, so a state entered now already plays dt in this update.
        takeTransition(li);
        LayerRuntime& layer = layers_[std::size_t(li)];
        if (layer.current.state < 0) continue;
        // A layer at weight 0 keeps playing but sends no events.
        const bool send = getLayerWeight(li) > 0;
        if (layer.fading) {
            // The state being left plays on and still sends its events. The fade itself runs on dt
            // alone, whatever the speeds of the states.
            advance(li, layer.previous, dt, send);
            layer.fadeElapsed += dt;
        }
        advance(li, layer.current, dt, send);
        // Ended before poseParts runs, so the last update of a fade shows the new state alone.
        if (layer.fading && layer.fadeElapsed >= layer.fadeDuration) {
            layer.fading = false;
            layer.previous = Playback{};
        }
    }
    poseParts();
    sendEvents();
}

}  // namespace rf
