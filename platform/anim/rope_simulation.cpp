/*
 * Stores velocity as the gap between each point's current and previous position. A step moves the
 * inner points, puts both ends on the anchors, then relaxes every link towards segmentLength_. New
 * anchors or a new length are only stored; the points follow at the next step, or at a reset for
 * the anchors.
 */
#include "platform/anim/rope_simulation.h"

#include <algorithm>

namespace rf {

RopeSimulation::RopeSimulation(const Vec3& start, const Vec3& end, float length,
                               const RopeSettings& settings)
    : settings_(settings), start_(start), end_(end) {
    // At least one segment means at least two points, which keeps the divisions in setLength and
    // reset from dividing by zero.
    settings_.segments = std::max(1, settings_.segments);
    settings_.iterations = std::max(1, settings_.iterations);
    settings_.damping = clamp01(settings_.damping);
    // Must come before setLength, because segments() is counted from points_.
    points_.resize(std::size_t(settings_.segments) + 1);
    setLength(length > 0 ? length : glm::length(end - start));
    reset();
}

void RopeSimulation::setAnchors(const Vec3& start, const Vec3& end) {
    start_ = start;
    end_ = end;
}

void RopeSimulation::setLength(float length) {
    // A rope of no length would collapse every point onto one; keep it a little longer.
    segmentLength_ = std::max(length, 1e-4f) / float(segments());
}

float RopeSimulation::currentLength() const {
    float sum = 0;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        sum += glm::length(points_[i + 1] - points_[i]);
    return sum;
}

void RopeSimulation::reset() {
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i)
        points_[i] = glm::mix(start_, end_, float(i) / float(n - 1));
    // Equal positions mean no velocity, so the rope starts at rest.
    previous_ = points_;
}

void RopeSimulation::step(float dt) {
    dt = std::clamp(dt, 0.0f, settings_.maxStep);
    const Vec3 pull = settings_.gravity * dt * dt;
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        // This is movement per step, not per second, so it is added without dt.
        const Vec3 velocity = (points_[i] - previous_[i]) * settings_.damping;
        previous_[i] = points_[i];
        points_[i] += velocity + pull;
    }
    previous_.front() = points_.front() = start_;
    previous_.back() = points_.back() = end_;
    satisfyConstraints();
}

void RopeSimulation::satisfyConstraints() {
    const std::size_t n = points_.size();
    auto relax = [&](std::size_t a, std::size_t b) {
        const Vec3 d = points_[b] - points_[a];
        const float len = glm::length(d);
        if (len < 1e-9f) return;
        // Negative for a link that is too short, which pushes its points apart. With a rest length
        // of 0.25 and a distance of 0.5, the correction is half of d; two inner points take a
        // quarter of d each, leaving 0.25.
        const Vec3 correction = d * ((len - segmentLength_) / len);
        const bool aPinned = a == 0;
        const bool bPinned = b == n - 1;
        if (aPinned && bPinned) return;
        if (aPinned) {
            points_[b] -= correction;
        } else if (bPinned) {
            points_[a] += correction;
        } else {
            points_[a] += correction * 0.5f;
            points_[b] -= correction * 0.5f;
        }
    };
    // Sweeping in alternate directions spreads a correction along the rope in fewer passes.
    for (int pass = 0; pass < settings_.iterations; ++pass) {
        if (pass % 2 == 0)
            for (std::size_t i = 0; i + 1 < n; ++i) relax(i, i + 1);
        else
            for (std::size_t i = n - 1; i-- > 0;) relax(i, i + 1);
    }
}

}  // namespace rf
