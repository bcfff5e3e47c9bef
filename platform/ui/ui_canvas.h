#pragma once
// The screen overlay: a behaviour on the root object of a widget tree. Its children with a
// RectTransform are its widgets (objects without one are skipped with everything below them).
//
// Units and spaces:
//   - canvas units: the reference resolution (1080 x 1920, portrait) scaled to the screen, y up;
//     widget layout and the positions the game gives are in these.
//   - screen pixels: y up, origin bottom-left, like Touch::position; the camera functions
//     below take and give these.
//   - draw pixels: y down, origin top-left, in the UiDrawList for the renderer.
// The scale keeps the whole reference area visible (Expand: the smaller of width / 1080 and
// height / 1920), so a portrait HUD stays whole and readable on a wide window, and edge-anchored
// widgets follow the edges of a taller screen. By default the reference turns with the screen:
// a landscape screen is measured against 1920 x 1080, so a widget keeps its size against the
// shorter side (a finger is the same size either way round), and the canvas is at least 1920
// units wide and 1080 high there instead of 1080 by 1920.
//
// Safe area: the widgets at the top of the tree are laid out in the part of the screen that the
// input's safe insets leave (a notch, rounded corners and the home bar hide the rest), and the
// scale fits the reference area into that part. A top widget stretched over the whole canvas is
// a backdrop (a fade, a loading screen) and covers the whole screen instead.
//
// The canvas lies in the camera's space: given screenToWorld, each layout also moves every
// widget's Transform to the world point under its pivot at planeDistance from the camera, so
// 3D things can fly to a label and be parented to it. Without it Transforms are left alone.
//
// One finger for both the UI and the game: a touch whose Began lands on an active button (or on
// an image that is a raycast target) belongs to the UI for its whole life; the game must not
// see it (read gameTouch(), or test ownsCurrentTouch()). The top-most widget under the finger
// decides. A button clicks when its touch ends over the same button; moving off and releasing
// elsewhere, or a canceled touch, does not click. Clicks are delivered in the canvas's update().
// A touch that began elsewhere never presses a button it slides onto.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

enum class UiScaleMode {
    Expand,        // min(width / refWidth, height / refHeight)
    ExpandTurned,  // Expand, the reference's sides swapped when the screen is turned the other way
    MatchWidthOrHeight,  // log-blend of the two ratios by matchWidthOrHeight (0 width, 1 height)
};

struct UiCamera {
    // A screen point (pixels, y up) at `depth` in front of the camera, in the world.
    std::function<Vec3(Vec2 screen, float depth)> screenToWorld;
    // A world point to (screen x, screen y, depth in front of the camera).
    std::function<Vec3(const Vec3& world)> worldToScreen;
};

// The text metrics the canvas lays out with; the renderer installs its font's. Defaults to an
// ApproxTextMeasurer.
const TextMeasurer& uiTextMeasurer();
void setUiTextMeasurer(const TextMeasurer* measurer);  // nullptr restores the default

class UiCanvas : public ComponentImpl<UiCanvas, Behaviour> {
public:
    Vec2 referenceResolution{1080, 1920};
    UiScaleMode scaleMode = UiScaleMode::ExpandTurned;
    float matchWidthOrHeight = 0.5f;
    float planeDistance = 5;
    int sortOrder = 0;  // canvases draw in increasing order
    // A canvas that takes touches and clicks while the game is paused (a pause menu); others
    // stand still with the game.
    bool updatesWhilePaused = false;
    UiCamera camera;

    // The screen size and touches it works with; TouchInput::instance() unless a test sets one.
    void setInput(TouchInput* input) { input_ = input; }
    TouchInput& input() const { return *input_; }

    // Canvas units per pixel for a screen size.
    float scaleFor(int width, int height) const;
    float scale() const;
    Vec2 canvasSize() const;
    // The safe area in canvas units (y up).
    UiRect safeRect() const;
    // A backdrop: a top widget stretched over the whole canvas, laid out over the whole screen.
    static bool coversScreen(const RectTransform& widget);
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scale(); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scale(); }

    // Lays the widget tree out for the current screen size (also done in lateUpdate()).
    void layout();
    // Layout, then the draw commands of this canvas appended to `out`.
    void buildDrawList(UiDrawList& out);

    // The widget's pivot in screen pixels (y up) as of the last layout.
    Vec2 widgetScreenPosition(const RectTransform& widget) const;
    // The widget's pivot in the world at planeDistance; the canvas needs camera.screenToWorld.
    Vec3 widgetWorldPosition(const RectTransform& widget) const;
    // The top-most active widget that takes touches at a screen point (y up), or nullptr.
    GameObject* hitTest(Vec2 screen) const;

    bool ownsCurrentTouch();
    // The first touch when the game may use it: nullptr when there is none or the UI owns it.
    const Touch* gameTouch();

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    bool runsWhilePaused() const override { return updatesWhilePaused; }

private:
    struct Node {
        Ref<GameObject> object;
        // Valid only until the next frame's destructions: for the draw and world passes
        // right after the layout.
        GameObject* live;
        RectTransform* rectTransform;
        UiRect rect;  // canvas units, y up
        Vec2 scale;   // product of the local scales down to this widget
        float alpha;
        bool takesTouches;
    };
    // Laid-out state belongs to one canvas: a copy starts without it.
    struct LayoutState {
        LayoutState() = default;
        LayoutState(const LayoutState&) {}
        LayoutState& operator=(const LayoutState&) { return *this; }
        std::vector<Node> nodes;
        bool valid = false;
        std::uint64_t touchFrame = 0;
        bool ownsTouch = false;
        Ref<UiButton> pressed;
        Ref<UiButton> clicked;
    };
    struct Frame2 {
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
        Vec2 apply(Vec2 p) const { return offset + scale * p; }
    };

    // `safe` is given for the top widgets only.
    void layoutChildren(GameObject& parent, const UiRect& parentRect, const Frame2& frame,
                        float alpha, bool touches, const UiRect* safe = nullptr);
    static const RectTransform::Parts& partsOf(RectTransform& rect);
    void placeInWorld();
    void processTouch();
    void setPressed(UiButton* button);
    void emit(const Node& node, UiDrawList& out) const;

    TouchInput* input_ = &TouchInput::instance();
    LayoutState state_;
};

// The canvases of a scene, which register themselves while enabled.
class UiCanvasRegistry : public SceneService {
public:
    explicit UiCanvasRegistry(Scene&) {}
    void add(UiCanvas& canvas);
    void remove(UiCanvas& canvas);
    // In sortOrder, then in the order they were enabled.
    const std::vector<UiCanvas*>& canvases() const { return canvases_; }

private:
    std::vector<UiCanvas*> canvases_;
};

// Called before every click any canvas delivers: the app's button sound.
std::function<void()>& uiClickFeedback();

// Every enabled canvas of the scene, bottom to top, into one list.
void buildUiDrawList(Scene& scene, UiDrawList& out);
// True when any canvas of the scene owns the current first touch.
bool uiOwnsCurrentTouch(Scene& scene);
// TouchInput's first touch unless a canvas of the scene owns it: what the game's input reads.
const Touch* gameTouch(Scene& scene);
// The same for the physics step running now (TouchInput::stepTouch): what the player's stick
// reads. The step takes its touch even when a canvas owns it, so nothing stale waits behind.
const Touch* gameStepTouch(Scene& scene);

}  // namespace rf
