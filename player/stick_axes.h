#pragma once
// The invisible stick the character is steered with: dragging the finger away from where it
// came down deflects it, a quarter of the screen's width (height) giving full deflection, and
// holding the finger still keeps the deflection.
#include "platform/input/touch.h"

namespace rf {

// One physics step's update from the first touch. Without a touch the axes keep their values;
// a touch coming down, lifting or being canceled sets both to 0.
// hInput is positive to the right, vInput upward on the screen, each held to -1..1; a sum
// within rounding of zero is 0.
void updateStickAxes(float& hInput, float& vInput, const Touch* touch, int screenWidth,
                     int screenHeight);

}  // namespace rf
