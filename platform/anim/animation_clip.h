#pragma once
// An animation clip: tracks that key the local rotation and local offset of named parts of a
// rig over time, and events at clip times. A part is found by its path below the animated
// object ("Body/ArmR"). Rotations are blended by slerp between keys, offsets linearly; before
// the first key and after the last a track holds its end value. A track without rotation keys
// leaves the part's rotation alone, likewise for offsets.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rf {

struct RotationKey {
    float time = 0;
    Quat value{1, 0, 0, 0};
};

struct PositionKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

class AnimationTrack {
public:
    explicit AnimationTrack(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Keys go in time order; a key at the time of an existing one replaces it.
    AnimationTrack& rotation(float time, const Quat& value);
    AnimationTrack& rotationEuler(float time, const Vec3& degrees);
    AnimationTrack& position(float time, const Vec3& value);

    bool hasRotation() const { return !rotations_.empty(); }
    bool hasPosition() const { return !positions_.empty(); }
    Quat sampleRotation(float time) const;
    Vec3 samplePosition(float time) const;
    float lastKeyTime() const;

private:
    std::string path_;
    std::vector<RotationKey> rotations_;
    std::vector<PositionKey> positions_;
};

// A named call at a clip time. The animator hands it to the behaviours of its object that
// answer to `function` (see animation_event_methods.h).
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
};

class AnimationClip {
public:
    // A length of 0 or less is taken from the last key once tracks are added.
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    float length() const;
    bool loop() const { return loop_; }

    // The track of a part, created on first use.
    AnimationTrack& track(const std::string& path);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const AnimationTrack* findTrack(const std::string& path) const;

    // Events are kept in time order; times are held to 0..length when the clip has a length.
    AnimationClip& addEvent(AnimationEvent event);
    AnimationClip& addEvent(float time, std::string function);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The clip time at `elapsed` seconds of playing: wrapped when looping, else held at the end.
    float clipTime(double elapsed) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace rf
