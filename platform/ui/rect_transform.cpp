/*
 * Converts between margins, anchor settings and the plain rectangles they describe.
 */
#include "platform/ui/rect_transform.h"

namespace rf {

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // In a parent 100 wide, left 10 and right 30 give a width of 100 - 40 = 60 centred at 50 - 10
    // = 40, so the edges are at 10 and 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

UiRect layoutRect(const UiRect& parent, const RectTransform& rect) {
    Vec2 origin{parent.x, parent.y};
    Vec2 parentSize{parent.w, parent.h};
    Vec2 anchorLow = origin + rect.anchorMin * parentSize;
    Vec2 anchorHigh = origin + rect.anchorMax * parentSize;
    Vec2 size = anchorHigh - anchorLow + rect.sizeDelta;
    Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * rect.pivot + rect.anchoredPosition;
    Vec2 low = pivotAt - rect.pivot * size;
    return {low.x, low.y, size.x, size.y};
}

}  // namespace rf
