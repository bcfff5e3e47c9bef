/*
 * Spawns particles from timed bursts and a steady rate, then moves, ages and removes them.
 * Activation mixes the instance id into the random state and, the first time only, may start
 * playing. Each simulate() call emits before it integrates, so a newborn particle already moves
 * and ages in that same step. Both emission paths go through emit(), which stops at maxParticles.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rf {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::onActivated() {
    RenderComponent::onActivated();
    // Each copy of an effect scatters differently.
    rng_ ^= std::uint32_t(instanceId() * 2654435761u);
    // Xorshift can never leave a zero state; every later number would be zero too.
    if (!rng_) rng_ = 1;
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) play();
    }
}

float ParticleSystem::random(float a, float b) {
    // xorshift32: visual only, kept apart from the game's seeded random source.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so t runs from 0 up to but not including 1.
    const float t = float(rng_ >> 8) / float(1u << 24);
    return a + (b - a) * t;
}

// A uniform height plus a uniform turn about that axis spreads directions evenly over the sphere,
// without crowding at the poles.
Vec3 ParticleSystem::randomDirection() {
    const float z = random(-1.0f, 1.0f);
    const float t = random(0.0f, 2.0f * kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(t), z, r * std::sin(t)};
}

Color ParticleSystem::effectiveColor() const {
    return material ? startColor * material->color : startColor;
}

void ParticleSystem::play() {
    // Calling this while already playing does not restart the clock or the bursts; stop() has to
    // come first.
    if (playing_) return;
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
    const Transform& t = transform();
    Vec3 dir;
    switch (shape) {
        case ParticleShape::Sphere:
            dir = randomDirection();
            break;
        case ParticleShape::Hemisphere:
            dir = randomDirection();
            // Folds the lower half upwards before the rotation below, so the dome follows the
            // object's own up axis.
            dir.y = std::abs(dir.y);
            break;
        case ParticleShape::Cone: {
            const float a = glm::radians(random(0.0f, coneAngle));
            const float turn = random(0.0f, 2.0f * kPi);
            dir = Vec3(std::sin(a) * std::cos(turn), std::cos(a), std::sin(a) * std::sin(turn));
            break;
        }
    }
    dir = t.rotation() * dir;
    Particle p;
    p.position = t.position() + dir * random(0.0f, shapeRadius);
    p.velocity = dir * random(startSpeed.x, startSpeed.y);
    p.spinAxis = randomDirection();
    p.angle = random(0.0f, 360.0f);
    p.spinSpeed = random(startSpin.x, startSpin.y);
    p.size = random(startSize.x, startSize.y);
    // The floor keeps the age / lifetime division at drawing time away from zero.
    p.lifetime = std::max(random(startLifetime.x, startLifetime.y), 1e-3f);
    p.color = effectiveColor();
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (playing_) {
        time_ += dt;
        // Bursts are kept in time order; each fires once per cycle.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
            emit(bursts[nextBurst_++].count);
        // The fraction is carried over: a rate of 30 with dt 0.02 adds 0.6, so the first step
        // emits none and the second emits one and keeps 0.2.
        emitCarry_ += rateOverTime * dt;
        const int n = int(emitCarry_);
        emitCarry_ -= float(n);
        emit(n);
        if (time_ >= duration) {
            if (looping) {
                // Keeps the overshoot so that cycles don't drift: with duration 1, a time of 1.03
                // becomes 0.03.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped so that a long step stops the particle instead of reversing it: drag 5 with dt 0.25
    // would give -0.25.
    const float damping = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * kGravity * dt;
        p.velocity *= damping;
        p.position += p.velocity * dt;
        p.angle += p.spinSpeed * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (destroyOnFinish && !isAlive() && !isDestroyPending())
        gameObject().scene().destroy(gameObject());
}

}  // namespace rf
