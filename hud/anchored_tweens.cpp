#include "hud/anchored_tweens.h"

#include "platform/tween/tweens.h"

namespace rf::hud {

namespace {

Tween moveAnchoredAxis(RectTransform& rect, int axis, float to, float duration) {
    Ref<RectTransform> r(&rect);
    return tween::value<float>([r, axis] { return r ? r->anchoredPosition[axis] : 0.0f; },
                               [r, axis](float v) {
                                   if (r) r->anchoredPosition[axis] = v;
                               },
                               to, duration)
        .setTarget(rect);
}

}  // namespace

Tween moveAnchoredX(RectTransform& rect, float to, float duration) {
    return moveAnchoredAxis(rect, 0, to, duration);
}

Tween moveAnchoredY(RectTransform& rect, float to, float duration) {
    return moveAnchoredAxis(rect, 1, to, duration);
}

}  // namespace rf::hud
