#pragma once
// The upgrade tent's look: a striped canvas tent with an open front, a workbench with an anvil
// inside and a pennant on the ridge. Only the model: the tent's trigger zone is the player's.
// While the camera is in the tent view the canvas, the poles and the pennant fade to a ghost,
// so that the character at the bench stays in sight. In the wall views the tent stands between
// the camera and the foot of the wall, near the lens, where its roof would fill a corner of the
// screen: there the whole tent fades out. On the ground it is whole, a place to walk to.
//
//     rf::content::addTentModel(scene, Vec3(9, 0, -5));
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace rf::content {

class TentCutaway : public ComponentImpl<TentCutaway, Behaviour> {
public:
    // What can stand between the tent view and the bench.
    std::vector<Ref<MeshRenderer>> parts;
    // The bench, the anvil and the back wall: solid in the tent view, faded in the wall views.
    std::vector<Ref<MeshRenderer>> inside;
    float alpha = 1.0f;
    float insideAlpha = 1.0f;

    void update() override;
    void visitRefs(RefVisitor& v) override;
};

GameObject& addTentModel(Scene& scene, const Vec3& position);

}  // namespace rf::content
