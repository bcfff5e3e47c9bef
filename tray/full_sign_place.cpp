#include "tray/full_sign_place.h"

#include "platform/core/game_object.h"

namespace rf {

void FullSignPlace::visitRefs(RefVisitor& v) {
    v(sign);
    v(hangingWith);
}

void FullSignPlace::update() {
    GameObject* s = sign.get();
    if (!s) return;
    const GameObject* ropes = hangingWith.get();
    const bool hangs = ropes && ropes->activeSelf();
    s->transform().setLocalPosition(hangs ? hanging : carried);
}

}  // namespace rf
