#include "content/camera/add_camera.h"

#include "camera/camera_controller.h"
#include "platform/render/camera.h"

namespace rf::content {

namespace {
constexpr float kReferenceFieldOfView = 55.0f;
}  // namespace

CameraController& addCamera(Scene& scene, const CameraLevelData& data, Transform& followTarget) {
    GameObject& object = scene.createObject("CameraRig");
    // The offset is subtracted: a target at (0, 1, -5) with offset (0, -8, 12) puts the rig at (0,
    // 9, -17).
    object.transform().setPosition(followTarget.position() - data.offsetOnGround);
    object.transform().setEulerAngles(data.rotationOnGround);
    // The lens on a child: the rig takes the views, the lens fits them to the screen.
    GameObject& lens = scene.createObject("Main Camera", &object.transform());
    lens.setTag("MainCamera");
    Camera& camera = lens.addComponent<Camera>();
    camera.fieldOfView = kReferenceFieldOfView;
    CameraController& controller = object.addComponent<CameraController>();
    controller.lens = &camera;
    // Must equal the lens's starting field of view, hence the shared constant.
    controller.referenceFieldOfView = kReferenceFieldOfView;
    controller.FollowTarget = &followTarget;
    controller.smoothSpeed = data.smoothSpeed;
    controller.zoomDelay = data.zoomDelay;
    controller.offset_OnGround = data.offsetOnGround;
    controller.offset_OnWall = data.offsetOnWall;
    controller.offset_AtUpgrdZone = data.offsetAtUpgrade;
    controller.rotation_on_ground = data.rotationOnGround;
    // Despite its name, this takes the wall view's rotation.
    controller.startRot = data.rotationOnWall;
    controller.wallViewGroundReach = data.wallViewGroundReach;
    return controller;
}

}  // namespace rf::content
