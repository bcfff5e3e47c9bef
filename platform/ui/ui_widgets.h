#pragma once
// The widget components. A widget is a GameObject under a canvas with a RectTransform and any of
// these; the canvas draws an object's image before its label, and an object before its
// children. Colours carry the alpha that fades animate.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace rf {

class UiImage : public ComponentImpl<UiImage> {
public:
    Color color = Color::white();
    std::string sprite;  // empty: plain colour
    UiRect uv{0, 0, 1, 1};
    float cornerRadius = 0;  // canvas units
    float outlineWidth = 0;  // canvas units
    Color outlineColor = Color::black();
    // Shows the left part of the image only (a bar that fills); 0 hides it.
    float fillAmount = 1;
    // Touches that begin on it belong to the UI, like on a button, without a click; for panels
    // that must stop the game seeing touches (a fade to black, a loading screen).
    bool raycastTarget = false;
};

enum class VerticalAlign { Top, Middle, Bottom };

class UiLabel : public ComponentImpl<UiLabel> {
public:
    std::string text;     // UTF-8; '\n' starts a new line
    float fontSize = 48;  // canvas units
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1.2f;  // line height in font sizes
    // Lowers the font size until the widest line fits the rectangle's width.
    bool shrinkToFit = false;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{3, -3};  // canvas units, y up
};

class UiButton : public ComponentImpl<UiButton> {
public:
    std::function<void()> onClick;
    // A button that is not interactable still takes the touches that begin on it, but never
    // clicks.
    bool interactable = true;
    // Multiplies the colour of the object's image while a finger holds the button.
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};

    void click() {
        if (onClick) onClick();
    }
    bool isPressed() const { return pressed_; }

private:
    friend class UiCanvas;
    bool pressed_ = false;
};

// A horizontal bar: each layout sets fillRect's horizontal anchors to 0..normalizedValue(), so
// the fill (a child image) grows from the left over the background (an image drawn before it).
class UiSlider : public ComponentImpl<UiSlider> {
public:
    float minValue = 0;
    float maxValue = 1;
    Ref<RectTransform> fillRect;

    float value() const { return value_; }
    void setValue(float v);  // clamped to minValue..maxValue
    float normalizedValue() const;

    void visitRefs(RefVisitor& visit) override { visit(fillRect); }

private:
    float value_ = 0;
};

// Multiplies the alpha of everything below it; with blocksTouches false, nothing below it takes
// touches.
class UiCanvasGroup : public ComponentImpl<UiCanvasGroup> {
public:
    float alpha = 1;
    bool blocksTouches = true;
};

}  // namespace rf
