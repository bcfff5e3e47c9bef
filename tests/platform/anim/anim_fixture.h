#pragma once
// A small rig to animate: "miner" with "Body" holding "ArmR" and "Head", in a live scene, and
// helpers to compare rotations.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/scene.h"

namespace rf::test {

// The angle in degrees between two rotations.
inline float angleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * 180.0f / kPi;
}

inline Quat aboutX(float degrees) {
    return quatFromEuler(Vec3(degrees, 0, 0));
}

// A clip turning one part about x from `from` to `to` degrees over its length.
inline std::shared_ptr<AnimationClip> swingClip(const std::string& name, const std::string& part,
                                                float from, float to, float length = 1,
                                                bool loop = true) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->track(part).rotationEuler(0, Vec3(from, 0, 0)).rotationEuler(length, Vec3(to, 0, 0));
    return clip;
}

// A clip holding one part at a fixed angle about x.
inline std::shared_ptr<AnimationClip> holdClip(const std::string& name, const std::string& part,
                                               float degrees, float length = 1) {
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    clip->track(part).rotationEuler(0, Vec3(degrees, 0, 0));
    return clip;
}

class RigTest : public ::testing::Test {
protected:
    RigTest() : scene("rig", 1, true) {
        miner = &scene.createObject("miner");
        body = &scene.createObject("Body", &miner->transform());
        arm = &scene.createObject("ArmR", &body->transform());
        head = &scene.createObject("Head", &body->transform());
    }

    Animator& animate(std::shared_ptr<AnimatorController> controller) {
        return miner->addComponent<Animator>(std::move(controller));
    }
    Quat armRotation() const { return arm->transform().localRotation(); }
    float armAngleTo(float degrees) const { return angleBetween(armRotation(), aboutX(degrees)); }

    Scene scene;
    GameObject* miner;
    GameObject* body;
    GameObject* arm;
    GameObject* head;
};

}  // namespace rf::test
