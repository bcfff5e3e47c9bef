#pragma once
// Draws a mesh with one material per submesh. Shared materials are used as given; material()
// gives this renderer its own copy on first use, so tinting one block leaves the others alone.
#include <memory>
#include <vector>

#include "platform/render/aabb.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_component.h"

namespace rf {

class MeshRenderer : public ComponentImpl<MeshRenderer, RenderComponent> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    // A copy shares the materials; it makes its own instance when it is first asked for one.
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;
    bool enabled = true;
    bool castShadows = true;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Assigning a material is the same as assigning the shared one.
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }

    // The material drawn on submesh i: the last one for submeshes beyond the list, a
    // placeholder where none is set.
    const Material& materialForSubmesh(std::size_t index) const;

    // This renderer's own instance of the first material (of every material).
    Material& material();
    std::vector<std::shared_ptr<Material>>& materials();

    // The colour of the first material; setColor writes this renderer's own instance.
    Color getColor() const;
    void setColor(const Color& c);

    // The mesh's bounds in world space; empty without a mesh.
    Aabb worldBounds() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // which slots hold this renderer's own instance
};

}  // namespace rf
