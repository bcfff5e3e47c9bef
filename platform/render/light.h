#pragma once
// The sun: a directional light shining along its transform's forward, with one shadow map
// that follows the main camera.
#include "platform/core/color.h"
#include "platform/render/render_component.h"

namespace rf {

class Light : public ComponentImpl<Light, RenderComponent> {
public:
    bool enabled = true;
    Color color = Color::hex(0xfff4e0);
    float intensity = 0.8f;
    bool shadows = true;
    // How dark full shadow is: 0 none, 1 only ambient light.
    float shadowStrength = 0.65f;
    // The shadowed region reaches this far in front of the camera.
    float shadowDistance = 32.0f;

    Vec3 direction() const;
};

}  // namespace rf
