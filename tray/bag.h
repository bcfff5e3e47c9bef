#pragma once
// Makes a chain of objects trail a main object: each member keeps easing towards the place it
// had relative to the main object at the start, the first at `Speed`, each further one 1 slower,
// so the chain lags behind in a wave. A member whose rate has run out stays where it is.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rf {

class Bag : public ComponentImpl<Bag, Behaviour> {
public:
    // Set in the scene.
    Ref<GameObject> MainObj;
    Ref<GameObject> FollowersHolder;
    float Speed = 10.0f;

    // Taken before the first frame: the holder's children in order, and for each the main
    // object's position minus the member's.
    std::vector<Ref<GameObject>> Followers;
    std::vector<Vec3> offsets;

    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;
};

}  // namespace rf
