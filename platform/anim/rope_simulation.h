#pragma once
// A rope between two pinned ends as a chain of points: Verlet integration under gravity, then
// a number of passes that pull each pair of neighbours back to the segment's rest length. The
// rope's length is the sum of the rest lengths; setting a new one scales every segment, and
// the following steps stretch or gather the rope to it. A rope shorter than the distance
// between its ends cannot be met and stays taut between them.
#include <vector>

#include "platform/core/math.h"

namespace rf {

struct RopeSettings {
    int segments = 16;
    int iterations = 20;  // constraint passes per step
    Vec3 gravity{0, -9.81f, 0};
    float damping = 0.98f;         // share of the velocity kept per step
    float maxStep = 1.0f / 30.0f;  // longer steps are cut to this, so a stall cannot blow it up
};

class RopeSimulation {
public:
    // Lays the rope straight from start to end. A length of 0 or less takes the distance.
    RopeSimulation(const Vec3& start, const Vec3& end, float length,
                   const RopeSettings& settings = {});

    void setAnchors(const Vec3& start, const Vec3& end);
    void setLength(float length);
    float length() const { return segmentLength_ * float(segments()); }
    // The sum of the current distances between neighbouring points.
    float currentLength() const;

    void step(float dt);
    // Straight from the start anchor to the end anchor again, at rest.
    void reset();

    const std::vector<Vec3>& points() const { return points_; }
    int segments() const { return int(points_.size()) - 1; }
    const RopeSettings& settings() const { return settings_; }
    void setGravity(const Vec3& gravity) { settings_.gravity = gravity; }

private:
    void satisfyConstraints();

    RopeSettings settings_;
    std::vector<Vec3> points_;
    std::vector<Vec3> previous_;
    Vec3 start_;
    Vec3 end_;
    float segmentLength_ = 0;
};

}  // namespace rf
