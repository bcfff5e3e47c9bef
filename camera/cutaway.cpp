#include "camera/cutaway.h"

#include <algorithm>
#include <optional>

#include "camera/camera_controller.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/player.h"

namespace rf {

namespace {

// From whole to gone.
constexpr float kFadeSeconds = 0.25f;

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    float nearest = 0.0f;
};

// None when a corner is behind the lens: such a box is beside or behind the camera.
std::optional<ScreenRect> onScreen(const Camera& camera, const std::array<Vec3, 8>& corners) {
    ScreenRect r{Vec2(1e30f), Vec2(-1e30f), 1e30f};
    for (const Vec3& corner : corners) {
        const Vec3 p = camera.worldToScreenPoint(corner);
        if (p.z <= 0.0f) return std::nullopt;
        r.min = glm::min(r.min, Vec2(p));
        r.max = glm::max(r.max, Vec2(p));
        r.nearest = std::min(r.nearest, p.z);
    }
    return r;
}

Aabb minerBox(const Player& miner) {
    Aabb box;
    if (const GameObject* model = miner.PlayerModel.get())
        for (const MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>())
            if (r->enabled && r->gameObject().activeInHierarchy())
                box.encapsulate(r->worldBounds());
    return box;
}

float fadeTowards(float alpha, float target) {
    const float step = Time::deltaTime() / kFadeSeconds;
    return alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
}

void applyAlpha(MeshRenderer& renderer, float alpha) {
    // Gone altogether, it costs the frame nothing.
    renderer.enabled = alpha > 0.0f;
    Material& m = renderer.material();
    m.color.a = alpha;
    // Whole again, the part goes back to the opaque pass and casts its shadow.
    m.blend = alpha < 1.0f ? BlendMode::Transparent : BlendMode::Opaque;
}

}  // namespace

std::array<Vec3, 8> partCorners(const MeshRenderer& part) {
    std::array<Vec3, 8> corners{};
    if (!part.mesh) return corners;
    const Aabb& own = part.mesh->bounds();
    const Mat4 m = part.transform().localToWorld();
    for (int i = 0; i < 8; ++i) corners[std::size_t(i)] = Vec3(m * Vec4(own.corner(i), 1.0f));
    return corners;
}

bool drawnOver(const Camera& camera, const std::array<Vec3, 8>& part, const Aabb& miner) {
    if (!miner.valid()) return false;
    std::array<Vec3, 8> his{};
    for (int i = 0; i < 8; ++i) his[std::size_t(i)] = miner.corner(i);
    const std::optional<ScreenRect> p = onScreen(camera, part);
    const std::optional<ScreenRect> m = onScreen(camera, his);
    if (!p || !m) return false;
    const bool overlap =
        p->min.x < m->max.x && m->min.x < p->max.x && p->min.y < m->max.y && m->min.y < p->max.y;
    const float minerMiddle = glm::length(camera.transform().position() - miner.center());
    return overlap && p->nearest < minerMiddle;
}

void Cutaway::collectParts() {
    parts.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>())
        parts.push_back({r, 1.0f});
}

void Cutaway::update() {
    const CameraController* view = CameraController::instance.get();
    const bool wallView = view && view->OnWall && !view->viewAtUpgrade();
    const Camera* camera = Camera::main();
    const Player* miner = Player::instance.get();
    const Aabb him = miner ? minerBox(*miner) : Aabb{};
    for (Part& part : parts) {
        MeshRenderer* renderer = part.renderer.get();
        if (!renderer) continue;
        bool gone = goneInWallViews && wallView;
        // A part already gone keeps its box: the test asks where it is drawn, not whether.
        if (!gone && camera && renderer->mesh)
            gone = drawnOver(*camera, partCorners(*renderer), him);
        const float target = gone ? 0.0f : 1.0f;
        if (part.alpha == target) continue;
        part.alpha = fadeTowards(part.alpha, target);
        applyAlpha(*renderer, part.alpha);
    }
}

void Cutaway::visitRefs(RefVisitor& v) {
    for (Part& part : parts) v(part.renderer);
}

}  // namespace rf
