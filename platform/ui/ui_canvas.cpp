/*
 * Lays out a canvas's widget tree, draws it and routes touches to its buttons. Layout walks the
 * tree parent first into a flat list of nodes; drawing reads that list forwards and hit testing
 * backwards, so the widget drawn last is the first to be touched. A press is chosen when a touch
 * begins, followed while it moves and stored as a click when it ends, and update() then delivers
 * the click. Enabled canvases are registered with their scene, and the free functions at the end
 * work across them.
 */
#include "platform/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace rf {
namespace {

const ApproxTextMeasurer kApproxMeasurer;
const TextMeasurer* gMeasurer = &kApproxMeasurer;

// The lines are views into `text`, which must outlive them. Empty lines are kept: "a\n\nb" gives
// three lines, and an empty text gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        std::size_t eol = text.find('\n');
        lines.push_back(text.substr(0, eol));
        if (eol == std::string_view::npos) return lines;
        text = text.substr(eol + 1);
    }
}

}  // namespace

const TextMeasurer& uiTextMeasurer() {
    return *gMeasurer;
}
// Only the pointer is kept, so a measurer must live until another one is set; null brings back the
// approximate one.
void setUiTextMeasurer(const TextMeasurer* measurer) {
    gMeasurer = measurer ? measurer : &kApproxMeasurer;
}

float UiCanvas::scaleFor(int width, int height) const {
    Vec2 reference = referenceResolution;
    // A 1080 x 1920 reference on a 1920 x 1080 screen is turned to 1920 x 1080, which gives a
    // scale of 1 instead of 0.5625.
    if (scaleMode == UiScaleMode::ExpandTurned && (width > height) != (reference.x > reference.y))
        reference = {reference.y, reference.x};
    float byWidth = float(width) / reference.x;
    float byHeight = float(height) / reference.y;
    if (scaleMode != UiScaleMode::MatchWidthOrHeight) return std::min(byWidth, byHeight);
    // Blending the logarithms treats doubling and halving alike: ratios 2 and 0.5 blended half way
    // give 1, where a plain average would give 1.25.
    float blend = std::lerp(std::log2(byWidth), std::log2(byHeight), clamp01(matchWidthOrHeight));
    return std::exp2(blend);
}

// The scale is fitted to the screen without its safe insets, while canvasSize() divides the full
// screen by it, so the canvas still reaches the screen's edges.
float UiCanvas::scale() const {
    const ScreenInsets& in = input_->safeInsets();
    return scaleFor(int(std::lround(float(input_->screenWidth()) - in.left - in.right)),
                    int(std::lround(float(input_->screenHeight()) - in.bottom - in.top)));
}

UiRect UiCanvas::safeRect() const {
    const ScreenInsets& in = input_->safeInsets();
    const float s = scale();
    const Vec2 size = canvasSize();
    return {in.left / s, in.bottom / s, size.x - (in.left + in.right) / s,
            size.y - (in.bottom + in.top) / s};
}

// Only the anchors count: a widget stretched over its parent with margins also covers the screen
// by this test.
bool UiCanvas::coversScreen(const RectTransform& widget) {
    return widget.anchorMin == Vec2(0, 0) && widget.anchorMax == Vec2(1, 1);
}

Vec2 UiCanvas::canvasSize() const {
    return Vec2(float(input_->screenWidth()), float(input_->screenHeight())) / scale();
}

void UiCanvas::layout() {
    state_.nodes.clear();
    const Vec2 size = canvasSize();
    const UiRect safe = safeRect();
    // The safe area goes in here for the canvas's direct children. placeInWorld() has to come
    // last, since it reads the pivots this pass stores.
    layoutChildren(gameObject(), {0, 0, size.x, size.y}, Frame2{}, 1, true, &safe);
    state_.valid = true;
    placeInWorld();
}

void UiCanvas::layoutChildren(GameObject& parent, const UiRect& parentRect, const Frame2& frame,
                              float alpha, bool touches, const UiRect* safe) {
    for (Transform* childTransform : parent.transform().children()) {
        GameObject& object = childTransform->gameObject();
        if (!object.activeSelf()) continue;
        auto* rect = object.getComponent<RectTransform>();
        if (!rect) continue;

        const RectTransform::Parts& parts = partsOf(*rect);
        float nodeAlpha = alpha;
        bool nodeTouches = touches;
        // Groups combine down the tree: alpha 0.5 inside alpha 0.5 gives 0.25, and once a group
        // turns touches off, no group below can turn them on again.
        if (UiCanvasGroup* group = parts.group) {
            nodeAlpha *= group->alpha;
            nodeTouches = nodeTouches && group->blocksTouches;
        }
        // The anchors are set before the recursion below, so a fill underneath this widget is laid
        // out with the current value.
        if (UiSlider* slider = parts.slider) {
            if (RectTransform* fill = slider->fillRect.get()) {
                fill->anchorMin.x = 0;
                fill->anchorMax.x = slider->normalizedValue();
            }
        }

        // A child stretched over the canvas, such as a background, uses the full rectangle, while
        // its siblings keep to the safe area. The recursive call does not hand `safe` on.
        const bool inSafeArea = safe && !coversScreen(*rect);
        UiRect local = layoutRect(inSafeArea ? *safe : parentRect, *rect);
        if (rect->followWorld && camera.worldToScreen) {
            Vec3 screen = camera.worldToScreen(*rect->followWorld);
            // Behind the camera, or under a parent scaled to nothing: nothing to show.
            if (screen.z <= 0 || frame.scale.x == 0 || frame.scale.y == 0) {
                rect->laidOut_ = false;
                continue;
            }
            // Undoes the parent's frame to get a point in the parent's own units, which is why a
            // zero scale is turned away above. The size still comes from the anchors and
            // sizeDelta; only the position is replaced.
            Vec2 pivotLocal = (screenToCanvas({screen.x, screen.y}) - frame.offset) / frame.scale;
            local.x = pivotLocal.x - rect->pivot.x * local.w;
            local.y = pivotLocal.y - rect->pivot.y * local.h;
        }

        Vec3 localScale = object.transform().localScale();
        Vec2 ownScale = frame.scale * Vec2(localScale.x, localScale.y);
        Vec2 pivot{local.x + rect->pivot.x * local.w, local.y + rect->pivot.y * local.h};
        // The offset is chosen so that the pivot stays where the parent's frame puts it. With an
        // unscaled parent, a pivot at x 50 and a local scale of 2, the offset is 50 - 100 = -50:
        // an edge at 40 moves to 30 and the pivot stays at 50.
        Frame2 own{frame.apply(pivot) - ownScale * pivot, ownScale};
        Vec2 a = own.apply({local.x, local.y});
        Vec2 b = own.apply({local.right(), local.bottom()});
        // A negative scale swaps the corners, so min and abs keep the position at the low corner
        // and the size positive.
        UiRect placed{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y)};

        rect->canvasRect_ = placed;
        rect->laidOut_ = true;
        state_.nodes.push_back(
            {Ref<GameObject>(&object), &object, rect, placed, ownScale, nodeAlpha, nodeTouches});
        // Children get the unscaled `local`, because `own` already carries the scale; passing
        // `placed` would apply it twice.
        layoutChildren(object, local, own, nodeAlpha, nodeTouches);
    }
}

// The canvas moves first and the nodes follow in list order, parents before children. Moving a
// parent carries its children along, so a child placed earlier would be shifted off its spot.
void UiCanvas::placeInWorld() {
    if (!camera.screenToWorld) return;
    Vec2 screenCenter = Vec2(float(input_->screenWidth()), float(input_->screenHeight())) * 0.5f;
    gameObject().transform().setPosition(camera.screenToWorld(screenCenter, planeDistance));
    for (const Node& node : state_.nodes) {
        Vec2 screen = canvasToScreen(node.rectTransform->canvasPivot());
        node.live->transform().setPosition(camera.screenToWorld(screen, planeDistance));
    }
}

Vec2 UiCanvas::widgetScreenPosition(const RectTransform& widget) const {
    return canvasToScreen(widget.canvasPivot());
}

Vec3 UiCanvas::widgetWorldPosition(const RectTransform& widget) const {
    if (!camera.screenToWorld) return widget.transform().position();
    return camera.screenToWorld(widgetScreenPosition(widget), planeDistance);
}

GameObject* UiCanvas::hitTest(Vec2 screen) const {
    Vec2 p = screenToCanvas(screen);
    for (auto it = state_.nodes.rbegin(); it != state_.nodes.rend(); ++it) {
        if (!it->takesTouches || !it->rect.contains(p)) continue;
        // The list may date from an earlier layout, so the object is checked again for having been
        // destroyed or hidden since.
        GameObject* object = it->object.get();
        if (!object || !object->activeInHierarchy()) continue;
        auto* image = object->getComponent<UiImage>();
        // A widget with neither a button nor a raycast image lets the touch through to what lies
        // beneath it. A button counts even when it is not interactable.
        if (object->getComponent<UiButton>() || (image && image->raycastTarget)) return object;
    }
    return nullptr;
}

void UiCanvas::setPressed(UiButton* button) {
    // The old button is released before the new one is marked, so passing the same button again
    // leaves it pressed.
    if (UiButton* old = state_.pressed.get()) old->pressed_ = false;
    state_.pressed = button;
    if (button) button->pressed_ = true;
}

void UiCanvas::processTouch() {
    std::uint64_t frame = input_->frameNumber();
    // Both update() and ownsCurrentTouch() come through here, in whatever order the frame brings.
    // The frame number lets only the first call act, so one release cannot be recorded twice.
    if (state_.touchFrame == frame) return;
    state_.touchFrame = frame;
    const Touch* touch = input_->firstTouch();
    if (!touch) {
        state_.ownsTouch = false;
        setPressed(nullptr);
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Began: {
            // A touch can begin before the first layout has filled the node list.
            if (!state_.valid) layout();
            GameObject* hit = hitTest(touch->position);
            // Ownership is settled at the start of the touch and kept until no touch is left. A
            // drag that starts in the game and crosses a button stays with the game, and one that
            // starts on a widget stays with the canvas.
            state_.ownsTouch = hit != nullptr;
            auto* button = hit ? hit->getComponent<UiButton>() : nullptr;
            setPressed(button && button->interactable ? button : nullptr);
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Sliding off only clears the pressed look; state_.pressed remains, so sliding back on
            // presses the button again.
            if (UiButton* button = state_.pressed.get())
                button->pressed_ = hitTest(touch->position) == &button->gameObject();
            break;
        case TouchPhase::Ended:
            // Only a release over the button that was first pressed counts as a click. The click
            // waits in state_.clicked for update(), so handlers do not run inside a query such as
            // ownsCurrentTouch().
            if (UiButton* button = state_.pressed.get())
                if (hitTest(touch->position) == &button->gameObject()) state_.clicked = button;
            setPressed(nullptr);
            break;
        case TouchPhase::Canceled:
            setPressed(nullptr);
            break;
    }
}

bool UiCanvas::ownsCurrentTouch() {
    if (!isActiveAndEnabled()) return false;
    processTouch();
    return state_.ownsTouch && input_->firstTouch();
}

const Touch* UiCanvas::gameTouch() {
    return ownsCurrentTouch() ? nullptr : input_->firstTouch();
}

void UiCanvas::onEnable() {
    gameObject().scene().service<UiCanvasRegistry>().add(*this);
}

void UiCanvas::onDisable() {
    if (auto* registry = gameObject().scene().findService<UiCanvasRegistry>())
        registry->remove(*this);
    // Dropping the stored click and press keeps them from taking effect when the canvas is enabled
    // again.
    state_.ownsTouch = false;
    state_.clicked = nullptr;
    setPressed(nullptr);
}

void UiCanvas::update() {
    processTouch();
    UiButton* button = state_.clicked.get();
    // Cleared before the handler runs, so a click is delivered once at most. The button is checked
    // again because it may have been disabled or hidden since the release.
    state_.clicked = nullptr;
    if (button && button->interactable && button->gameObject().activeInHierarchy()) {
        if (const auto& feedback = uiClickFeedback()) feedback();
        button->click();
    }
}

void UiCanvas::lateUpdate() {
    layout();
}

void UiCanvas::buildDrawList(UiDrawList& out) {
    // A fresh layout picks up changes made after lateUpdate(), and emit() then follows the raw
    // pointers of nodes gathered just now.
    layout();
    out.screenWidth = input_->screenWidth();
    out.screenHeight = input_->screenHeight();
    for (const Node& node : state_.nodes) emit(node, out);
}

const RectTransform::Parts& UiCanvas::partsOf(RectTransform& rect) {
    RectTransform::Parts& parts = rect.parts_;
    const auto& components = rect.gameObject().components();
    ObjectId lastId = components.empty() ? 0 : components.back()->instanceId();
    if (parts.count == components.size() && parts.lastId == lastId) return parts;
    parts.count = components.size();
    parts.lastId = lastId;
    // The old pointers are cleared so that a removed component does not linger. In the loop below,
    // the first component of each kind wins.
    parts.image = nullptr;
    parts.label = nullptr;
    parts.button = nullptr;
    parts.slider = nullptr;
    parts.group = nullptr;
    for (const auto& c : components) {
        Component* component = c.get();
        if (!parts.image) parts.image = dynamic_cast<UiImage*>(component);
        if (!parts.label) parts.label = dynamic_cast<UiLabel*>(component);
        if (!parts.button) parts.button = dynamic_cast<UiButton*>(component);
        if (!parts.slider) parts.slider = dynamic_cast<UiSlider*>(component);
        if (!parts.group) parts.group = dynamic_cast<UiCanvasGroup*>(component);
    }
    return parts;
}

void UiCanvas::emit(const Node& node, UiDrawList& out) const {
    const float s = scale();
    const float screenHeight = float(input_->screenHeight());
    const UiRect& r = node.rect;
    // Flips from y up to y down; bottom() is y + h, the upper edge in canvas units. With s = 2, a
    // screen height of 1000, y = 100 and h = 50, the top is drawn at 1000 - 300 = 700 with a
    // height of 100.
    const UiRect drawRect{r.x * s, screenHeight - r.bottom() * s, r.w * s, r.h * s};
    // Corners, outlines and shadow offsets have one size for both axes, so the smaller scale is
    // used: (2, 0.5) counts as 0.5.
    const float sizeScale = std::min(std::abs(node.scale.x), std::abs(node.scale.y)) * s;

    const RectTransform::Parts& parts = partsOf(*node.rectTransform);
    if (UiImage* image = parts.image) {
        float fill = clamp01(image->fillAmount);
        Color color = image->color;
        color.a *= node.alpha;
        UiButton* button = parts.button;
        if (button && button->isPressed()) color = color * button->pressedTint;
        if (fill > 0 && color.a > 0) {
            UiQuad quad;
            quad.rect = drawRect;
            // The rectangle and its uv shrink by the same share, so a partial fill cuts the
            // picture off at the right instead of squeezing it.
            quad.rect.w *= fill;
            quad.uv = image->uv;
            quad.uv.w *= fill;
            quad.color = color;
            quad.cornerRadius = image->cornerRadius * sizeScale;
            quad.sprite = image->sprite;
            quad.outlineWidth = image->outlineWidth * sizeScale;
            quad.outlineColor = image->outlineColor;
            quad.outlineColor.a *= node.alpha;
            out.add(std::move(quad));
        }
    }

    UiLabel* label = parts.label;
    if (!label || label->text.empty()) return;
    Color color = label->color;
    color.a *= node.alpha;
    float pixelSize = label->fontSize * s * std::abs(node.scale.y);
    if (color.a <= 0 || pixelSize <= 0) return;

    auto lines = splitLines(label->text);
    if (label->shrinkToFit) {
        float widest = 0;
        for (auto line : lines) widest = std::max(widest, uiTextMeasurer().width(line, pixelSize));
        // Takes the width to grow in step with the size: a widest line of 300 in a box of 200
        // brings the size down to two thirds. The height of the block is not considered.
        if (widest > drawRect.w && widest > 0) pixelSize *= drawRect.w / widest;
    }
    float lineHeight = pixelSize * label->lineSpacing;
    float blockHeight = lineHeight * float(lines.size());
    float top = drawRect.y;
    // A block taller than its box spills over evenly at both ends: 140 in 100 starts 20 above the
    // top.
    if (label->verticalAlign == VerticalAlign::Middle) top += (drawRect.h - blockHeight) * 0.5f;
    if (label->verticalAlign == VerticalAlign::Bottom) top += drawRect.h - blockHeight;
    float x = label->align == TextAlign::Left     ? drawRect.x
              : label->align == TextAlign::Center ? drawRect.x + drawRect.w * 0.5f
                                                  : drawRect.right();
    Color shadowColor = label->shadowColor;
    shadowColor.a *= node.alpha;
    Vec2 shadowOffset = Vec2(label->shadowOffset.x, -label->shadowOffset.y) * sizeScale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in `i`, so the lines after it keep their
        // places. The 0.5 below puts each position at the middle of its line.
        if (lines[i].empty()) continue;
        UiText run;
        run.text = std::string(lines[i]);
        run.position = {x, top + lineHeight * (float(i) + 0.5f)};
        run.pixelSize = pixelSize;
        run.color = color;
        run.align = label->align;
        run.shadow = label->shadow;
        run.shadowColor = shadowColor;
        run.shadowOffset = shadowOffset;
        out.add(std::move(run));
    }
}

void UiCanvasRegistry::add(UiCanvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiCanvasRegistry::remove(UiCanvas& canvas) {
    std::erase(canvases_, &canvas);
}

void buildUiDrawList(Scene& scene, UiDrawList& out) {
    auto* registry = scene.findService<UiCanvasRegistry>();
    if (!registry) return;
    // Sorting a copy leaves the registry in the order the canvases were added, and the stable sort
    // keeps that order among equal sortOrder values. Higher values come later in the draw list.
    std::vector<UiCanvas*> ordered = registry->canvases();
    std::stable_sort(ordered.begin(), ordered.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder < b->sortOrder;
    });
    for (UiCanvas* canvas : ordered) canvas->buildDrawList(out);
}

bool uiOwnsCurrentTouch(Scene& scene) {
    auto* registry = scene.findService<UiCanvasRegistry>();
    if (!registry) return false;
    for (UiCanvas* canvas : registry->canvases())
        if (canvas->ownsCurrentTouch()) return true;
    return false;
}

const Touch* gameTouch(Scene& scene) {
    if (uiOwnsCurrentTouch(scene)) return nullptr;
    return TouchInput::instance().firstTouch();
}

const Touch* gameStepTouch(Scene& scene) {
    const Touch* touch = TouchInput::instance().stepTouch(Time::fixedStepCount());
    return uiOwnsCurrentTouch(scene) ? nullptr : touch;
}

// Returning a reference lets callers install the function by assignment. It starts empty, so
// update() tests it before calling.
std::function<void()>& uiClickFeedback() {
    static std::function<void()> feedback;
    return feedback;
}

}  // namespace rf
