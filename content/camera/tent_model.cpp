#include "content/camera/tent_model.h"

#include <algorithm>

#include "content/shop/model_parts.h"
#include "platform/core/time.h"
#include "platform/render/mesh_builder.h"
#include "ui/camera_controller.h"

namespace rf::content {

namespace {

const Color kCanvasA = Color::hex(0x2f7fd8);
const Color kCanvasB = Color::hex(0xf4f0e6);
const Color kPole = Color::hex(0x6b4526);
const Color kBench = Color::hex(0xa8703e);
const Color kIron = Color::hex(0x4a4f57);
const Color kPennant = Color::hex(0xf2c230);

constexpr float kGhostAlpha = 0.22f;
// In the wall views the tent goes altogether: so near the lens even a ghost of the roof reads as
// a pane laid over the ground the miner works on.
constexpr float kWallViewAlpha = 0.0f;
// From whole to gone.
constexpr float kFadeSeconds = 0.35f;

// Moves `alpha` towards `target` at the fade's pace; true when it changed.
bool fadeTowards(float& alpha, float target) {
    if (alpha == target) return false;
    const float step = Time::deltaTime() / kFadeSeconds;
    alpha = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
    return true;
}

void applyAlpha(const std::vector<Ref<MeshRenderer>>& parts, float alpha) {
    for (const Ref<MeshRenderer>& part : parts) {
        MeshRenderer* renderer = part.get();
        if (!renderer) continue;
        // Gone altogether, it costs the frame nothing.
        renderer->enabled = alpha > 0.0f;
        Material& m = renderer->material();
        m.color.a = alpha;
        // Whole again, the canvas goes back to the opaque pass and casts its shadow.
        m.blend = alpha < 1.0f ? BlendMode::Transparent : BlendMode::Opaque;
    }
}

// One roof slope: a slab from the ridge down to the eave, tilted outwards on side `side`.
void addSlope(Scene& scene, Transform& root, float side, int stripes) {
    const float depth = 4.0f / float(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float z = -2.0f + depth * (float(i) + 0.5f);
        addPart(scene, root, "canvas", share(makeBox(Vec3(2.5f, 0.06f, depth))),
                i % 2 == 0 ? kCanvasA : kCanvasB, Vec3(side * 1.0f, 2.35f, z),
                Vec3(0.0f, 0.0f, side * -38.0f));
    }
}

}  // namespace

void TentCutaway::visitRefs(RefVisitor& v) {
    for (Ref<MeshRenderer>& part : parts) v(part);
    for (Ref<MeshRenderer>& part : inside) v(part);
}

void TentCutaway::update() {
    const CameraController* camera = CameraController::instance.get();
    const bool atUpgrade = camera && camera->viewAtUpgrade();
    const bool onWall = camera && camera->OnWall && !atUpgrade;
    const float target = onWall ? kWallViewAlpha : atUpgrade ? kGhostAlpha : 1.0f;
    if (fadeTowards(alpha, target)) applyAlpha(parts, alpha);
    if (fadeTowards(insideAlpha, onWall ? kWallViewAlpha : 1.0f)) applyAlpha(inside, insideAlpha);
}

GameObject& addTentModel(Scene& scene, const Vec3& position) {
    GameObject& root = scene.createObject("tent_model");
    root.transform().setPosition(position);
    Transform& t = root.transform();
    addSlope(scene, t, 1.0f, 5);
    addSlope(scene, t, -1.0f, 5);
    // The back wall closes the tent towards the rock face; the front stays open.
    MeshBuilder back;
    back.addFace({Vec3(-2.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), Vec3(2.0f, 1.6f, 0.0f),
                  Vec3(0.0f, 3.1f, 0.0f), Vec3(-2.0f, 1.6f, 0.0f)});
    back.setInside(Vec3(0.0f, 1.0f, -1.0f));
    back.addFace({Vec3(-2.0f, 0.0f, 0.0f), Vec3(-2.0f, 1.6f, 0.0f), Vec3(0.0f, 3.1f, 0.0f),
                  Vec3(2.0f, 1.6f, 0.0f), Vec3(2.0f, 0.0f, 0.0f)});
    addPart(scene, t, "back_wall", share(back.build()), kCanvasB, Vec3(0.0f, 0.0f, 2.0f));
    for (float z : {-2.0f, 2.0f})
        addPart(scene, t, "pole", share(makePrism(6, 0.08f, 3.2f)), kPole, Vec3(0.0f, 1.6f, z));
    addPart(scene, t, "ridge", share(makeBox(Vec3(0.14f, 0.14f, 4.2f))), kPole,
            Vec3(0.0f, 3.15f, 0.0f));
    addPart(scene, t, "pennant", share(makeBox(Vec3(0.7f, 0.4f, 0.03f))), kPennant,
            Vec3(0.4f, 3.75f, -2.0f));
    addPart(scene, t, "pennant_pole", share(makePrism(6, 0.04f, 0.9f)), kPole,
            Vec3(0.0f, 3.6f, -2.0f));
    addPart(scene, t, "bench", share(makeBox(BoxShape{Vec3(2.2f, 0.9f, 0.9f), 0.05f})), kBench,
            Vec3(0.0f, 0.45f, 1.1f));
    addPart(scene, t, "anvil", share(makeBox(BoxShape{Vec3(0.7f, 0.35f, 0.35f), 0.04f})), kIron,
            Vec3(0.3f, 1.08f, 1.1f));
    TentCutaway& cutaway = root.addComponent<TentCutaway>();
    for (Transform* child : t.children()) {
        const std::string& name = child->gameObject().name();
        const bool inside = name == "bench" || name == "anvil" || name == "back_wall";
        if (auto* renderer = child->gameObject().getComponent<MeshRenderer>())
            (inside ? cutaway.inside : cutaway.parts).push_back(renderer);
    }
    return root;
}

}  // namespace rf::content
