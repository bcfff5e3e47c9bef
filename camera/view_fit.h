#pragma once
// How the game camera's lens follows the shape of the screen. The views are set for the 9:16
// reference screen; a taller phone keeps the reference's width (so the wall's columns stay in
// frame) and spends its extra height above the view rather than on the ground under it, and a
// wider screen keeps the reference's height down to a floor, so a landscape window looks
// closer instead of shrinking the wall into a strip.
//
//     const rf::ViewFit fit = rf::fitViewToAspect(camera.aspect(), 55.0f);
//     camera.fieldOfView = fit.fieldOfView;  // and tilt the lens up by fit.tiltUp degrees
namespace rf {

inline constexpr float kReferenceAspect = 9.0f / 16.0f;

struct ViewFit {
    float fieldOfView = 0.0f;  // vertical, degrees
    float tiltUp = 0.0f;       // degrees the lens turns up from the view's rotation
};

// `aspect` is width over height; `referenceFieldOfView` the vertical field of view in degrees
// on the reference screen.
ViewFit fitViewToAspect(float aspect, float referenceFieldOfView);

}  // namespace rf
