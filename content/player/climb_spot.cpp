#include "content/player/climb_spot.h"

#include <algorithm>
#include <cmath>

#include "hud/nearest_climb_point.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace rf::content {

namespace {

// Chalk yellow, unlit so that it reads lit in the wall's shadow too.
const Color kPaint = Color::hex(0xffd84a);
// Above the path's top, below the miner's soles.
constexpr float kPaintHeight = 0.09f;
constexpr float kLine = 0.09f;
// One chevron every this many units along the wall.
constexpr float kChevronSpacing = 1.6f;

void addStroke(Scene& scene, Transform& root, const std::shared_ptr<Material>& paint,
               const Vec2& size, const Vec3& at, float yaw) {
    GameObject& stroke = scene.createObject("climb_paint", &root);
    stroke.setLayer(LayerMask::kIgnoreRaycast);
    stroke.transform().setLocalPosition(at);
    stroke.transform().setLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    MeshRenderer& r =
        stroke.addComponent<MeshRenderer>(share(makeBox(Vec3(size.x, 0.02f, size.y))), paint);
    r.castShadows = false;
}

}  // namespace

ClimbSpot addClimbSpot(Scene& scene, const ZoneBox& jumpZone, Transform& miner) {
    GameObject& root = scene.createObject("climb_spot");
    root.setLayer(LayerMask::kIgnoreRaycast);
    root.transform().setPosition(Vec3(jumpZone.center.x, kPaintHeight, jumpZone.center.z));
    Transform& t = root.transform();
    const auto paint = Material::unlit(kPaint, "climb_paint");
    const Vec2 half(jumpZone.size.x * 0.5f, jumpZone.size.z * 0.5f);
    // The frame: the zone's edges on the ground.
    for (const float side : {-1.0f, 1.0f}) {
        addStroke(scene, t, paint, Vec2(jumpZone.size.x, kLine), Vec3(0.0f, 0.0f, side * half.y),
                  0.0f);
        addStroke(scene, t, paint, Vec2(kLine, jumpZone.size.z), Vec3(side * half.x, 0.0f, 0.0f),
                  0.0f);
    }
    // Chevrons pointing into the wall (+z), spread evenly between the frame's ends.
    const int count = std::max(1, int(std::floor(jumpZone.size.x / kChevronSpacing)));
    const float step = jumpZone.size.x / float(count);
    const float arm = std::min(0.5f, half.y * 1.2f);
    for (int i = 0; i < count; ++i) {
        const float x = -half.x + step * (float(i) + 0.5f);
        for (const float side : {-1.0f, 1.0f})
            addStroke(scene, t, paint, Vec2(arm, kLine * 1.6f),
                      Vec3(x + side * arm * 0.33f, 0.0f, 0.0f), side * 40.0f);
    }
    // Half a body in from its ends, where stepping in takes him up.
    GameObject& point = scene.createObject("climb_point");
    point.transform().setPosition(jumpZone.center);
    NearestClimbPoint& nearest = point.addComponent<NearestClimbPoint>();
    nearest.Miner = &miner;
    nearest.minX = std::min(jumpZone.center.x, jumpZone.center.x - half.x + kMinerRadius);
    nearest.maxX = std::max(jumpZone.center.x, jumpZone.center.x + half.x - kMinerRadius);
    nearest.update();
    return {&root, &point.transform()};
}

}  // namespace rf::content
