// Particle effects: bursts emit their count once per cycle, particles die at their lifetime and
// fall with gravity, take the colour of the material they were given, and an effect set to go
// away removes its object once it is done.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"

namespace rf {
namespace {

class Particles : public ::testing::Test {
protected:
    Scene scene{"test", 0, true};
    // The object is inactive while the component is added and set up, so that playing starts with
    // these values and not with the defaults. Activating it at the end is what triggers
    // playOnAwake.
    ParticleSystem& make(bool playOnAwake = true) {
        GameObject& o = scene.createObject("fx");
        o.setActive(false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        // Pairs of time and count: 12 particles at the start, 5 more after half a second.
        ps.bursts = {{0.0f, 12}, {0.5f, 5}};
        ps.duration = 1.0f;
        // Equal ends of the range take chance out of it, so the tests can tell exactly when
        // particles die.
        ps.startLifetime = {0.8f, 0.8f};
        o.setActive(true);
        return ps;
    }
    // Steps the whole RenderWorld of the scene, so every system registered there advances, not
    // just ps.
    void run(ParticleSystem& ps, float seconds, float dt = 1.0f / 60.0f) {
        // The small slack keeps rounding in t from adding one more step when the sum ends a hair
        // below seconds.
        for (float t = 0; t < seconds - 1e-6f; t += dt) scene.service<RenderWorld>().simulate(dt);
        (void)ps;
    }
};

TEST_F(Particles, BurstsEmitTheirCountsAtTheirTimes) {
    ParticleSystem& ps = make();
    EXPECT_TRUE(ps.isPlaying());
    run(ps, 1.0f / 60.0f);
    EXPECT_EQ(ps.particleCount(), 12u);
    run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 17u);
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndANonLoopingEffectStops) {
    ParticleSystem& ps = make();
    run(ps, 0.85f);
    EXPECT_EQ(ps.particleCount(), 5u);  // the first burst is gone, the second is 0.35 s old
    // Now at 1.35 s: the second burst died at 0.5 + 0.8 = 1.3 s and the duration of 1 s is over.
    run(ps, 0.5f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, LoopingEffectsBurstAgainEachCycle) {
    ParticleSystem& ps = make();
    ps.looping = true;
    ps.startLifetime = {10.0f, 10.0f};
    // Cycles begin at 0, 1 and 2 s, and their second bursts fall at 0.5, 1.5 and 2.5 s. With a
    // lifetime of 10 s nobody has died, so all 51 are counted.
    run(ps, 2.6f);
    EXPECT_EQ(ps.particleCount(), 3u * 12u + 3u * 5u);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, WaitingForPlayEmitsNothingUntilAsked) {
    ParticleSystem& ps = make(false);
    run(ps, 0.2f);
    EXPECT_EQ(ps.particleCount(), 0u);
    // emit works without play and adds at once, with no simulation step; playing later adds the
    // first burst on top: 7 + 12 = 19.
    ps.emit(7);
    EXPECT_EQ(ps.particleCount(), 7u);
    ps.play();
    run(ps, 1.0f / 60.0f);
    EXPECT_EQ(ps.particleCount(), 19u);
}

TEST_F(Particles, GravityPullsThemDown) {
    ParticleSystem& ps = make(false);
    // No starting speed and no spread, so gravity alone moves them: after 0.5 s about 4.9 units
    // per second down and about 1.2 units fallen.
    ps.startSpeed = {0.0f, 0.0f};
    ps.shapeRadius = 0.0f;
    ps.gravity = 1.0f;
    ps.emit(3);
    run(ps, 0.5f, 0.01f);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.05f);
        EXPECT_LT(p.position.y, -1.0f);
    }
}

TEST_F(Particles, ColourIsTheStartColourTimesTheGivenMaterial) {
    ParticleSystem& ps = make(false);
    ps.startColor = Color(1.0f, 0.5f, 1.0f, 1.0f);
    ps.setMaterial(Material::lit(Color(0.4f, 0.8f, 0.2f)));
    ps.emit(1);
    // Multiplied channel by channel: green is 0.5 * 0.8 = 0.4.
    EXPECT_EQ(ps.particles()[0].color, Color(0.4f, 0.4f, 0.2f, 1.0f));
}

TEST_F(Particles, MaxParticlesCapsEmission) {
    ParticleSystem& ps = make(false);
    ps.maxParticles = 10;
    ps.emit(25);
    EXPECT_EQ(ps.particleCount(), 10u);
}

TEST_F(Particles, DestroyOnFinishRemovesTheObjectOnceDone) {
    ParticleSystem& ps = make();
    ps.destroyOnFinish = true;
    // Kept because ps dangles once the object is gone; from then on the id is all that may be
    // used.
    const ObjectId id = ps.gameObject().instanceId();
    run(ps, 1.0f);
    scene.flushDestroyed();
    EXPECT_TRUE(objectExists(id));  // the second burst is still in the air
    run(ps, 0.5f);
    scene.flushDestroyed();
    EXPECT_FALSE(objectExists(id));
}

// Two systems with equal settings must not draw the same random numbers, or effects started
// together would look identical.
TEST_F(Particles, CopiesScatterDifferently) {
    ParticleSystem& a = make(false);
    ParticleSystem& b = make(false);
    a.emit(1);
    b.emit(1);
    EXPECT_NE(a.particles()[0].velocity, b.particles()[0].velocity);
}

}  // namespace
}  // namespace rf
