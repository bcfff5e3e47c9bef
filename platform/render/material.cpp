/*
 * Builds new shared materials; unlit starts from lit and switches only the shading, so the other
 * defaults stay the same.
 */
#include "platform/render/material.h"

namespace rf {

std::shared_ptr<Material> Material::lit(const Color& c, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = c;
    return m;
}

std::shared_ptr<Material> Material::unlit(const Color& c, std::string name) {
    auto m = lit(c, std::move(name));
    m->shading = Shading::Unlit;
    return m;
}

}  // namespace rf
