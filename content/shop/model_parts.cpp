/*
 * Creates a named child, places it in its parent's space and gives it a lit mesh.
 */
#include "content/shop/model_parts.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace rf::content {

GameObject& addPart(Scene& scene, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                    const Color& color, const Vec3& localPosition, const Vec3& localEuler) {
    GameObject& part = scene.createObject(name, &parent);
    part.transform().setLocalPosition(localPosition);
    part.transform().setLocalEulerAngles(localEuler);
    // The renderer takes over this mesh pointer; callers that reuse a mesh pass a copy.
    part.addComponent<MeshRenderer>(std::move(mesh), Material::lit(color, name));
    return part;
}

}  // namespace rf::content
