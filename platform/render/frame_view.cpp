// The start of a frame: the worlds drawn, the scene's target, the camera, the sun's shadow box
// and what the lit programs need to know about all of them.
#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer_impl.h"

namespace rf {

namespace {

Camera* findCamera(const std::vector<RenderWorld*>& worlds) {
    for (RenderWorld* w : worlds)
        if (Camera* c = w->mainCamera()) return c;
    return nullptr;
}

Light* findSun(const std::vector<RenderWorld*>& worlds) {
    for (RenderWorld* w : worlds)
        if (Light* l = w->sun()) return l;
    return nullptr;
}

}  // namespace

FrameView Renderer::Impl::beginFrame(Scene& scene, int width, int height) {
    FrameView v;
    v.worlds.push_back(&scene.service<RenderWorld>());
    Scene& persistent = Engine::get().persistentScene();
    if (&persistent != &scene) v.worlds.push_back(&persistent.service<RenderWorld>());
    for (RenderWorld* w : v.worlds) w->rehomeMovedComponents();
    v.env = &v.worlds.front()->environment;
    v.width = width;
    v.height = height;
    v.target = bindSceneTarget(width, height, v.sceneW, v.sceneH);
    glViewport(0, 0, v.sceneW, v.sceneH);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    v.camera = findCamera(v.worlds);
    if (!v.camera) return v;
    Camera& cam = *v.camera;
    cam.setPixelSize(width, height);
    v.viewProj = cam.viewProjection();
    v.sun = findSun(v.worlds);
    const bool shadows = v.sun && v.sun->shadows;
    if (shadows) {
        ViewVolume view;
        view.position = cam.transform().position();
        view.rotation = cam.transform().rotation();
        view.fieldOfView = cam.fieldOfView;
        view.aspect = cam.aspect();
        view.near = cam.nearClip;
        view.reach = std::min(v.sun->shadowDistance, cam.farClip);
        v.shadow = shadowCache.fit(view, v.sun->direction(), shadowSize);
    } else {
        shadowCache.invalidate();
    }

    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    ++frameNumber;
    LitFrame& lit = v.lit;
    lit.viewProj = v.viewProj;
    lit.shadowMatrix = bias * v.shadow.viewProj;
    lit.cameraPos = cam.transform().position();
    lit.toSun = v.sun ? -v.sun->direction() : glm::normalize(Vec3(0.3f, 1.0f, -0.5f));
    lit.sunColor = v.sun ? v.sun->color * v.sun->intensity : Color(0.9f, 0.9f, 0.9f);
    lit.env = v.env;
    lit.shadows = shadows;
    lit.shadowStrength = shadows ? v.sun->shadowStrength : 0.0f;
    return v;
}

void Renderer::Impl::clearWithoutCamera(const FrameView& v) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, v.width, v.height);
    glClearColor(v.env->skyHorizon.r, v.env->skyHorizon.g, v.env->skyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Impl::setSceneState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view mirrors z (cameras look down +z), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
}

}  // namespace rf
