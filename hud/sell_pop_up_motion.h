#pragma once
// How a price pop-up moves once it shows: along its way (pop_up_flight.h), and along with the
// camera, so that on the screen it rises from where it showed while the view follows the miner
// up or down the wall and while it turns between the ground and the wall views; left behind in
// the world, it was carried up into the HUD or onto the miner, or swung across the screen by
// the turn. It is placed after the camera has moved for the frame (its after-update call comes
// after the camera's), and destroyed at the end of its way. A sign the player has to read that
// comes onto it (the full tray's sign, shown or moved over his head as he steps off the wall)
// makes it fade and leave at once. A panel that shows over its way makes it fade in time to
// keep off the panel, or go at once.
#include <functional>

#include "hud/pop_up_flight.h"
#include "hud/pop_up_placement.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rf {

class Camera;
class Transform;

class SellPopUpMotion : public ComponentImpl<SellPopUpMotion, Behaviour> {
public:
    // Starts the way from the pop-up's place and scale; `camera` may be none.
    void begin(const PopUpFlight& flight, const Transform* camera);
    void lateUpdate() override;
    // Makes way for a panel on the screen of `camera` (pixels): it starts to fade early enough
    // for the rest of its way to keep off `panel`, or, where it is too late for that, it goes.
    void keepOff(const Camera& camera, const ScreenBox& panel);
    // Called once, when it starts to fade.
    std::function<void(GameObject&)> onFade;

    float age() const { return age_; }
    bool fading() const { return fading_; }
    // The way as it goes from now on: the flight carried as far as the camera has moved and
    // turned since the pop-up showed.
    PopUpFlight wayNow() const;
    // Its scale at full size.
    const Vec3& fullScale() const { return scale_; }
    // What it draws has changed (a longer price): the box and the drift its way goes with.
    void reshape(const PopUpExtent& extent, float drift);

private:
    void place();
    void fadeWhenOnASign();
    void startFade();

    PopUpFlight flight_;
    Vec3 scale_{1.0f};
    Ref<Transform> camera_;
    Vec3 cameraAtStart_{0.0f};
    Quat cameraTurnAtStart_{1.0f, 0.0f, 0.0f, 0.0f};
    float age_ = 0.0f;
    bool fading_ = false;
};

}  // namespace rf
