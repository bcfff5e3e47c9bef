#pragma once
// Where a widget sits inside its parent's rectangle, in canvas units with y up (the origin at
// the parent's bottom-left corner), by the usual anchor rules:
//   - anchorMin and anchorMax pick a point or a region of the parent (0..1 on each axis);
//   - the widget's size is the anchor region's size plus sizeDelta (so equal anchors make
//     sizeDelta the size, and stretched anchors make it a margin);
//   - the widget's pivot (0..1 inside itself) sits at the anchor region's point under the pivot,
//     moved by anchoredPosition.
// The GameObject's local scale (x, y) scales the widget and its children about the pivot; that
// is what a punch of the scale animates. Its position is an output: a canvas with a camera moves
// it to the widget's place in the world at each layout, so move widgets with anchoredPosition
// (under a centred parent and centred anchors that is the local position in canvas units).
#include <cstddef>
#include <optional>

#include "platform/core/component.h"
#include "platform/ui/ui_draw_list.h"

namespace rf {

class UiImage;
class UiLabel;
class UiButton;
class UiSlider;
class UiCanvasGroup;

class RectTransform : public ComponentImpl<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // When set, the widget's pivot is placed each frame at the screen point of this world
    // position (anchors and anchoredPosition are then ignored), and the widget is hidden while
    // the point is behind the camera. For texts and icons that follow things in the 3D world.
    std::optional<Vec3> followWorld;

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchored to a single point of the parent: anchors and pivot at that point.
    void setAnchorPoint(Vec2 point) { anchorMin = anchorMax = pivot = point; }
    // Stretched over the whole parent, inset by the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle of the last layout in canvas units (y up, x y is the bottom-left corner),
    // after every scale above it; valid when laidOut().
    const UiRect& canvasRect() const { return canvasRect_; }
    Vec2 canvasPivot() const {
        return {canvasRect_.x + pivot.x * canvasRect_.w, canvasRect_.y + pivot.y * canvasRect_.h};
    }
    bool laidOut() const { return laidOut_; }

private:
    friend class UiCanvas;
    // The widget components beside this one, found once instead of on every layout. Any
    // component added or removed changes the count or the last component's ID, which are
    // never reused, so a stale entry is never read. A copy looks its own parts up.
    struct Parts {
        Parts() = default;
        Parts(const Parts&) {}
        Parts& operator=(const Parts&) { return *this; }
        std::size_t count = 0;
        ObjectId lastId = 0;
        UiImage* image = nullptr;
        UiLabel* label = nullptr;
        UiButton* button = nullptr;
        UiSlider* slider = nullptr;
        UiCanvasGroup* group = nullptr;
    };
    UiRect canvasRect_;
    bool laidOut_ = false;
    Parts parts_;
};

// The anchor rules on their own: the rectangle of `rect` inside `parent`, both in the same
// units, before any scale.
UiRect layoutRect(const UiRect& parent, const RectTransform& rect);

}  // namespace rf
