#include "camera/readable_sign.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf {

namespace {

void addQuad(std::vector<Vec3>& corners, const Vec3& centre, const Vec3& right, const Vec3& up) {
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) corners.push_back(centre + right * sx + up * sy);
}

}  // namespace

void ReadableSign::onActivated() {
    gameObject().scene().service<ReadableSigns>().add(*this);
}

void ReadableSign::onDeactivated() {
    if (auto* signs = gameObject().scene().findService<ReadableSigns>()) signs->remove(*this);
}

std::vector<Vec3> ReadableSign::boardCorners(const Transform& eye) const {
    std::vector<Vec3> corners;
    for (const SpriteRenderer* s : gameObject().getComponentsInChildren<SpriteRenderer>()) {
        if (!s->enabled || s->color.a <= 0.0f) continue;
        const Transform& t = s->transform();
        const Vec2 half = s->size * Vec2(t.lossyScale()) * 0.5f;
        const Vec3 right = s->billboard ? eye.right() : t.right();
        const Vec3 up = s->billboard ? eye.up() : t.up();
        addQuad(corners, t.position(), right * half.x, up * half.y);
    }
    const FontTextMeasurer measure;
    for (const WorldText* w : gameObject().getComponentsInChildren<WorldText>()) {
        if (!w->enabled || w->text.empty()) continue;
        const Transform& t = w->transform();
        const float em = w->fontSize * t.lossyScale().x;
        const float width = measure.width(w->text, 1.0f) * em;
        const float middle = w->align == TextAlign::Left    ? width * 0.5f
                             : w->align == TextAlign::Right ? -width * 0.5f
                                                            : 0.0f;
        const Vec3 right = w->billboard ? eye.right() : t.right();
        const Vec3 up = w->billboard ? eye.up() : t.up();
        addQuad(corners, t.position() + right * middle, right * (width * 0.5f), up * (em * 0.5f));
    }
    return corners;
}

std::optional<ScreenBox> ReadableSign::boardOnScreen(const Camera& camera) const {
    std::optional<ScreenBox> box;
    for (const Vec3& corner : boardCorners(camera.transform())) {
        const Vec3 p = camera.worldToScreenPoint(corner);
        if (p.z <= 0.0f) return std::nullopt;
        if (!box) box = ScreenBox{Vec2(p), Vec2(p)};
        box->min = glm::min(box->min, Vec2(p));
        box->max = glm::max(box->max, Vec2(p));
    }
    return box;
}

void ReadableSigns::add(ReadableSign& sign) {
    if (std::find(signs_.begin(), signs_.end(), &sign) == signs_.end()) signs_.push_back(&sign);
}

void ReadableSigns::remove(ReadableSign& sign) {
    std::erase(signs_, &sign);
}

std::vector<ScreenBox> readableSignBoxes(const Scene& scene, const Camera& camera) {
    std::vector<ScreenBox> out;
    if (const auto* signs = scene.findService<ReadableSigns>())
        for (const ReadableSign* sign : signs->signs())
            if (const std::optional<ScreenBox> board = sign->boardOnScreen(camera))
                out.push_back(*board);
    return out;
}

}  // namespace rf
