#pragma once
// One flat-shaded part of a hand-built model: a mesh child placed under a parent.
#include <memory>

#include "platform/core/scene.h"
#include "platform/render/mesh.h"

namespace rf::content {

GameObject& addPart(Scene& scene, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                    const Color& color, const Vec3& localPosition,
                    const Vec3& localEuler = Vec3(0.0f));

}  // namespace rf::content
