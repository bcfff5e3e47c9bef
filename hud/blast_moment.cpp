#include "hud/blast_moment.h"

#include "camera/camera_controller.h"
#include "hud/game_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace rf {

void BlastMoment::start() {
    if (UiImage* flash = Flash.get()) flash->gameObject().setActive(false);
}

void BlastMoment::visitRefs(RefVisitor& v) {
    v(Flash);
}

void BlastMoment::OnBlast(const Vec3&) {
    ++blasts_;
    flashFor_ = 0.0f;
    if (UiImage* flash = Flash.get()) {
        flash->gameObject().setActive(true);
        flash->color.a = FlashAlpha;
    }
    if (CameraController* camera = CameraController::instance.get();
        camera && !gameSettings().reduceMotion)
        camera->shake(ShakeUnits, ShakeSeconds);
}

void BlastMoment::update() {
    if (flashFor_ < 0.0f) return;
    flashFor_ += Time::deltaTime();
    UiImage* flash = Flash.get();
    if (flashFor_ >= FlashSeconds) {
        flashFor_ = -1.0f;
        if (flash) flash->gameObject().setActive(false);
        return;
    }
    // Bright at once, fading fast and then slower: what a flash leaves on the eye.
    const float left = 1.0f - flashFor_ / FlashSeconds;
    if (flash) flash->color.a = FlashAlpha * left * left;
}

}  // namespace rf
