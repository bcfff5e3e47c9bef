#pragma once
// The detonator of a charge: shows a blast on every stick and starts the removal of the
// charge's blocks.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rf {

class Detonator : public ComponentImpl<Detonator, Behaviour> {
public:
    // Set in the template.
    std::vector<Ref<GameObject>> dynamite_objs;
    Ref<GameObject> dynamite_blow;

    void visitRefs(RefVisitor& v) override {
        v(dynamite_objs);
        v(dynamite_blow);
    }

    void BlowDynamite();
    void OnPlayerPushDetonator() {}
};

}  // namespace rf
