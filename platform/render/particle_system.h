#pragma once
// Bursts and streams of short-lived particles, simulated in world space every frame while the
// object is active: rock chips (small lit meshes), dust and sparkles (camera-facing sprites).
// Its colour is the start colour times the material's colour, so an effect can take the
// material of the rock it comes from.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_component.h"
#include "platform/render/texture.h"

namespace rf {

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleRenderMode { Billboard, Mesh };

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec3 spinAxis{0, 1, 0};
    float angle = 0.0f;      // degrees
    float spinSpeed = 0.0f;  // degrees per second
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    Color color = Color::white();
};

class ParticleSystem : public ComponentImpl<ParticleSystem, RenderComponent> {
public:
    // Emission.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts{ParticleBurst{}};
    int maxParticles = 500;

    // Each particle at birth; ranges are (min, max).
    Vec2 startLifetime{0.6f, 1.0f};
    Vec2 startSpeed{2.0f, 4.0f};
    Vec2 startSize{0.1f, 0.2f};
    Vec2 startSpin{-360.0f, 360.0f};
    Color startColor = Color::white();
    ParticleShape shape = ParticleShape::Hemisphere;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;  // degrees around the object's up axis

    // Over each particle's life.
    float gravity = 1.0f;  // times 9.81, downwards
    float drag = 0.0f;     // fraction of speed lost per second
    float endSize = 1.0f;  // size at death as a fraction of the start size
    float endAlpha = 0.0f;

    // Drawing.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Texture> sprite = textures::glow();
    BlendMode blend = BlendMode::Additive;
    std::shared_ptr<Mesh> mesh;  // for Mesh mode
    std::shared_ptr<Material> material;
    bool castShadows = false;
    // Destroys the object once it has stopped and its last particle died.
    bool destroyOnFinish = false;

    void play();
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Emits n particles at once, playing or not.
    void emit(int n);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still in the air.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void setMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    // The colour particles are born with: start colour times the material's colour.
    Color effectiveColor() const;
    void setSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

    void simulate(float dt);
    void onActivated() override;

private:
    float random(float a, float b);
    Vec3 randomDirection();
    void spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool awoken_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace rf
