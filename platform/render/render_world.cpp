/*
 * Keeps per-type lists of a scene's active render components for the renderer to walk, and steps
 * the particles once per frame. add() and remove() pick the list by the component's dynamic type,
 * while world_ and slot_ inside the component record where it is listed, so removal needs no
 * search. The lists hold plain pointers and own nothing.
 */
#include "platform/render/render_world.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf {

// Clears world_ in the components still listed, so that their later deactivation or destruction
// does not call into a dead world.
RenderWorld::~RenderWorld() {
    forEachList([](auto& list) {
        for (auto* c : list) c->world_ = nullptr;
        list.clear();
    });
}

template <class F>
void RenderWorld::forEachList(F&& f) {
    f(meshes_);
    f(cameras_);
    f(lights_);
    f(sprites_);
    f(particles_);
    f(texts_);
}

template <class T>
void RenderWorld::insert(std::vector<T*>& list, T& c) {
    c.world_ = this;
    c.slot_ = list.size();
    list.push_back(&c);
}

// Fills the gap with the last entry instead of shifting: erasing A from [A, B, C] gives [C, B]
// with C's slot_ set to 0. A removal can therefore change the list order.
template <class T>
void RenderWorld::erase(std::vector<T*>& list, T& c) {
    const std::size_t slot = c.slot_;
    if (slot < list.size() && list[slot] == &c) {
        list[slot] = list.back();
        list[slot]->slot_ = slot;
        list.pop_back();
    }
    c.world_ = nullptr;
}

// A component that matches none of these types is not listed and keeps a null world_.
void RenderWorld::add(RenderComponent& c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return insert(meshes_, *m);
    if (auto* cam = dynamic_cast<Camera*>(&c)) return insert(cameras_, *cam);
    if (auto* l = dynamic_cast<Light*>(&c)) return insert(lights_, *l);
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) return insert(sprites_, *s);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) return insert(particles_, *p);
    if (auto* t = dynamic_cast<WorldText*>(&c)) return insert(texts_, *t);
}

void RenderWorld::remove(RenderComponent& c) {
    if (c.world_ != this) return;
    if (auto* m = dynamic_cast<MeshRenderer*>(&c)) return erase(meshes_, *m);
    if (auto* cam = dynamic_cast<Camera*>(&c)) return erase(cameras_, *cam);
    if (auto* l = dynamic_cast<Light*>(&c)) return erase(lights_, *l);
    if (auto* s = dynamic_cast<SpriteRenderer*>(&c)) return erase(sprites_, *s);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c)) return erase(particles_, *p);
    if (auto* t = dynamic_cast<WorldText*>(&c)) return erase(texts_, *t);
}

Camera* RenderWorld::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->enabled) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Light* RenderWorld::sun() const {
    for (Light* l : lights_)
        if (l->enabled) return l;
    return nullptr;
}

void RenderWorld::simulate(float dt) {
    // simulate() may queue a destruction, never a registration change: indexing stays valid.
    for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(dt);
}

// Collects first and moves afterwards, because remove() reorders the very lists the loop walks.
void RenderWorld::rehomeMovedComponents() {
    std::vector<RenderComponent*> moved;
    forEachList([&](auto& list) {
        for (auto* c : list)
            if (&c->gameObject().scene() != scene_) moved.push_back(c);
    });
    for (RenderComponent* c : moved) {
        remove(*c);
        c->gameObject().scene().service<RenderWorld>().add(*c);
    }
}

// The static flag stops a second call from adding another hook, which would step the particles
// twice per frame.
void installRenderFrameHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::get().frameHooks.push_back([](float dt) {
        Engine& e = Engine::get();
        if (Scene* s = e.activeScene())
            if (auto* w = s->findService<RenderWorld>()) w->simulate(dt);
        if (auto* w = e.persistentScene().findService<RenderWorld>()) w->simulate(dt);
    });
}

}  // namespace rf
