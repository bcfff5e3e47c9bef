#pragma once
// A perspective camera looking along its transform's forward (+z), x to the right, y up.
// Screen points are in pixels with (0, 0) at the bottom-left corner and z the distance in
// front of the camera, as the touch input reports them.
#include "platform/core/math.h"
#include "platform/render/render_component.h"

namespace rf {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};
};

class Camera : public ComponentImpl<Camera, RenderComponent> {
public:
    bool enabled = true;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 300.0f;

    // The scene's main camera (its active scene first, then the persistent one).
    static Camera* main();

    // Set by the renderer every frame; the defaults stand when nothing draws (headless).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void setPixelSize(int width, int height);
    float aspect() const { return float(pixelWidth_) / float(pixelHeight_); }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    Vec3 worldToScreenPoint(const Vec3& world) const;
    // `screen.z` is the distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Ray screenPointToRay(const Vec2& screen) const;
    // Viewport points run 0..1 across the screen.
    Vec3 worldToViewportPoint(const Vec3& world) const;

private:
    int pixelWidth_ = 540;
    int pixelHeight_ = 960;
};

}  // namespace rf
