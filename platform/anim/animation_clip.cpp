/*
 * Builds clips from keys and events and answers what a track looks like at a given time. Keys and
 * events are put in order as they are added, so sampling can use a binary search and the last key
 * time is read off the back. To play a clip, elapsed seconds go through clipTime and the tracks
 * are sampled at the result. A clip without a length of its own measures its tracks and events
 * instead.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

template <class Key, class Value>
void insertKey(std::vector<Key>& keys, float time, const Value& value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Key& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps key times distinct, which bracket relies on when it divides
    // by the gap between two keys.
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

// The keys on either side of `time` and how far it lies from the first to the second; outside
// the keys both are the end key.
template <class Key>
struct Bracket {
    const Key* from;
    const Key* to;
    float t;
};

// The keys must not be empty; the samplers check that first. With keys at 1 and 3, time 1.5 gives
// t = (1.5 - 1) / (3 - 1) = 0.25.
template <class Key>
Bracket<Key> bracket(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    // The end checks above leave a time strictly inside the keys, so both neighbours of the
    // position found exist.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    const Key* from = &*(it - 1);
    const Key* to = &*it;
    return {from, to, (time - from->time) / (to->time - from->time)};
}

}  // namespace

AnimationTrack& AnimationTrack::rotation(float time, const Quat& value) {
    // slerp expects unit quaternions, so values are normalized once here and not at each sample.
    insertKey(rotations_, time, glm::normalize(value));
    return *this;
}

AnimationTrack& AnimationTrack::rotationEuler(float time, const Vec3& degrees) {
    return rotation(time, quatFromEuler(degrees));
}

AnimationTrack& AnimationTrack::position(float time, const Vec3& value) {
    insertKey(positions_, time, value);
    return *this;
}

Quat AnimationTrack::sampleRotation(float time) const {
    if (rotations_.empty()) return Quat(1, 0, 0, 0);
    const auto b = bracket(rotations_, time);
    return b.from == b.to ? b.from->value : slerp(b.from->value, b.to->value, b.t);
}

Vec3 AnimationTrack::samplePosition(float time) const {
    if (positions_.empty()) return Vec3(0, 0, 0);
    const auto b = bracket(positions_, time);
    return glm::mix(b.from->value, b.to->value, b.t);
}

float AnimationTrack::lastKeyTime() const {
    float last = 0;
    if (!rotations_.empty()) last = std::max(last, rotations_.back().time);
    if (!positions_.empty()) last = std::max(last, positions_.back().time);
    return last;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const auto& t : tracks_) last = std::max(last, t.lastKeyTime());
    for (const auto& e : events_) last = std::max(last, e.time);
    return last;
}

AnimationTrack& AnimationClip::track(const std::string& path) {
    for (auto& t : tracks_)
        if (t.path() == path) return t;
    // The reference holds until a new path is added, since growth may move the tracks.
    return tracks_.emplace_back(path);
}

const AnimationTrack* AnimationClip::findTrack(const std::string& path) const {
    for (const auto& t : tracks_)
        if (t.path() == path) return &t;
    return nullptr;
}

AnimationClip& AnimationClip::addEvent(AnimationEvent event) {
    event.time = std::max(event.time, 0.0f);
    if (length_ > 0) event.time = std::min(event.time, length_);
    // upper_bound puts an event behind those of the same time, so they keep the order they were
    // added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    return addEvent(std::move(e));
}

float AnimationClip::clipTime(double elapsed) const {
    const double len = length();
    if (len <= 0) return 0.0f;
    if (!loop_) return float(std::min(elapsed, len));
    // The end wraps to the start: with length 2, elapsed 2 gives 0 and elapsed 5 gives 1.
    return float(std::fmod(elapsed, len));
}

}  // namespace rf
