#pragma once
// A sign in the world that the player has to read, such as the full tray's or the shop's name:
// price pop-ups are kept off it. Its board is whatever it draws, the sprites and texts under
// it, so the sign's look can change without the pop-ups covering its new parts.
#include <optional>
#include <vector>

#include "camera/screen_box.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace rf {

class Camera;
class Transform;

class ReadableSign : public ComponentImpl<ReadableSign> {
public:
    void onActivated() override;
    void onDeactivated() override;

    // The corners of what it draws, in the world, as seen by an eye turned as `eye` is
    // (billboards face it).
    std::vector<Vec3> boardCorners(const Transform& eye) const;
    // What it draws on the screen of `camera`; none when it draws nothing in front of it.
    std::optional<ScreenBox> boardOnScreen(const Camera& camera) const;
};

// The signs of a scene that are shown.
class ReadableSigns : public SceneService {
public:
    explicit ReadableSigns(Scene&) {}
    void add(ReadableSign& sign);
    void remove(ReadableSign& sign);
    const std::vector<ReadableSign*>& signs() const { return signs_; }

private:
    std::vector<ReadableSign*> signs_;
};

// The boards of the scene's shown signs on the screen of `camera`.
std::vector<ScreenBox> readableSignBoxes(const Scene& scene, const Camera& camera);

}  // namespace rf
