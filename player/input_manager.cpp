/*
 * Adds up the finger's movement and turns it into the shared gesture flags. start() has to run
 * first, as it derives the swipe threshold from the screen width. Each update() then passes the
 * touch, unless a canvas owns it, to Classify(), which acts on its phase. The flags keep their
 * values between calls until a later phase changes them.
 */
#include "player/input_manager.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

void InputManager::start() {
    swipeLenght = float(TouchInput::instance().screenWidth()) / 10.0f;
}

void InputManager::update() {
    Classify(gameTouch(gameObject().scene()));
}

void InputManager::Classify(const Touch* first) {
    // With no finger down the flags stay as they were, so a Tap set on release lasts until a later
    // touch begins, moves or rests.
    if (!first) return;
    touch = *first;
    switch (touch.phase) {
        case TouchPhase::Began:
            hInput = 0;
            vInput = 0;
            firstTouchPos = touch.position;
            Hold = false;
            Tap = false;
            break;
        case TouchPhase::Moved:
            Tap = false;
            hInput += touch.deltaPosition.x;
            vInput += touch.deltaPosition.y;
            // Nothing but the tap is cleared here, so a drag that reverses past the threshold
            // leaves both horizontal flags set until the finger rests or lifts.
            if (std::fabs(hInput) > swipeLenght) {
                // On a screen 1080 wide the threshold is 108: two moves of +60 add up to 120 and
                // set SwipeRight.
                if (hInput > 0)
                    SwipeRight = true;
                else
                    SwipeLeft = true;
            }
            if (vInput < 0 && std::fabs(vInput) > swipeLenght) SwipeDown = true;
            break;
        case TouchPhase::Stationary:
            hInput = 0;
            vInput = 0;
            Hold = true;
            Tap = false;
            SwipeLeft = false;
            SwipeRight = false;
            SwipeDown = false;
            break;
        case TouchPhase::Ended:
            // Compares the end points, not the path travelled.
            if (glm::distance(touch.position, firstTouchPos) < swipeLenght) Tap = true;
            hInput = 0;
            vInput = 0;
            SwipeLeft = false;
            SwipeRight = false;
            Hold = false;
            SwipeDown = false;
            break;
        case TouchPhase::Canceled:
            break;
    }
}

}  // namespace rf
