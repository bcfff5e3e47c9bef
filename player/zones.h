#pragma once
// The three trigger zones the character walks through. Each reacts only to a collider whose
// object carries the tag "Player".
//   JumpZone     in front of the wall: puts the character onto the wall, on every entry.
//   WalkingZone  along the foot of the wall: brings it back to the ground, once per stay, and
//                not while it is already coming down.
//   Tent         opens the upgrade panel while the character stands in it.
#include "platform/core/behaviour.h"

namespace rf {

class JumpZone : public ComponentImpl<JumpZone, Behaviour> {
public:
    void onTriggerEnter(Collider& other) override;
};

class WalkingZone : public ComponentImpl<WalkingZone, Behaviour> {
public:
    bool hasPlayerEntered = false;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

class Tent : public ComponentImpl<Tent, Behaviour> {
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace rf
