#include "content/camera/add_camera.h"

#include "platform/render/camera.h"
#include "ui/camera_controller.h"

namespace rf::content {

CameraController& addCamera(Scene& scene, const CameraLevelData& data, Transform& followTarget) {
    GameObject& object = scene.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition(followTarget.position() - data.offsetOnGround);
    object.transform().setEulerAngles(data.rotationOnGround);
    object.addComponent<Camera>().fieldOfView = 55.0f;
    CameraController& controller = object.addComponent<CameraController>();
    controller.FollowTarget = &followTarget;
    controller.smoothSpeed = data.smoothSpeed;
    controller.zoomDelay = data.zoomDelay;
    controller.offset_OnGround = data.offsetOnGround;
    controller.offset_OnWall = data.offsetOnWall;
    controller.offset_AtUpgrdZone = data.offsetAtUpgrade;
    controller.rotation_on_ground = data.rotationOnGround;
    controller.startRot = data.rotationOnWall;
    return controller;
}

}  // namespace rf::content
