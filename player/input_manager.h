#pragma once
// Classifies the game's finger once per frame into gesture flags: a tap, swipes to the left,
// right and down, and a hold. The flags are class-wide so that any code may read them.
#include "platform/core/behaviour.h"
#include "platform/input/touch.h"

namespace rf {

class InputManager : public ComponentImpl<InputManager, Behaviour> {
public:
    static inline bool Tap = false;
    static inline bool SwipeLeft = false;
    static inline bool SwipeRight = false;
    static inline bool Hold = false;
    static inline bool SwipeDown = false;

    Touch touch;
    float hInput = 0;  // pixels dragged since the touch came down or last rested
    float vInput = 0;
    float swipeLenght = 0;  // a tenth of the screen width
    Vec2 firstTouchPos{0, 0};

    void start() override;
    void update() override;

    // One frame's classification of the first touch; nullptr when no finger is down.
    void Classify(const Touch* first);
};

}  // namespace rf
