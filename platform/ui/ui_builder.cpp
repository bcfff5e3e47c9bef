/*
 * Builds widgets in layers: createWidget makes the object and its RectTransform, createImage and
 * createLabel add a component to that, and createButton and createSlider start from createImage.
 * The references returned point at objects and components held by the scene.
 */
#include "platform/ui/ui_builder.h"

#include "platform/core/game_object.h"

namespace rf {

UiCanvas& createCanvas(Scene& scene, std::string name) {
    return scene.createObject(std::move(name)).addComponent<UiCanvas>();
}

GameObject& createWidget(GameObject& parent, std::string name, const UiLayout& layout) {
    GameObject& object = parent.scene().createObject(std::move(name), &parent.transform());
    // Layout skips a child that has no RectTransform, together with everything below it.
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.anchoredPosition = layout.position;
    rect.sizeDelta = layout.size;
    return object;
}

UiImage& createImage(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                     float cornerRadius) {
    auto& image = createWidget(parent, std::move(name), layout).addComponent<UiImage>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

UiLabel& createLabel(GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                     float fontSize, Color color, TextAlign align) {
    auto& label = createWidget(parent, std::move(name), layout).addComponent<UiLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

UiButton& createButton(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                       std::function<void()> onClick, float cornerRadius) {
    // The button needs an image on its own object, because the canvas applies the pressed tint
    // while drawing that image.
    UiImage& image = createImage(parent, std::move(name), layout, color, cornerRadius);
    auto& button = image.gameObject().addComponent<UiButton>();
    button.onClick = std::move(onClick);
    return button;
}

UiSlider& createSlider(GameObject& parent, std::string name, const UiLayout& layout,
                       Color background, Color fill, float cornerRadius) {
    UiImage& back = createImage(parent, std::move(name), layout, background, cornerRadius);
    // As a child, the fill is laid out after the background and so drawn over it.
    UiImage& front = createImage(back.gameObject(), "Fill", UiLayout::fill(), fill, cornerRadius);
    auto& slider = back.gameObject().addComponent<UiSlider>();
    // Layout sets this rectangle's right anchor from the slider's value: at 0.25, a slider 200
    // wide gets a fill 50 wide.
    slider.fillRect = front.gameObject().getComponent<RectTransform>();
    return slider;
}

}  // namespace rf
