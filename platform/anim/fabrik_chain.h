#pragma once
// The FABRIK solver on a rig: sits on the end effector (a hand) and bends it and the
// `chainLength` parents above it so that the end reaches for `target`, optionally with the
// inner joints swung towards `pole`. It solves after every frame's updates, so it corrects the
// pose the animator has just set. Only rotations change; bone lengths stay. Disabling it puts
// the chain back into the pose it had when it was enabled, which an animator then overwrites
// anyway.
#include <vector>

#include "platform/anim/fabrik.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace rf {

class FabrikChain : public ComponentImpl<FabrikChain, Behaviour> {
public:
    FabrikChain() = default;
    explicit FabrikChain(int chainLength) : chainLength_(chainLength) {}

    void setTarget(Transform* target) { target_ = target; }
    void setPole(Transform* pole) { pole_ = pole; }
    FabrikSettings& settings() { return settings_; }

    // The result of the last solve.
    const FabrikResult& lastResult() const { return lastResult_; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& visitor) override;

private:
    // Root first, this transform last.
    std::vector<Transform*> chain() const;

    int chainLength_ = 2;
    Ref<Transform> target_;
    Ref<Transform> pole_;
    FabrikSettings settings_;
    FabrikResult lastResult_;
    std::vector<Ref<Transform>> savedJoints_;
    std::vector<Quat> savedRotations_;
};

}  // namespace rf
