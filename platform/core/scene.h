#pragma once
// A scene owns its objects and calls their behaviours. A live scene runs the lifecycle; a
// template scene only stores objects to copy. Engine services that belong to a scene (the
// physics world, the list of things to draw) hang off it as SceneServices.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"

namespace rf {

class Behaviour;

class SceneService {
public:
    virtual ~SceneService() = default;
};

class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLive() const { return live_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Copies a hierarchy (from any scene) with every component; references inside it point
    // at the copy afterwards. The copy keeps the source's local pose under `parent`.
    GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Frees what destroy() queued: onDisable/onDestroy calls first, then the memory.
    void flushDestroyed();
    // Moves a root object and its hierarchy into another scene (objects that survive loads).
    void moveToScene(GameObject& root, Scene& target);

    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (includeInactive || o->activeInHierarchy())
                if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }

    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // While building, creation calls wait; endBuild() delivers them in execution order.
    void beginBuild();
    void endBuild();

    // The frame loop's calls.
    void runStarts();
    void fixedUpdate();
    // pausedOnly: only the behaviours that run while the game is paused.
    void update(bool pausedOnly = false);
    void lateUpdate(bool pausedOnly = false);
    void applicationPause(bool paused);
    template <class F>
    void forEachBehaviour(F&& f) {
        for (std::size_t i = 0; i < behaviours_.size(); ++i)
            if (Behaviour* b = behaviours_[i]) f(*b);
    }

    // Scene bookkeeping called by objects and components.
    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void behaviourEnabledChanged(Behaviour& b);

private:
    friend class GameObject;
    void adopt(std::unique_ptr<GameObject> object);
    void insertBehaviour(Behaviour& b);
    void mergePendingBehaviours();
    void deliverAwake(Behaviour& b);
    GameObject& copyHierarchy(const GameObject& source, Transform* parent,
                              std::unordered_map<ObjectId, ObjectId>& idMap,
                              std::vector<GameObject*>& created);
    void releaseObject(GameObject& object);

    std::string name_;
    int buildIndex_;
    bool live_;
    bool building_ = false;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;         // sorted by execution order, then creation
    std::vector<Behaviour*> pendingBehaviours_;  // added since the last merge
    std::vector<Behaviour*> pendingAwake_;       // held back while building
    std::vector<ObjectId> destroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace rf
