/*
 * Builds the miner's clips from key frames in code and wires them into one animator controller
 * with three layers. Small functions each return a clip whose tracks are addressed by part path,
 * and minerAnimator places those clips in states. For each layer it then lists one rule per state,
 * from which connect generates the transitions. After that the controller is driven only by its
 * parameters: their values decide which rule holds and so which state a layer fades to.
 */
#include "content/player/miner_animator.h"

#include <string>

#include "platform/anim/animator_controller.h"

namespace rf::content {

namespace {

using Clip = std::shared_ptr<AnimationClip>;

// These must equal the object names buildMinerModel gives its joints, joined from the model down.
// Renaming or re-parenting a joint there needs the same change here.
constexpr const char* kHips = "Hips";
constexpr const char* kTorso = "Hips/Torso";
constexpr const char* kHead = "Hips/Torso/Head";
constexpr const char* kArmL = "Hips/Torso/ArmL";
constexpr const char* kArmR = "Hips/Torso/ArmR";
constexpr const char* kForeR = "Hips/Torso/ArmR/ForeR";
constexpr const char* kLegL = "Hips/LegL";
constexpr const char* kLegR = "Hips/LegR";

// A looping clip that swings two parts in opposition about x.
Clip alternate(const char* name, float length, const char* a, const char* b, float centre,
               float swing) {
    // The last key repeats the first, so the loop closes without a jump. With a centre of -140 and
    // a swing of 35, part a goes from -105 to -175 and back while b goes from -175 to -105 and
    // back.
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    const float half = length * 0.5f;
    clip->track(a)
        .rotationEuler(0.0f, Vec3(centre + swing, 0, 0))
        .rotationEuler(half, Vec3(centre - swing, 0, 0))
        .rotationEuler(length, Vec3(centre + swing, 0, 0));
    clip->track(b)
        .rotationEuler(0.0f, Vec3(centre - swing, 0, 0))
        .rotationEuler(half, Vec3(centre + swing, 0, 0))
        .rotationEuler(length, Vec3(centre - swing, 0, 0));
    return clip;
}

// The torso leans 4 degrees and the head tips back 3, so the head stays nearly level while the
// body breathes. The arms and legs have a single key each, which fixes their pose for the whole
// clip.
Clip standing() {
    auto clip = std::make_shared<AnimationClip>("idle", 2.0f, true);
    clip->track(kTorso)
        .rotationEuler(0.0f, Vec3(0, 0, 0))
        .rotationEuler(1.0f, Vec3(4, 0, 0))
        .rotationEuler(2.0f, Vec3(0, 0, 0));
    clip->track(kHead)
        .rotationEuler(0.0f, Vec3(0, 0, 0))
        .rotationEuler(1.0f, Vec3(-3, 6, 0))
        .rotationEuler(2.0f, Vec3(0, 0, 0));
    clip->track(kArmL).rotationEuler(0.0f, Vec3(0, 0, -8));
    clip->track(kArmR).rotationEuler(0.0f, Vec3(0, 0, 8));
    clip->track(kLegL).rotationEuler(0.0f, Vec3(0, 0, 0));
    clip->track(kLegR).rotationEuler(0.0f, Vec3(0, 0, 0));
    return clip;
}

Clip running() {
    Clip clip = alternate("run", 0.6f, kLegL, kLegR, 0.0f, 40.0f);
    Clip arms = alternate("run_arms", 0.6f, kArmR, kArmL, 0.0f, 35.0f);
    // Merges the arm swing into the leg clip. The two clips name different parts, so no track is
    // overwritten. The right arm is passed first, like the left leg, so opposite limbs swing
    // together.
    for (const AnimationTrack& t : arms->tracks()) clip->track(t.path()) = t;
    // The hips start at -0.1, the height buildMinerModel gives them, and rise 0.05 twice per
    // cycle: lowest when the legs are furthest apart, highest as they pass each other.
    clip->track(kHips)
        .position(0.0f, Vec3(0, -0.1f, 0))
        .position(0.15f, Vec3(0, -0.05f, 0))
        .position(0.3f, Vec3(0, -0.1f, 0))
        .position(0.45f, Vec3(0, -0.05f, 0))
        .position(0.6f, Vec3(0, -0.1f, 0));
    clip->track(kTorso).rotationEuler(0.0f, Vec3(10, 0, 0));
    return clip;
}

// Hands reaching up the face in turn, legs pushing: climbing up, or down when played as
// "climb" with the arms lower.
Clip climbing(const char* name, float armCentre) {
    // The left arm and the right leg are passed first, so they move in step. Only the arm centre
    // differs between callers: -140 swings the arms between -105 and -175, -90 between -55 and
    // -125.
    Clip clip = alternate(name, 0.8f, kArmL, kArmR, armCentre, 35.0f);
    Clip legs = alternate("legs", 0.8f, kLegR, kLegL, -20.0f, 25.0f);
    for (const AnimationTrack& t : legs->tracks()) clip->track(t.path()) = t;
    return clip;
}

// Only the right arm moves, by 6 degrees, and the legs are bent unequally, so that the miner does
// not look frozen on the wall.
Clip hanging() {
    auto clip = std::make_shared<AnimationClip>("wall_idle", 1.6f, true);
    clip->track(kArmL).rotationEuler(0.0f, Vec3(-150, 0, -10));
    clip->track(kArmR)
        .rotationEuler(0.0f, Vec3(-140, 0, 10))
        .rotationEuler(0.8f, Vec3(-146, 0, 10))
        .rotationEuler(1.6f, Vec3(-140, 0, 10));
    clip->track(kLegL).rotationEuler(0.0f, Vec3(-15, 0, 0));
    clip->track(kLegR).rotationEuler(0.0f, Vec3(-25, 0, 0));
    return clip;
}

// The one clip here that does not loop, since a leap happens once. The poses are reached at 0.3 s
// of the 0.5 s length.
Clip jumping() {
    auto clip = std::make_shared<AnimationClip>("jump", 0.5f, false);
    clip->track(kArmL)
        .rotationEuler(0.0f, Vec3(-30, 0, -10))
        .rotationEuler(0.3f, Vec3(-165, 0, -15));
    clip->track(kArmR).rotationEuler(0.0f, Vec3(-30, 0, 10)).rotationEuler(0.3f, Vec3(-165, 0, 15));
    clip->track(kLegL).rotationEuler(0.0f, Vec3(0, 0, 0)).rotationEuler(0.3f, Vec3(-50, 0, 0));
    clip->track(kLegR).rotationEuler(0.0f, Vec3(0, 0, 0)).rotationEuler(0.3f, Vec3(-20, 0, 0));
    clip->track(kTorso).rotationEuler(0.0f, Vec3(15, 0, 0)).rotationEuler(0.3f, Vec3(-5, 0, 0));
    return clip;
}

// Both arms raise the tool over the helmet and bring it down on the rock; the impact calls the
// hit handler.
Clip swinging() {
    // The raise takes 0.28 s and the blow 0.14 s, so the tool comes down twice as fast as it goes
    // up. Arms, forearm, torso and the event share kSwingImpact, so changing it moves the pose and
    // the hit together; it has to stay between 0.28 and 0.7 to keep the keys in order.
    auto clip = std::make_shared<AnimationClip>("swing", 0.7f, true);
    for (const char* arm : {kArmL, kArmR}) {
        // Compares pointers, not text, which works because the loop takes its values from these
        // same constants.
        const float side = arm == kArmL ? -6.0f : 6.0f;
        clip->track(arm)
            .rotationEuler(0.0f, Vec3(-60, 0, side))
            .rotationEuler(0.28f, Vec3(-175, 0, side))
            .rotationEuler(kSwingImpact, Vec3(-70, 0, side))
            .rotationEuler(0.7f, Vec3(-60, 0, side));
    }
    clip->track(kForeR)
        .rotationEuler(0.0f, Vec3(-20, 0, 0))
        .rotationEuler(0.28f, Vec3(-50, 0, 0))
        .rotationEuler(kSwingImpact, Vec3(0, 0, 0))
        .rotationEuler(0.7f, Vec3(-20, 0, 0));
    clip->track(kTorso)
        .rotationEuler(0.0f, Vec3(0, 0, 0))
        .rotationEuler(0.28f, Vec3(-12, 0, 0))
        .rotationEuler(kSwingImpact, Vec3(18, 0, 0))
        .rotationEuler(0.7f, Vec3(0, 0, 0));
    clip->addEvent(kSwingImpact, "HandlePlayerHit");
    return clip;
}

// Switches a layer between its states: each state is entered from every other one when its
// condition holds, with a short crossfade.
struct StateRule {
    // The index that addState returned for this layer.
    int state;
    std::vector<AnimatorCondition> conditions;
};

// Add every state before calling this, as the count is read once. Four states with a rule each
// give 4 x 3 = 12 transitions. The conditions do not depend on the state being left, so the rules
// of a layer must exclude one another, or it would keep switching between two states.
void connect(AnimatorLayer& layer, const std::vector<StateRule>& rules, float fade) {
    const int count = int(layer.states().size());
    for (const StateRule& rule : rules)
        for (int from = 0; from < count; ++from)
            if (from != rule.state)
                layer.addTransition(from, rule.state, fade).conditions = rule.conditions;
}

AnimatorCondition is(const char* p) {
    return {p, AnimatorCondition::Mode::IsTrue, 0};
}
AnimatorCondition isNot(const char* p) {
    return {p, AnimatorCondition::Mode::IsFalse, 0};
}

}  // namespace

std::shared_ptr<const AnimatorController> minerAnimator() {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("is_walking");
    c->addBool("is_running");
    c->addBool("climb");
    c->addBool("jump");
    // Starts true, so the swing layer stays at rest until the flag is cleared.
    c->addBool("is_idle", true);
    c->addFloat("speed_mulitplayer", 1.0f);

    const Clip jump = jumping();
    const Clip down = climbing("climb", -90.0f);

    AnimatorLayer& wall = c->layer(c->addLayer("wall"));
    const int hang = wall.addState("wall_idle", hanging());
    const int climbUp =
        wall.addState("climb_move", climbing("walk", -140.0f), 1.5f, "speed_mulitplayer");
    const int wallJump = wall.addState("jump", jump);
    const int wallDown = wall.addState("climb", down);
    // The negated flags set a priority: jump, then climb, then walking. With climb and is_walking
    // both true only the wallDown rule holds, and for any mix of the three flags exactly one rule
    // does.
    connect(wall,
            {{wallJump, {is("jump")}},
             {wallDown, {is("climb"), isNot("jump")}},
             {climbUp, {is("is_walking"), isNot("jump"), isNot("climb")}},
             {hang, {isNot("is_walking"), isNot("jump"), isNot("climb")}}},
            0.15f);

    AnimatorLayer& swing = c->layer(c->addLayer("swing"));
    // A clip without tracks, so at rest this layer has no keys to pose the arms with.
    const int rest = swing.addState("none", std::make_shared<AnimationClip>("none", 1.0f, true));
    const int strike = swing.addState("swing", swinging());
    connect(swing, {{strike, {isNot("is_idle")}}, {rest, {is("is_idle")}}}, 0.1f);

    AnimatorLayer& ground = c->layer(c->addLayer("ground"));
    const int idle = ground.addState("idle", standing());
    const int run = ground.addState("run", running(), 1.0f, "speed_mulitplayer");
    const int groundJump = ground.addState("jump", jump);
    const int groundDown = ground.addState("climb", down);
    // The same priority as on the wall, but with is_running in place of is_walking.
    connect(ground,
            {{groundJump, {is("jump")}},
             {groundDown, {is("climb"), isNot("jump")}},
             {run, {is("is_running"), isNot("jump"), isNot("climb")}},
             {idle, {isNot("is_running"), isNot("jump"), isNot("climb")}}},
            0.15f);
    return c;
}

}  // namespace rf::content
