/*
 * Lists a component in its scene's RenderWorld on activation and unlists it on deactivation; a
 * null world_ means unlisted, so repeated calls do nothing.
 */
#include "platform/render/render_component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/render_world.h"

namespace rf {

RenderComponent::~RenderComponent() {
    if (world_) world_->remove(*this);
}

void RenderComponent::onActivated() {
    if (world_) return;
    gameObject().scene().service<RenderWorld>().add(*this);
}

void RenderComponent::onDeactivated() {
    if (world_) world_->remove(*this);
}

}  // namespace rf
