#include "gems/gem_waiting_look.h"

#include <algorithm>
#include <cmath>

#include "gems/gem.h"
#include "gems/gem_inset.h"
#include "gems/gems_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

namespace {

constexpr float kCheckSeconds = 0.3f;  // how often a gem in the wall asks whether it is free
constexpr float kBob = 0.08f;          // units up and down
constexpr float kBobSeconds = 1.6f;
constexpr float kTurnDegrees = 45.0f;  // per second
constexpr float kGlowGrowth = 1.35f;
constexpr float kGlowAlpha = 0.5f;
constexpr float kBehindFace = 0.03f;  // how far behind a rock's face an embedded gem's tip stays

}  // namespace

void GemWaitingLook::start() {
    // Gems of one wall check at different moments, so that no frame asks them all.
    sinceCheck_ = random::range(0.0f, kCheckSeconds);
    const Gem* gem = gameObject().getComponent<Gem>();
    if (gem && stillInTheWall(*gem)) insetIntoRocks();
}

void GemWaitingLook::insetIntoRocks() {
    GameObject& gem = gameObject();
    setGemInset(gem, Vec3(0.0f));
    GemDrawnBox drawn;
    const GemsController* controller = GemsController::instance.get();
    if (!controller || !gemDrawnBox(gem, drawn)) return;
    PhysicsWorld& world = gem.scene().service<PhysicsWorld>();
    // Across the wall the rocks around the gem together cover it; in depth the shallowest face
    // among them decides, since behind it the gem is behind every one of them.
    Vec3 low(1e30f), high(-1e30f);
    float face = -1e30f;
    bool covered = false;
    for (const Ref<Collider>& c :
         world.overlapBox(drawn.center, drawn.extents, controller->breakable_layer)) {
        if (!c) continue;
        const auto box = c->bounds();
        low = glm::min(low, box.min());
        high = glm::max(high, box.max());
        face = std::max(face, box.min().z);
        covered = true;
    }
    if (!covered) return;
    const Vec3 lo = drawn.center - drawn.extents;
    const Vec3 hi = drawn.center + drawn.extents;
    Vec3 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (hi[axis] - lo[axis] > high[axis] - low[axis]) continue;  // wider than its rocks
        if (lo[axis] < low[axis]) shift[axis] = low[axis] - lo[axis];
        if (hi[axis] > high[axis]) shift[axis] = high[axis] - hi[axis];
    }
    shift.z = std::max(0.0f, face + kBehindFace - lo.z);
    setGemInset(gem, shift);
}

bool GemWaitingLook::stillInTheWall(const Gem& gem) const {
    const GemsController* controller = GemsController::instance.get();
    const Transform* holder =
        controller && controller->GemsHolder ? &controller->GemsHolder->transform() : nullptr;
    return gem.isCollectable && holder && gem.transform().parent() == holder;
}

void GemWaitingLook::beginWaiting() {
    waiting_ = true;
    clock_ = 0.0f;
    rest_ = transform().position();
    restRotation_ = transform().rotation();
    setGemInset(gameObject(), Vec3(0.0f));
    setGlow(true);
}

void GemWaitingLook::endWaiting() {
    waiting_ = false;
    transform().setPosition(rest_);
    transform().setRotation(restRotation_);
    setGlow(false);
    insetIntoRocks();
}

void GemWaitingLook::setGlow(bool wide) {
    const Gem* gem = gameObject().getComponent<Gem>();
    GameObject* glow = gem ? gem->blur.get() : nullptr;
    auto* sprite = glow ? glow->getComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    if (wide) {
        glowAlpha_ = sprite->color.a;
        glowSize_ = sprite->size;
        sprite->color.a = kGlowAlpha;
        sprite->size *= kGlowGrowth;
    } else {
        sprite->color.a = glowAlpha_;
        sprite->size = glowSize_;
    }
}

void GemWaitingLook::update() {
    const Gem* gem = gameObject().getComponent<Gem>();
    if (!gem) return;
    // Picked up before this noticed it was free: drawn at its place again for the tray.
    if (!waiting_ && !stillInTheWall(*gem)) {
        setGemInset(gameObject(), Vec3(0.0f));
        setEnabled(false);
        return;
    }
    if (!waiting_) {
        sinceCheck_ += Time::deltaTime();
        if (sinceCheck_ < kCheckSeconds) return;
        sinceCheck_ = 0.0f;
        const GemsController* controller = GemsController::instance.get();
        if (stillInTheWall(*gem) && controller->IsGemCollectable(*gem)) beginWaiting();
        return;
    }
    // Picked up: the tray takes over from here.
    if (!stillInTheWall(*gem)) {
        waiting_ = false;
        setEnabled(false);
        return;
    }
    // Rocks shown again after the hide button stand around it once more.
    sinceCheck_ += Time::deltaTime();
    if (sinceCheck_ >= kCheckSeconds) {
        sinceCheck_ = 0.0f;
        const GemsController* controller = GemsController::instance.get();
        if (controller && !controller->IsGemCollectable(*gem)) {
            endWaiting();
            return;
        }
    }
    clock_ += Time::deltaTime();
    const float phase = clock_ / kBobSeconds * 6.2831853f;
    transform().setPosition(rest_ + Vec3(0.0f, kBob * std::sin(phase), 0.0f));
    transform().setRotation(angleAxis(kTurnDegrees * clock_, Vec3(0, 1, 0)) * restRotation_);
}

}  // namespace rf
