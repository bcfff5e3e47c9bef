#include "hud/moment_hud.h"

#include <memory>
#include <optional>
#include <vector>

#include "economy/gem_shop.h"
#include "hud/extra_sprites.h"
#include "hud/goal_tips.h"
#include "hud/hud_style.h"
#include "hud/hud_widgets.h"
#include "hud/pop_up_placement.h"
#include "platform/render/camera.h"
#include "platform/render/ui_camera.h"
#include "player/player.h"
#include "wall/detonator.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf {

namespace {

using namespace hudStyle;

constexpr int kConfettiPieces = 48;

// A caption over the world stands on a dark plate of its own rectangle, whatever the world
// shows behind it (tan rock, bright grass, sky), so it reads at a glance.
void addCaptionBacking(UiLabel& caption) {
    UiImage& plate = caption.gameObject().addComponent<UiImage>();
    plate.color = kCaptionBacking;
    plate.cornerRadius = 40;
    plate.outlineWidth = 4;
    plate.outlineColor = Color(1, 1, 1, 0.35f);
    caption.shadow = false;
}

// The banner: the title on its plate and, under it, the level's summary on a dark inset that
// keeps the figures readable. The moment gives it its place; the confetti falls from behind it,
// so its holder comes first and draws under it.
void addBanner(GameObject& root, LevelCompleteMoment& moment) {
    const Color colours[] = {Color::hex(0xff4f6d), Color::hex(0xffd23f), Color::hex(0x3cc75a),
                             Color::hex(0x4aa3ff), Color::hex(0xa45ee5), Color::white()};
    GameObject& burst = createWidget(root, "Confetti", UiLayout::at({0, 0}, {0, 0}, {10, 10}));
    for (int i = 0; i < kConfettiPieces; ++i) {
        const Vec2 size = i % 3 == 0 ? Vec2(22, 34) : Vec2(28, 18);
        UiImage& piece = createImage(burst, "Piece", UiLayout::at({0.5f, 0.5f}, {0, 0}, size),
                                     colours[i % 6], 4);
        moment.Confetti.push_back(piece.gameObject().getComponent<RectTransform>());
    }
    GameObject& banner =
        createWidget(root, "LevelCompleteBanner", UiLayout::at({0, 0}, {0, 0}, {900, 520}));
    UiImage& plate = addPanel(banner, "Plate", UiLayout::fill(), kNext, kNextOutline, 50);
    plate.outlineWidth = kOutline + 2;
    GameObject& p = plate.gameObject();
    UiLabel& title = addText(p, "Text", UiLayout::at({0.5f, 1}, {0, -20}, {860, 150}),
                             "LEVEL COMPLETE", 104, kText);
    title.shrinkToFit = true;
    title.shadow = true;
    UiImage& inset = addPanel(p, "Summary", UiLayout::at({0.5f, 0}, {0, 24}, {852, 316}), kPanel,
                              kPanelOutline, 34);
    GameObject& rows = inset.gameObject();
    const auto row = [&](const char* name, float y, const char* caption,
                         float valueWidth) -> UiLabel& {
        addText(rows, std::string(name) + "Caption", UiLayout::at({0, 1}, {36, y}, {420, 90}),
                caption, 64, kText, TextAlign::Left);
        UiLabel& value = addText(rows, std::string(name) + "Value",
                                 UiLayout::at({1, 1}, {-36, y}, {valueWidth, 90}), "0", 68, kGold,
                                 valueWidth < 300 ? TextAlign::Left : TextAlign::Right);
        value.shrinkToFit = true;
        return value;
    };
    moment.GemsValue = &row("Gems", -18, "GEMS", 330);
    moment.MoneyValue = &row("Money", -113, "EARNED", 330);
    // The best gem's picture, then its price.
    moment.BestValue = &row("Best", -208, "BEST GEM", 250);
    moment.BestValue->text = "-";
    moment.BestIcon =
        &addIcon(rows, "BestIcon", UiLayout::at({1, 1}, {-296, -210}, {86, 86}), "hud_gem_0");
    moment.Banner = &banner;
    moment.BannerPlate = &p;
    moment.Burst = burst.getComponent<RectTransform>();
}

// Its place here is where it shows until the miner is found; then it keeps near him, off him.
void addDragHint(UiCanvas& canvas, DragHint& hint) {
    GameObject& root = canvas.gameObject();
    GameObject& holder =
        createWidget(root, "DragHint", UiLayout::at({0.5f, 0.24f}, {0, 0}, {700, 320}));
    UiLabel& caption = addText(holder, "Caption", UiLayout::at({0.5f, 0}, {0, 20}, {560, 104}),
                               "drag to move", 64, kText);
    addCaptionBacking(caption);
    UiImage& hand =
        addIcon(holder, "Hand", UiLayout::at({0.5f, 1}, {0, 0}, {190, 190}), "hud_hand");
    hint.Hint = &holder;
    hint.Canvas = &canvas;
    hint.Hand = hand.gameObject().getComponent<RectTransform>();
}

void addPlace(GameObject& root, PlaceHints& hints, const char* hint, Transform* place,
              const char* caption, std::function<bool()> done, std::function<bool()> ready = {}) {
    if (!place) return;
    GameObject& marker =
        createWidget(root, std::string("Hint_") + hint, UiLayout::at({0, 0}, {0, 0}, {440, 300}));
    marker.getComponent<RectTransform>()->pivot = Vec2(0.5f, 0.0f);
    UiLabel& label =
        addText(marker, "Caption", UiLayout::at({0.5f, 1}, {0, 0}, {440, 88}), caption, 56, kGold);
    addCaptionBacking(label);
    UiImage& arrow =
        addIcon(marker, "Arrow", UiLayout::at({0.5f, 0}, {0, 0}, {150, 150}), "hud_arrow_down");
    PlaceHints::Place p;
    p.hint = hint;
    p.place = place;
    p.marker = marker.getComponent<RectTransform>();
    p.arrow = arrow.gameObject().getComponent<RectTransform>();
    p.caption = &label;
    p.text = caption;
    p.done = std::move(done);
    p.ready = std::move(ready);
    hints.Places.push_back(p);
}

template <typename T>
Ref<T> componentOf(const Transform* t) {
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

// Each marker goes once its place has served the player, wherever he was: the climb once he is
// off the ground (he may step into the jump zone anywhere along the wall, far from its middle),
// the shop once it has taken a gem from him, the tent once it has opened the upgrades to him.
void addPlaces(GameObject& root, PlaceHints& hints, UIManager& hud, const HintPlaces& places) {
    const Ref<Player> miner = componentOf<Player>(places.player);
    const auto onWall = [miner] { return miner && !miner->isOnGround; };
    // Leaving the level, the markers give the screen to the level's end: the climb spot lies
    // straight ahead of him, its marker over his head where the last prices rise.
    const Ref<UIManager> ui = &hud;
    hints.Away = [onWall, ui] { return onWall() || (ui && ui->levelChangeStarted()); };
    hints.Miner = places.player;
    addPlace(root, hints, "climb", places.climb, "CLIMB HERE", onWall);
    const Ref<GemShop> shop = componentOf<GemShop>(places.shop);
    addPlace(root, hints, "shop", places.shop, "SELL GEMS",
             [shop] { return shop && shop->count > 0; });
    const Ref<GameObject> panel = hud.UpgradePanel;
    // The tent is pointed out once the sale is over: every gem the shop has taken has landed
    // at its sell point (the shop takes one each step while he has any, so a sale's flights
    // overlap until his tray is empty or he walks out).
    addPlace(
        root, hints, "tent", places.tent, "UPGRADES",
        [panel] { return panel && panel->activeSelf(); },
        [shop] { return !shop || shop->iter >= shop->count; });
    hints.Arrows = {"hud_arrow_down", "hud_arrow_left", "hud_arrow_right"};
}

// Well inside the frame, where a player sees it: not at its very edge, nor in the top band where
// the HUD's panels may cover it. Loosely, anywhere in the frame.
bool inView(const Vec3& world, bool loosely) {
    const Camera* camera = Camera::main();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return false;
    const Vec3 at = camera->worldToScreenPoint(world);
    const float w = float(camera->pixelWidth()), h = float(camera->pixelHeight());
    const float inset = loosely ? 0.0f : 0.08f;
    const float top = loosely ? 0.0f : kHudBand;
    return at.z > 0 && at.x >= w * inset && at.x <= w * (1 - inset) && at.y >= h * inset &&
           at.y <= h * (1 - top);
}

// The wall's charges, fresh or rebuilt from the save, by their main blocks: gathered once the
// wall stands, not looked for every frame.
class WallCharges {
public:
    // The sticks of a charge in the player's view (loosely: anywhere in the frame), or nullptr.
    Transform* sticksInView(bool loosely) {
        const EnviormentManager* wall = EnviormentManager::instance;
        if (!wall || !wall->Holder) return nullptr;
        if (!mains_) {
            mains_.emplace();
            for (const Dynamite* charge : wall->Holder->getComponentsInChildren<Dynamite>(true))
                if (charge->DynamiteRock) mains_->push_back(charge->DynamiteRock);
        }
        for (const Ref<Rock>& main : *mains_) {
            if (!main || !main->gameObject().activeInHierarchy() ||
                !inView(main->transform().position(), loosely))
                continue;
            Detonator* sticks = main->gameObject().getComponentInChildren<Detonator>();
            return sticks ? &sticks->transform() : &main->transform();
        }
        return nullptr;
    }

private:
    std::optional<std::vector<Ref<Rock>>> mains_;
};

// The tips say what the bar, a charge and HIDE are for, each in a calm moment: not over the
// other first-time hints, a sale, the tent's panel or the level's end.
void addGoalTips(UiCanvas& canvas, GameObject& manager, MomentParts& parts, UIManager& hud,
                 const HintPlaces& places) {
    // Its place is the tips' to choose, each time one shows.
    GameObject& plate =
        createWidget(canvas.gameObject(), "GoalTip", UiLayout::at({0.5f, 1}, {0, 0}, {940, 160}));
    plate.setActive(false);
    UiImage& backing = plate.addComponent<UiImage>();
    backing.color = kCaptionBacking;
    backing.cornerRadius = 40;
    backing.outlineWidth = 4;
    backing.outlineColor = Color(1, 1, 1, 0.35f);
    UiLabel& text = addText(plate, "Text", UiLayout::fill(14), "", kMinFont, kText);
    text.shadow = false;
    text.lineSpacing = 1.1f;
    GoalTips& tips = manager.addComponent<GoalTips>();
    parts.goalTips = &tips;
    tips.Plate = plate.getComponent<RectTransform>();
    tips.Text = &text;
    tips.Canvas = &canvas;
    tips.Miner = places.player;
    if (hud.HideRocks_button)
        if (Transform* caption = hud.HideRocks_button->transform().find("CaptionPlate"))
            tips.KeepOff.push_back(caption->gameObject().getComponent<RectTransform>());
    const Ref<DragHint> drag = parts.dragHint;
    const Ref<PlaceHints> markers = parts.placeHints;
    const Ref<LevelCompleteMoment> end = parts.moment;
    const Ref<UIManager> ui = &hud;
    const Ref<GemShop> shop = componentOf<GemShop>(places.shop);
    tips.Busy = [drag, markers, end, ui, shop] {
        if (drag && drag->Hint && drag->Hint->activeInHierarchy()) return true;
        if (markers)
            for (const PlaceHints::Place& p : markers->Places)
                if (p.marker && p.marker->gameObject().activeInHierarchy()) return true;
        if (end && end->Banner && end->Banner->activeInHierarchy()) return true;
        if (ui &&
            (ui->levelChangeStarted() || (ui->UpgradePanel && ui->UpgradePanel->activeSelf())))
            return true;
        return shop && shop->iter < shop->count;
    };
    const Ref<Player> miner = componentOf<Player>(places.player);
    Ref<Transform> mark;
    if (hud.progress_slider) mark = hud.progress_slider->gameObject().transform().find("NextMark");
    const auto charges = std::make_shared<WallCharges>();
    tips.Tips = {
        {"tip_bar",
         "Gems you pick up fill the bar.\nPast its gold mark: NEXT level!",
         [miner] { return miner && miner->collectedMnyCount > 0; },
         [mark] { return mark.get(); },
         {}},
        {"tip_charge", "DYNAMITE! Mine the red sticks\nto blast the rocks around them.",
         [charges] { return charges->sticksInView(false) != nullptr; },
         [charges] {
             Transform* clear = charges->sticksInView(false);
             return clear ? clear : charges->sticksInView(true);
         },
         // Once up, it stays while a charge is anywhere in the frame: the view moves on as he
         // climbs.
         [charges] { return charges->sticksInView(true) != nullptr; }},
        {"tip_xray",
         "X-RAY: the gems in the rock.\nTap SHOW to bring it back.",
         [] {
             const EnviormentManager* wall = EnviormentManager::instance;
             return wall && wall->Holder && !wall->Holder->activeSelf();
         },
         {},
         {}},
    };
}

}  // namespace

MomentParts addMomentHud(Scene& scene, UIManager& hud, const HintPlaces& places) {
    registerExtraSprites();
    UiCanvas& canvas = createCanvas(scene, "MomentCanvas");
    // Under the HUD's canvas, whose fade and loading screen end a level over everything.
    canvas.sortOrder = -1;
    GameObject& root = canvas.gameObject();
    MomentParts parts;
    GameObject& manager = scene.createObject("Moments");
    parts.moment = &manager.addComponent<LevelCompleteMoment>();
    parts.moment->NextLevelHolder = hud.NextLevelHolder;
    parts.moment->NextLevelButton = hud.NextLevelButton;
    parts.moment->Hud = &hud;
    // The blast's flash, over the world and under everything else of the HUD.
    parts.blast = &manager.addComponent<BlastMoment>();
    UiImage& flash =
        createImage(root, "BlastFlash", UiLayout::fill(), Color(1.0f, 0.93f, 0.78f, 0.0f));
    parts.blast->Flash = &flash;
    addBanner(root, *parts.moment);
    parts.moment->Canvas = &canvas;
    parts.dragHint = &manager.addComponent<DragHint>();
    addDragHint(canvas, *parts.dragHint);
    // The level's end takes the screen from the first moment the level is passed.
    const Ref<GameObject> passed = hud.NextLevelHolder;
    parts.dragHint->Away = [passed] { return passed && passed->activeSelf(); };
    canvas.camera = mainCameraForUi();
    parts.placeHints = &manager.addComponent<PlaceHints>();
    parts.placeHints->Canvas = &canvas;
    addPlaces(root, *parts.placeHints, hud, places);
    addGoalTips(canvas, manager, parts, hud, places);
    return parts;
}

}  // namespace rf
