/*
 * Records at the start where each child of the holder sits relative to the main object, then moves
 * it a share of its remaining gap every frame. Followers and offsets share one index, so they must
 * grow together.
 */
#include "tray/bag.h"

#include "platform/core/time.h"

namespace rf {

void Bag::visitRefs(RefVisitor& v) {
    v(MainObj);
    v(FollowersHolder);
    v(Followers);
}

void Bag::start() {
    Followers.clear();
    offsets.clear();
    const GameObject* main = MainObj.get();
    const GameObject* holder = FollowersHolder.get();
    if (!main || !holder) return;
    const Vec3 mainPos = main->transform().position();
    for (Transform* child : holder->transform().children()) {
        Followers.push_back(&child->gameObject());
        offsets.push_back(mainPos - child->position());
    }
}

void Bag::lateUpdate() {
    const GameObject* main = MainObj.get();
    if (!main) return;
    const Vec3 mainPos = main->transform().position();
    for (std::size_t i = 0; i < Followers.size(); ++i) {
        const float rate = Speed - float(i);
        if (rate <= 0.0f) continue;
        GameObject* member = Followers[i].get();
        if (!member) continue;
        Transform& t = member->transform();
        // At rate 10 a 0.1 s frame closes the whole gap; the clamp keeps longer frames from
        // overshooting.
        const float f = clamp01(rate * Time::deltaTime());
        const Vec3 p = t.position();
        t.setPosition(p + (mainPos - offsets[i] - p) * f);
    }
}

}  // namespace rf
