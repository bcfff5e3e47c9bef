#include "player/rope_look.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace rf {

void RopeLook::visitRefs(RefVisitor& v) {
    v(rope);
    v(segments);
    v(shownWith);
    v(climber);
}

void RopeLook::lateUpdate() {
    const SimulatedRope* r = rope.get();
    if (!r) return;
    const std::vector<Vec3>& points = r->points();
    const bool shown =
        (!shownWith || shownWith->activeInHierarchy()) && !(climber && climber->leavingLevel());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Transform* segment = segments[i].get();
        if (!segment) continue;
        if (!shown || i + 1 >= points.size()) {
            segment->setLocalScale(Vec3(0.0f));
            continue;
        }
        const Vec3 along = points[i + 1] - points[i];
        const float length = glm::length(along);
        segment->setPosition((points[i] + points[i + 1]) * 0.5f);
        if (length > 1e-6f) segment->setRotation(glm::rotation(Vec3(0, 1, 0), along / length));
        // A little longer than the gap, so that bends show no seams.
        segment->setLocalScale(Vec3(thickness, length + thickness, thickness));
    }
}

RopeLook& addRopeLook(Scene& scene, SimulatedRope& rope, int segmentCount, const Color& color,
                      float thickness) {
    GameObject& root = scene.createObject("rope_look");
    RopeLook& look = root.addComponent<RopeLook>();
    look.rope = &rope;
    look.thickness = thickness;
    const auto mesh = share(makeCylinder(6, 0.5f, 1.0f));
    const auto material = Material::lit(color, "rope");
    for (int i = 0; i < segmentCount; ++i) {
        GameObject& segment = scene.createObject("rope_segment", &root.transform());
        segment.transform().setLocalScale(Vec3(0.0f));
        segment.addComponent<MeshRenderer>(mesh, material);
        look.segments.push_back(&segment.transform());
    }
    return look;
}

}  // namespace rf
