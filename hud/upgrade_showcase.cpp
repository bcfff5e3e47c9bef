#include "hud/upgrade_showcase.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_controller.h"
#include "hud/game_settings.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_placement.h"

namespace rf {

namespace {

constexpr float kGapPixels = 12.0f;
// The stage's bands in its own units: the title over the model, the figure under it.
constexpr float kTitleBand = 96.0f;
constexpr float kFigureBand = 104.0f;
// The model's room between the bands, in the stage's units: at most its own, at least this
// where the screen is short; the bands keep their size, so their text keeps its.
constexpr float kLeastWindow = 150.0f;
constexpr float kSpinDegreesPerSecond = 220.0f;
constexpr float kStillTurn = 35.0f;  // the three-quarter view that reduced motion keeps
constexpr float kPunchSeconds = 0.2f;
constexpr float kSwapSeconds = 0.3f;  // the former model's way out

float outBack(float t) {
    constexpr float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

bool reduced() {
    return gameSettings().reduceMotion;
}

}  // namespace

void UpgradeShowcase::start() {
    toolSeen_ = economy->ToolLevel();
    traySeen_ = economy->TrayLevel();
    if (GameObject* stage = Stage.get()) {
        stage->setActive(false);
        // Placed by its middle in the safe area, wherever the cards and the room put it.
        if (auto* rect = stage->getComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = Vec2(0.0f);
            rect->pivot = Vec2(0.5f);
            fullHeight_ = rect->sizeDelta.y;
        }
        if (auto* tap = stage->getComponent<UiButton>()) {
            Ref<UpgradeShowcase> self(this);
            tap->onClick = [self] {
                if (self) self->skip();
            };
        }
    }
}

void UpgradeShowcase::visitRefs(RefVisitor& v) {
    v(Canvas);
    v(Stage);
    v(Title);
    v(Figure);
    v(UpgradePanel);
    v(ToolCard);
    v(TrayCard);
    v(ToolModels);
    v(TrayModel);
    v(Sparkles);
    v(model_.object);
    v(former_.object);
    v(disc_);
    v(glow_);
}

void UpgradeShowcase::watchLevels() {
    const std::int32_t tool = economy->ToolLevel();
    const std::int32_t tray = economy->TrayLevel();
    if (tool > toolSeen_)
        if (auto f = upgradeFigures(*economy, UpgradeKind::Tool, tool)) show(*f);
    if (tray > traySeen_)
        if (auto f = upgradeFigures(*economy, UpgradeKind::Tray, tray)) show(*f);
    toolSeen_ = tool;
    traySeen_ = tray;
}

UpgradeShowcase::ShownModel UpgradeShowcase::spawn(UpgradeKind kind, int model) const {
    ShownModel shown;
    const bool tool = kind == UpgradeKind::Tool;
    const GameObject* shape = nullptr;
    if (tool && model >= 0 && model < int(ToolModels.size())) shape = ToolModels[model].get();
    if (!tool) shape = TrayModel.get();
    if (!shape) return shown;
    GameObject& copy = gameObject().scene().instantiate(*shape, Vec3(0.0f), Quat(1, 0, 0, 0));
    copy.setActive(true);
    if (!tool) {
        // The sides stand as far out as the tray's have widened by this level.
        Transform& t = copy.transform();
        for (std::size_t side = 0; side < 2 && side < t.childCount(); ++side) {
            Transform& s = t.child(side);
            const Vec3 p = s.localPosition();
            const float out = TraySideStep * float(model) * (p.x < 0.0f ? -1.0f : 1.0f);
            s.setLocalPosition(Vec3(p.x + out, p.y, p.z));
        }
    }
    // Its size and middle unturned and unscaled, from what it draws.
    Aabb drawn;
    for (MeshRenderer* r : copy.getComponentsInChildren<MeshRenderer>()) {
        r->castShadows = false;
        drawn.encapsulate(r->worldBounds());
    }
    shown.centre = drawn.valid() ? drawn.center() : Vec3(0.0f);
    // Its diagonal, which no turn makes longer on the screen.
    shown.size = std::max(glm::length(drawn.valid() ? drawn.size() : Vec3(1.0f)), 1e-3f);
    shown.object = &copy;
    return shown;
}

void UpgradeShowcase::show(const UpgradeFigures& figures) {
    figures_ = figures;
    age_ = 0.0f;
    endAt_ = Seconds;
    landed_ = false;
    if (const RectTransform* panel = UpgradePanel.get()) lastPanelY_ = panel->anchoredPosition.y;
    if (GameObject* stage = Stage.get()) stage->setActive(true);
    if (UiLabel* title = Title.get()) title->text = titleLine(figures);
    if (UiLabel* figure = Figure.get())
        figure->text = reduced() ? figureLine(figures, figures.after) : figureLine(figures, {});
    dropModel();
    model_ = spawn(figures.kind, figures.model);
    // A new model first shows the one it takes over from, which makes way for it.
    if (figures.newModel) former_ = spawn(figures.kind, figures.model - 1);
    // A dark disc behind it and a warm glow on the disc, so it reads over whatever the world
    // shows there.
    GameObject& disc = gameObject().scene().createObject("ShowcaseDisc");
    SpriteRenderer& back = disc.addComponent<SpriteRenderer>();
    back.sprite = textures::disc();
    back.color = Color(0.09f, 0.13f, 0.25f, 0.78f);
    disc_ = &disc;
    GameObject& glow = gameObject().scene().createObject("ShowcaseGlow");
    addGlowSprite(glow, Color(1.0f, 0.82f, 0.42f, 0.8f), 1.0f);
    glow_ = &glow;
}

void UpgradeShowcase::dropModel() {
    for (Ref<GameObject>* part : {&model_.object, &former_.object, &disc_, &glow_}) {
        if (GameObject* o = part->get()) o->scene().destroy(*o);
        *part = nullptr;
    }
}

void UpgradeShowcase::skip() {
    if (!showing()) return;
    endAt_ = std::min(endAt_, age_ + OutSeconds);
    landed_ = true;
    if (UiLabel* figure = Figure.get(); figure && figures_)
        figure->text = figureLine(*figures_, figures_->after);
}

void UpgradeShowcase::finish() {
    age_ = -1.0f;
    figures_.reset();
    place_.reset();
    if (GameObject* stage = Stage.get()) stage->setActive(false);
    dropModel();
    keepMinerAside(false);
}

void UpgradeShowcase::lateUpdate() {
    watchLevels();
    if (!showing()) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    // Walking out of the tent closes the panel: the showing goes with it.
    if (const RectTransform* panel = UpgradePanel.get();
        panel && (!panel->gameObject().activeSelf() || panel->anchoredPosition.y < lastPanelY_))
        skip();
    if (const RectTransform* panel = UpgradePanel.get()) lastPanelY_ = panel->anchoredPosition.y;
    if (age_ >= endAt_) {
        finish();
        return;
    }
    animate(dt);
    if (const Camera* camera = Camera::main()) {
        place(*camera);
        poseModel(*camera);
    }
    keepMinerAside(!reduced());
}

void UpgradeShowcase::animate(float) {
    if (!figures_) return;
    const UpgradeFigures& f = *figures_;
    float pop = reduced() ? 1.0f : outBack(std::min(age_ / PopSeconds, 1.0f));
    if (age_ > endAt_ - OutSeconds) pop *= std::max(0.0f, (endAt_ - age_) / OutSeconds);
    pop_ = pop;
    if (UiLabel* figure = Figure.get()) {
        // What there was, then the arrow with the new figure climbing to what there is.
        const float t = std::clamp((age_ - CountFrom) / (CountTo - CountFrom), 0.0f, 1.0f);
        std::optional<std::int32_t> shown;
        if (reduced() || landed_)
            shown = f.after;
        else if (age_ >= CountFrom)
            shown = f.before + std::max(1, std::int32_t(std::ceil(float(f.after - f.before) * t)));
        figure->text = figureLine(f, shown);
        // The figure jumps a little as it lands.
        const float since = age_ - CountTo;
        const float punch = !reduced() && since >= 0.0f && since < kPunchSeconds
                                ? 0.12f * (1.0f - since / kPunchSeconds)
                                : 0.0f;
        figure->gameObject().transform().setLocalScale(Vec3(1.0f + punch, 1.0f + punch, 1.0f));
    }
    if (!landed_ && age_ >= CountTo) {
        landed_ = true;
        if (const GameObject* sparkles = Sparkles.get(); sparkles && model_.object && !reduced()) {
            GameObject& burst =
                gameObject().scene().instantiate(*sparkles, windowCentre_, Quat(1, 0, 0, 0));
            if (auto* p = burst.getComponent<ParticleSystem>()) p->play();
        }
    }
}

void UpgradeShowcase::place(const Camera& camera) {
    const UiCanvas* canvas = Canvas.get();
    GameObject* stage = Stage.get();
    auto* rect = stage ? stage->getComponent<RectTransform>() : nullptr;
    const RectTransform* card =
        (figures_ && figures_->kind == UpgradeKind::Tray ? TrayCard : ToolCard).get();
    const RectTransform* panel = UpgradePanel.get();
    const TouchInput& input = canvas ? canvas->input() : TouchInput::instance();
    if (!canvas || !rect || !card || !panel || !card->laidOut() || !panel->laidOut() ||
        input.screenWidth() <= 0 || input.screenHeight() <= 0)
        return;
    const Vec2 toPixels =
        canvas->scale() * Vec2(float(camera.pixelWidth()) / float(input.screenWidth()),
                               float(camera.pixelHeight()) / float(input.screenHeight()));
    const UiRect safe = canvas->safeRect();
    const ScreenBox area{Vec2(safe.x, safe.y) * toPixels + kGapPixels,
                         Vec2(safe.right(), safe.bottom()) * toPixels - kGapPixels};
    const Vec2 full = Vec2(rect->sizeDelta.x, fullHeight_) * toPixels;
    const UiRect& c = card->canvasRect();
    const UiRect& p = panel->canvasRect();
    const float bottom = p.bottom() * toPixels.y + kGapPixels;
    const float x = std::clamp((c.x + c.w * 0.5f) * toPixels.x, area.min.x + full.x * 0.5f,
                               area.max.x - full.x * 0.5f);
    // Under the lowest of the HUD's widgets above it across its width.
    float top = area.max.y;
    for (const PlacedWidget& w : placedScreenWidgets(gameObject().scene())) {
        // The first-time markers and the moments drawn under the HUD make way for it.
        if (!w.canvas || w.canvas->sortOrder < canvas->sortOrder ||
            w.name == panel->gameObject().name() || w.name == stage->name())
            continue;
        const TouchInput& in = w.canvas->input();
        if (in.screenWidth() <= 0 || in.screenHeight() <= 0) continue;
        const Vec2 k(float(camera.pixelWidth()) / float(in.screenWidth()),
                     float(camera.pixelHeight()) / float(in.screenHeight()));
        const ScreenBox box{Vec2(w.screen.x, w.screen.y) * k,
                            Vec2(w.screen.right(), w.screen.bottom()) * k};
        if (box.max.x <= x - full.x * 0.5f || box.min.x >= x + full.x * 0.5f) continue;
        if (box.min.y >= bottom) top = std::min(top, box.min.y - kGapPixels);
    }
    const float bands = kTitleBand + kFigureBand;
    const float room = (top - bottom) / toPixels.y - bands;
    rect->sizeDelta.y = bands + std::clamp(room, kLeastWindow, fullHeight_ - bands);
    const Vec2 size = rect->sizeDelta * toPixels;
    const Vec2 centre(x, bottom + size.y * 0.5f);
    place_ = ScreenBox{centre - size * 0.5f, centre + size * 0.5f};
    rect->anchoredPosition = centre / toPixels - Vec2(safe.x, safe.y);
    stage->transform().setLocalScale(Vec3(pop_, pop_, 1.0f));
}

void UpgradeShowcase::poseModel(const Camera& camera) {
    const GameObject* stage = Stage.get();
    const auto* rect = stage ? stage->getComponent<RectTransform>() : nullptr;
    if (!model_.object || !place_ || !rect || rect->sizeDelta.y <= 0.0f) return;
    const float unit = (place_->max.y - place_->min.y) / rect->sizeDelta.y;  // pixels a unit
    const float window = (rect->sizeDelta.y - kTitleBand - kFigureBand) * unit * pop_;
    const Vec2 middle = (place_->min + place_->max) * 0.5f +
                        Vec2(0.0f, (kFigureBand - kTitleBand) * 0.5f * unit * pop_);
    const float d = ModelDepth;
    const float worldPerPixel =
        2.0f * d * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / float(camera.pixelHeight());
    const bool tool = figures_ && figures_->kind == UpgradeKind::Tool;
    const float turn = reduced() ? kStillTurn : age_ * kSpinDegreesPerSecond;
    // The tool leans across the stage as on its card; the tray tips its load towards the eye.
    const Vec3 lean = tool ? Vec3(0.0f, turn, -35.0f) : Vec3(-28.0f, turn, 0.0f);
    const Quat q = camera.transform().rotation() * quatFromEuler(Vec3(0.0f, turn, 0.0f)) *
                   quatFromEuler(Vec3(lean.x, 0.0f, lean.z));
    windowCentre_ = camera.screenToWorldPoint(Vec3(middle.x, middle.y, d));
    const float fits = window * ModelShare * worldPerPixel;
    // The former model shrinks away while the new one grows in; with reduced motion the one
    // stands until the other takes its place.
    float formerScale = 0.0f;
    float newScale = 1.0f;
    if (former_.object) {
        const float t = std::clamp(age_ / kSwapSeconds, 0.0f, 1.0f);
        formerScale = reduced() ? (t < 1.0f ? 1.0f : 0.0f) : 1.0f - t * t;
        newScale = reduced()
                       ? (t < 1.0f ? 0.0f : 1.0f)
                       : outBack(std::clamp((age_ - kSwapSeconds * 0.6f) / PopSeconds, 0.0f, 1.0f));
    }
    const auto pose = [&](ShownModel& m, float scale) {
        GameObject* o = m.object.get();
        if (!o) return;
        o->setActive(scale > 0.0f);
        const float k = std::max(fits / m.size * scale, 1e-4f);
        Transform& t = o->transform();
        t.setRotation(q);
        t.setLocalScale(Vec3(k));
        t.setPosition(windowCentre_ - q * (m.centre * k));
    };
    pose(model_, newScale);
    pose(former_, formerScale);
    // Behind the model's reach as it turns, the glow just in front of the disc.
    const Vec3 behind = camera.transform().forward() * (fits * 0.5f);
    const float across = window * worldPerPixel;
    if (GameObject* disc = disc_.get()) {
        disc->transform().setPosition(windowCentre_ + behind * 1.2f);
        disc->transform().setLocalScale(Vec3(across * 1.25f));
    }
    if (GameObject* glow = glow_.get()) {
        glow->transform().setPosition(windowCentre_ + behind * 1.1f);
        glow->transform().setLocalScale(Vec3(across * 1.4f));
    }
}

std::optional<ScreenBox> UpgradeShowcase::modelBox(const Camera& camera) const {
    const GameObject* model = model_.object.get();
    if (!model) return std::nullopt;
    std::optional<ScreenBox> box;
    // The corners of each mesh's own box as it is turned, so the box is the drawn one's.
    for (const MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        const Aabb& b = r->mesh->bounds();
        const Mat4& world = r->transform().localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p = camera.worldToScreenPoint(Vec3(world * Vec4(b.corner(corner), 1.0f)));
            if (p.z <= 0.0f) continue;
            const ScreenBox point{Vec2(p), Vec2(p)};
            box = box ? ScreenBox{glm::min(box->min, point.min), glm::max(box->max, point.max)}
                      : point;
        }
    }
    return box;
}

void UpgradeShowcase::keepMinerAside(bool on) {
    CameraController* camera = CameraController::instance.get();
    const Camera* lens = Camera::main();
    if (!camera) return;
    if (on && place_ && lens && lens->pixelWidth() > 0) {
        const float w = float(lens->pixelWidth());
        ScreenRoom room;
        if ((place_->min.x + place_->max.x) * 0.5f < w * 0.5f)
            room.left = (place_->max.x + kGapPixels) / w * 2.0f - 1.0f;
        else
            room.right = (place_->min.x - kGapPixels) / w * 2.0f - 1.0f;
        camera->keepInside(room);
        keepingMiner_ = true;
        return;
    }
    if (keepingMiner_) camera->keepInside(std::nullopt);
    keepingMiner_ = false;
}

}  // namespace rf
