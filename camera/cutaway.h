#pragma once
// A model the miner can stand behind or beside (the upgrade tent, the gem shop's stall) keeps
// him in sight: each of its parts that the camera sees in front of him, over any of his
// drawn box, fades out altogether while it is there and comes back when he has gone. Gone means
// gone: a see-through ghost of a striped canvas still reads as stripes across him. A model that
// stands between the wall views' lens and the foot of the wall (the tent) can also go whole
// while the camera watches the wall.
#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/aabb.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace rf {

class Cutaway : public ComponentImpl<Cutaway, Behaviour> {
public:
    struct Part {
        Ref<MeshRenderer> renderer;
        float alpha = 1.0f;
    };
    std::vector<Part> parts;
    // The whole model goes while the camera is on the wall.
    bool goneInWallViews = false;

    // Every mesh under this object.
    void collectParts();
    void update() override;
    void visitRefs(RefVisitor& v) override;
};

// The eight corners of a mesh's own box, where its transform puts them: tighter than the world
// box around a tilted roof slab.
std::array<Vec3, 8> partCorners(const MeshRenderer& part);
// True when a part with these corners is drawn over some of `miner` as `camera` sees them:
// their screen boxes overlap and the part's nearest corner is nearer the lens than the miner's
// middle.
bool drawnOver(const Camera& camera, const std::array<Vec3, 8>& part, const Aabb& miner);

}  // namespace rf
