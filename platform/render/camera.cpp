/*
 * Finds the main camera and converts points between world, viewport and screen space. The active
 * scene's camera wins over the persistent scene's. In converted points z is the distance along the
 * camera's forward axis, not a depth buffer value, which lets screenToWorldPoint undo
 * worldToScreenPoint.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_world.h"

namespace rf {

namespace {
Camera* mainIn(Scene* scene) {
    if (!scene) return nullptr;
    auto* world = scene->findService<RenderWorld>();
    return world ? world->mainCamera() : nullptr;
}
}  // namespace

Camera* Camera::main() {
    Engine& e = Engine::get();
    if (Camera* c = mainIn(e.activeScene())) return c;
    return mainIn(&e.persistentScene());
}

// At least one pixel each way, because screenToWorldPoint divides by both.
void Camera::setPixelSize(int width, int height) {
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

// The pose is built with unit scale, so scaling the camera's object does not distort the view.
Mat4 Camera::viewMatrix() const {
    // Our cameras look down +z; GL's look down -z, hence the mirror on z.
    const Mat4 pose = composeTrs(transform().position(), transform().rotation(), Vec3(1.0f));
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = viewProjection() * Vec4(world, 1.0f);
    const Vec3 local =
        glm::inverse(composeTrs(transform().position(), transform().rotation(), Vec3(1.0f))) *
        Vec4(world, 1.0f);
    // Avoids dividing by zero for a point in the camera's own plane. Behind the camera w is
    // negative and x and y come out mirrored, so callers must check z.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    return {v.x * float(pixelWidth_), v.y * float(pixelHeight_), v.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Pixels to the range -1 to 1: at width 800, x = 600 gives 0.5.
    const float nx = screen.x / float(pixelWidth_) * 2.0f - 1.0f;
    const float ny = screen.y / float(pixelHeight_) * 2.0f - 1.0f;
    const Vec3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    const Vec3 origin = transform().position();
    // Any positive depth gives the same direction; zero would return the origin and leave nothing
    // to normalize.
    const Vec3 far = screenToWorldPoint(Vec3(screen, 1.0f));
    return {origin, glm::normalize(far - origin)};
}

}  // namespace rf
