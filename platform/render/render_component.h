#pragma once
// Base of everything the renderer draws or uses: while active in a live scene it is listed in
// that scene's RenderWorld.
#include "platform/core/component.h"

namespace rf {

class RenderWorld;

class RenderComponent : public Component {
public:
    RenderComponent() = default;
    RenderComponent(const RenderComponent& other) : Component(other) {}
    ~RenderComponent() override;

    void onActivated() override;
    void onDeactivated() override;
    RenderWorld* world() const { return world_; }

private:
    friend class RenderWorld;
    RenderWorld* world_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace rf
