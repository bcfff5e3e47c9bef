/*
 * Builds the two screen and world conversions a UI canvas needs; both look up the main camera on
 * each call, so no camera pointer is kept between calls.
 */
#include "platform/render/ui_camera.h"

#include "platform/render/camera.h"

namespace rf {

UiCamera mainCameraForUi() {
    UiCamera c;
    c.screenToWorld = [](Vec2 screen, float depth) {
        const Camera* cam = Camera::main();
        return cam ? cam->screenToWorldPoint(Vec3(screen, depth)) : Vec3(0.0f);
    };
    c.worldToScreen = [](const Vec3& world) {
        const Camera* cam = Camera::main();
        return cam ? cam->worldToScreenPoint(world) : Vec3(0.0f);
    };
    return c;
}

}  // namespace rf
