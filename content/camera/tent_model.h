#pragma once
// The upgrade tent's look: a striped canvas tent with an open front, a workbench with an anvil
// inside and a pennant on the ridge. Only the model: the tent's trigger zone is the player's.
// While the camera is in the tent view the canvas, the poles and the pennant fade to a ghost,
// so that the character at the bench stays in sight.
//
//     rf::content::addTentModel(scene, Vec3(9, 0, -5));
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace rf::content {

class TentCutaway : public ComponentImpl<TentCutaway, Behaviour> {
public:
    std::vector<Ref<MeshRenderer>> parts;
    float alpha = 1.0f;

    void update() override;
    void visitRefs(RefVisitor& v) override;

private:
    void apply();
};

GameObject& addTentModel(Scene& scene, const Vec3& position);

}  // namespace rf::content
