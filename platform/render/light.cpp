/*
 * Gives the light's direction as its transform's forward, scaled to unit length.
 */
#include "platform/render/light.h"

#include "platform/core/game_object.h"

namespace rf {

Vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

}  // namespace rf
