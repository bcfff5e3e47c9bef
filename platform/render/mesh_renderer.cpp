/*
 * Holds material slots beside a parallel list of flags telling which slots contain this renderer's
 * own clone. The setters store materials as given and clear the flags. The mutable accessors clone
 * a slot on first request and set its flag, so colour changes go to the clone and not to the
 * material that was passed in. Readers get a magenta placeholder for an empty slot. The two lists
 * must stay the same length.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace rf {

namespace {
const std::shared_ptr<Material>& fallback() {
    static const std::shared_ptr<Material> m = Material::lit(Color::hex(0xff00ff), "missing");
    return m;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)) {
    setSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentImpl(other),
      mesh(other.mesh),
      enabled(other.enabled),
      castShadows(other.castShadows),
      materials_(other.materials_),
      owned_(other.materials_.size(), false) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return materials_.empty() || !materials_[0] ? fallback() : materials_[0];
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    owned_[0] = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// Null slots become clones of the placeholder, so no returned entry is null. Callers may edit the
// materials but must not resize the list, because owned_ would not follow.
std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    if (materials_.empty()) setSharedMaterial(nullptr);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        materials_[i] = (materials_[i] ? materials_[i] : fallback())->clone();
        owned_[i] = true;
    }
    return materials_;
}

Material& MeshRenderer::material() {
    if (materials_.empty()) setSharedMaterial(nullptr);
    if (!owned_[0]) {
        materials_[0] = sharedMaterial()->clone();
        owned_[0] = true;
    }
    return *materials_[0];
}

const Material& MeshRenderer::materialForSubmesh(std::size_t index) const {
    // Tested first because size() - 1 would wrap around on an empty list. With two materials,
    // submesh 5 uses slot 1.
    if (materials_.empty()) return *fallback();
    const auto& m = materials_[std::min(index, materials_.size() - 1)];
    return m ? *m : *fallback();
}

Color MeshRenderer::getColor() const {
    return sharedMaterial()->color;
}

void MeshRenderer::setColor(const Color& c) {
    material().color = c;
}

Aabb MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return transformAabb(mesh->bounds(), transform().localToWorld());
}

}  // namespace rf
