#pragma once
// The per-scene list of things to draw, and the scene's look: sky, ambient light and fog.
// Components register while active; the renderer walks the lists of the active and the
// persistent scene.
#include <vector>

#include "platform/core/color.h"
#include "platform/core/scene.h"

namespace rf {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderComponent;
class SpriteRenderer;
class WorldText;

struct Environment {
    Color skyTop = Color::hex(0x3d8fe0);
    Color skyHorizon = Color::hex(0xbfe6ff);
    Color skyGround = Color::hex(0xe8d7b5);
    Color ambientSky = Color::hex(0x8c9db8);
    Color ambientGround = Color::hex(0x6b5c4d);
    Color fogColor = Color::hex(0xcfe8fb);
    float fogStart = 30.0f;
    float fogEnd = 120.0f;
};

class RenderWorld : public SceneService {
public:
    explicit RenderWorld(Scene& scene) : scene_(&scene) {}
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;
    ~RenderWorld() override;

    Scene& scene() const { return *scene_; }
    Environment environment;

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<WorldText*>& texts() const { return texts_; }

    // The camera tagged "MainCamera", else the first enabled one; nullptr when none.
    Camera* mainCamera() const;
    // The first enabled light.
    Light* sun() const;
    // Advances every particle system by dt seconds.
    void simulate(float dt);
    // Moves components whose objects changed scene (objects kept across loads) to the world
    // of their new scene.
    void rehomeMovedComponents();

    void add(RenderComponent& c);
    void remove(RenderComponent& c);

private:
    template <class T>
    void insert(std::vector<T*>& list, T& c);
    template <class T>
    void erase(std::vector<T*>& list, T& c);
    template <class F>
    void forEachList(F&& f);

    Scene* scene_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleSystem*> particles_;
    std::vector<WorldText*> texts_;
};

// Steps the particles of the active and the persistent scene once per frame (also headless).
// Call once at start-up.
void installRenderFrameHook();

}  // namespace rf
