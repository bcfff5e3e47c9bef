#include "gems/gem_waiting_look.h"

#include <algorithm>
#include <cmath>

#include "gems/gem.h"
#include "gems/gem_inset.h"
#include "gems/gems_controller.h"
#include "links/gem_links.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace rf {

namespace {

constexpr float kCheckSeconds = 0.3f;  // how often a held gem asks whether it is free
constexpr float kBob = 0.16f;          // units toward the tray and back
constexpr float kBobSeconds = 0.8f;
constexpr float kHeldDim = 0.55f;      // a held gem's colour, of its own
constexpr float kTurnDegrees = 45.0f;  // per second
constexpr float kGlowGrowth = 1.35f;
constexpr float kGlowAlpha = 0.5f;
constexpr float kBehindFace = 0.03f;  // how far behind a rock's face an embedded gem's tip stays
// How far inside its rock's sides an embedded gem stays: more than the blocks' bevels and the
// chips of their corners reach in.
constexpr float kInsideEdge = 0.08f;

}  // namespace

void GemWaitingLook::awake() {
    // No glow until start() knows whether the rules let the gem go: a level's gems are spawned
    // in a first-frame call and would glow in that frame.
    showGlow(false);
}

void GemWaitingLook::start() {
    // Gems of one wall check at different moments, so that no frame asks them all.
    sinceCheck_ = random::range(0.0f, kCheckSeconds);
    if (const auto* mesh = gameObject().getComponent<MeshRenderer>()) colour_ = mesh->getColor();
    tray_ = findGemTray(gameObject().scene());
    const Gem* gem = gameObject().getComponent<Gem>();
    if (!gem || !stillInTheWall(*gem)) {
        letGo();
        return;
    }
    const GemsController* controller = GemsController::instance.get();
    if (controller && controller->IsGemCollectable(*gem))
        beginFree();
    else
        insetIntoRocks();
}

void GemWaitingLook::insetIntoRocks() {
    GameObject& gem = gameObject();
    covering_.clear();
    held_.clear();
    GemDrawnBox drawn;
    const GemsController* controller = GemsController::instance.get();
    showGlow(false);
    if (!controller || !gemDrawnBox(gem, drawn)) {
        setGemInset(gem, Vec3(0.0f));
        showMesh(true);
        showHeld(true);
        return;
    }
    PhysicsWorld& world = gem.scene().service<PhysicsWorld>();
    const Vec3 lo = drawn.center - drawn.extents;
    const Vec3 hi = drawn.center + drawn.extents;
    // Across the wall the gem is drawn inside the one rock that holds most of it, clear of that
    // rock's bevelled edges: between two rocks its tip would show in the groove of their joint,
    // and in the hole of a broken neighbour or at the wall's end. In depth the shallowest face
    // among all the rocks it touches decides, since behind it the gem is behind every one.
    Vec3 holderLow(0.0f), holderHigh(0.0f);
    float most = -1.0f;
    float face = -1e30f;
    for (const Ref<Collider>& c :
         world.overlapBox(drawn.center, drawn.extents, controller->breakable_layer)) {
        // A rock broken in this step is still in the world until the frame ends.
        if (!c || c->isDestroyPending()) continue;
        const auto box = c->bounds();
        const Vec2 overlap = glm::max(
            Vec2(0.0f), glm::min(Vec2(hi), Vec2(box.max())) - glm::max(Vec2(lo), Vec2(box.min())));
        if (overlap.x * overlap.y > most) {
            most = overlap.x * overlap.y;
            holderLow = box.min();
            holderHigh = box.max();
        }
        face = std::max(face, box.min().z);
        covering_.push_back(c);
    }
    // The rocks that hold it by the rules' box, which reaches past its drawing: their going is
    // what may free it.
    const Transform& t = gem.transform();
    for (const Ref<Collider>& c :
         world.overlapBox(t.position(), t.lossyScale() / 2.5f, controller->breakable_layer))
        if (c && !c->isDestroyPending()) held_.push_back(c);
    showHeld(true);
    if (covering_.empty()) {
        setGemInset(gem, Vec3(0.0f));
        showMesh(true);
        return;
    }
    Vec3 shift(0.0f);
    bool enclosed = true;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = holderLow[axis] + kInsideEdge;
        const float high = holderHigh[axis] - kInsideEdge;
        enclosed = enclosed && hi[axis] - lo[axis] <= high - low;
        if (hi[axis] - lo[axis] > high - low)
            shift[axis] = (low + high) * 0.5f - drawn.center[axis];  // wider than its rock
        else if (lo[axis] < low)
            shift[axis] = low - lo[axis];
        else if (hi[axis] > high)
            shift[axis] = high - hi[axis];
    }
    shift.z = std::max(0.0f, face + kBehindFace - lo.z);
    setGemInset(gem, shift);
    // Wholly inside its holder the gem cannot be seen and its shadow falls inside the holder's:
    // a wall holds dozens of them, each a draw and a shadow caster of its own, so it is neither
    // drawn nor cast until a face around it opens. Its back poking out of the holder's keeps
    // it drawn.
    showMesh(!enclosed || hi.z + shift.z > holderHigh.z);
}

bool GemWaitingLook::coverChanged() const {
    for (const std::vector<Ref<Collider>>* rocks : {&covering_, &held_})
        for (const Ref<Collider>& c : *rocks) {
            // A broken rock leaves the world as the frame ends; it is noticed in the next frame,
            // when the question whether the gem is free has its answer.
            const Collider* rock = c.get();
            if (!rock || !rock->gameObject().activeInHierarchy()) return true;
        }
    return false;
}

void GemWaitingLook::showGlow(bool shown) {
    // The gem's first child, as the gem itself takes it.
    GameObject* glow = transform().childCount() > 0 ? &transform().child(0).gameObject() : nullptr;
    if (auto* sprite = glow ? glow->getComponent<SpriteRenderer>() : nullptr)
        sprite->enabled = shown;
}

void GemWaitingLook::showMesh(bool shown) {
    if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->enabled = shown;
}

void GemWaitingLook::showHeld(bool held) {
    if (held == dimmed_) return;
    auto* mesh = gameObject().getComponent<MeshRenderer>();
    if (!mesh) return;
    dimmed_ = held;
    Color c = colour_;
    if (held) {
        c.r *= kHeldDim;
        c.g *= kHeldDim;
        c.b *= kHeldDim;
    }
    mesh->setColor(c);
}

bool GemWaitingLook::stillInTheWall(const Gem& gem) const {
    const GemsController* controller = GemsController::instance.get();
    const Transform* holder =
        controller && controller->GemsHolder ? &controller->GemsHolder->transform() : nullptr;
    return gem.isCollectable && holder && gem.transform().parent() == holder;
}

void GemWaitingLook::beginFree() {
    free_ = true;
    clock_ = 0.0f;
    rest_ = transform().position();
    restRotation_ = transform().rotation();
    covering_.clear();
    held_.clear();
    setGemInset(gameObject(), Vec3(0.0f));
    showGlow(true);
    showMesh(true);
    showHeld(false);
    setGlow(true);
}

void GemWaitingLook::endFree() {
    free_ = false;
    transform().setPosition(rest_);
    transform().setRotation(restRotation_);
    setGlow(false);
    insetIntoRocks();
}

void GemWaitingLook::letGo() {
    covering_.clear();
    held_.clear();
    setGemInset(gameObject(), Vec3(0.0f));
    showGlow(true);
    showMesh(true);
    showHeld(false);
    setEnabled(false);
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

Vec3 GemWaitingLook::place() const {
    return free_ ? rest_ : transform().position();
}

void GemWaitingLook::fixedUpdate() {
    if (!free_) return;
    const Gem* gem = gameObject().getComponent<Gem>();
    if (!gem || !stillInTheWall(*gem)) return;
    // At its place for the rules' question, the player's in this step included.
    transform().setPosition(rest_);
    const GemsController* controller = GemsController::instance.get();
    if (controller && !controller->IsGemCollectable(*gem)) endFree();
}

void GemWaitingLook::update() {
    const Gem* gem = gameObject().getComponent<Gem>();
    if (!gem) return;
    if (!stillInTheWall(*gem)) {
        // Picked up: the tray takes over from here, from where the gem stood.
        if (free_) free_ = false;
        letGo();
        return;
    }
    if (!free_) {
        // A rock around it gone: set back into those still there, and asked at once whether it
        // is free, so that a freed gem glows as its rock breaks.
        if (coverChanged()) {
            insetIntoRocks();
            sinceCheck_ = kCheckSeconds;
        }
        sinceCheck_ += Time::deltaTime();
        if (sinceCheck_ < kCheckSeconds) return;
        sinceCheck_ = 0.0f;
        const GemsController* controller = GemsController::instance.get();
        if (controller && controller->IsGemCollectable(*gem)) beginFree();
        return;
    }
    clock_ += Time::deltaTime();
    transform().setRotation(angleAxis(kTurnDegrees * clock_, Vec3(0, 1, 0)) * restRotation_);
    Vec3 toTray = tray_ ? tray_->gemTrayPosition() - rest_ : Vec3(0.0f);
    if (!tray_ || tray_->CanStackGem() || glm::length(toTray) < 1e-3f) {
        transform().setPosition(rest_);
        return;
    }
    toTray = glm::normalize(toTray);
    const float reach = 0.5f - 0.5f * std::cos(clock_ / kBobSeconds * 6.2831853f);
    transform().setPosition(rest_ + toTray * (kBob * reach));
}

}  // namespace rf
