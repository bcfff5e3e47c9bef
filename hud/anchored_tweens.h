#pragma once
// Widget moves: a widget's Transform is layout output, so slides and press bounces tween the
// anchored position of its RectTransform instead. The tweens belong to the RectTransform and stop
// with it.
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace rf::hud {

Tween moveAnchoredX(RectTransform& rect, float to, float duration);
Tween moveAnchoredY(RectTransform& rect, float to, float duration);

}  // namespace rf::hud
