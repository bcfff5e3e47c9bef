// Price pop-ups over a loaded tray, seen through the game's wall view: a burst of them, as when
// a block frees a handful of gems at once, never covers the miner, never piles up, and is gone
// before it reaches the HUD's band at the top of the screen; nor do two bursts close together,
// with the miner and his tray moved in between, meet each other or the HUD's buttons; one that
// waits its turn while he climbs on shows by his tray, not where the tray was. None covers a
// sign the player must read, and one a sign comes onto leaves; one with no room joins another
// of its burst, waits, or is left out, but never covers the HUD; and while the view turns
// between the wall and the ground they keep their ways on the screen.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "camera/readable_sign.h"
#include "gems/gem.h"
#include "hud/pop_up_placement.h"
#include "hud_fixture.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/tween/ease.h"
#include "platform/ui/ui_placement.h"
#include "tests/support/drawn_box.h"
#include "tests/support/still_climber.h"

namespace rf::test {
namespace {

struct View {
    const char* name;
    Vec3 miner;
    Vec3 cameraOffset;  // subtracted, as the camera's views are
    float pitch;
    Vec3 tray;  // from the miner
};

// On the wall, low and high; on the ground with the tray on his back.
const View kViews[] = {
    {"wall_low", Vec3(0.5f, 2.2f, -1.6f), Vec3(0, -3, 12), 10.0f, Vec3(0, -1.6f, -0.6f)},
    {"wall_high", Vec3(-1.0f, 11.0f, -1.6f), Vec3(0, -3, 12), 10.0f, Vec3(0, -1.6f, -0.6f)},
    {"ground", Vec3(-6.0f, 1.0f, -5.0f), Vec3(0, -3.5f, 8.5f), 5.0f, Vec3(0, 0.4f, -0.5f)},
};

// A HUD scene with the miner and the camera of a view.
class PopUpScene : public HudFixture {
protected:
    void setView(const View& view) {
        beforeHud = [this, view](Scene& s) {
            GameObject& miner = s.createObject("miner");
            miner.transform().setPosition(view.miner);
            miner.addComponent<StillClimber>();
            miner_ = &miner;
            GameObject& eye = s.createObject("Main Camera");
            eye_ = &eye;
            eye.setTag("MainCamera");
            eye.transform().setPosition(view.miner - view.cameraOffset);
            eye.transform().setEulerAngles(Vec3(view.pitch, 0, 0));
            eye.addComponent<Camera>().fieldOfView = 55.0f;
        };
    }
    Gem& gemOf(GemType type) {
        GameObject& o = Engine::get().templates().createObject("gem");
        Gem& gem = o.addComponent<Gem>();
        gem.type = type;
        return gem;
    }
    // As the tray does it: each gem at its place on the tray, a random step aside and up, and
    // 4 units towards the camera.
    // Returns the prices' total.
    std::int64_t burst(const View& view, Vec3 miner, int count, Random& random) {
        std::int64_t total = 0;
        for (int i = 0; i < count; ++i) {
            const Vec3 onTray = miner + view.tray + Vec3(random.range(-0.4f, 0.4f), 0, 0);
            const Gem& gem = gemOf(GemType(1 + i % 6));
            total += gem.GetPrice();
            hud().InstantiateSellPopUp(
                gem, onTray + Vec3(random.range(-1.0f, 1.0f), random.range(0.0f, 1.0f), -4.0f),
                0.0f);
        }
        return total;
    }
    // The price a pop-up shows.
    static std::int64_t priceOf(const GameObject& popUp) {
        const WorldText* text = popUp.getComponentInChildren<WorldText>(true);
        return text && text->text.size() > 1 ? std::stoll(text->text.substr(1)) : 0;
    }
    // Pop-ups are spawned at the scene's root, by the template's name.
    std::vector<GameObject*> popUps() {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().rootObjects())
            if (o->name() == "Sell_Pop_Up" && !o->isDestroyPending()) out.push_back(o);
        return out;
    }
    static ScreenBox boxOf(const Camera& camera, const GameObject& popUp) {
        return drawnBox(camera, popUp).value_or(ScreenBox{});
    }
    std::vector<ScreenBox> popUpBoxes(const Camera& camera) {
        std::vector<ScreenBox> out;
        for (GameObject* o : popUps()) out.push_back(boxOf(camera, *o));
        return out;
    }
    // The HUD's buttons and panels in the camera's pixels: the canvas lays out for the
    // fixture's screen of 1080 x 1920.
    std::vector<ScreenBox> hudWidgets(const Camera& camera) {
        const Vec2 scale(float(camera.pixelWidth()) / 1080.0f,
                         float(camera.pixelHeight()) / 1920.0f);
        std::vector<ScreenBox> out;
        for (const PlacedWidget& w : placedScreenWidgets(scene()))
            out.push_back({Vec2(w.screen.x, w.screen.y) * scale,
                           Vec2(w.screen.right(), w.screen.bottom()) * scale});
        return out;
    }

    // The screen boxes, frame by frame, of the price of one gem in `view` from the frame it
    // shows on, while `moveEye` poses the camera before each frame after that one.
    std::vector<ScreenBox> onePopUpOnScreen(const View& view,
                                            const std::function<void(Transform&, float)>& moveEye) {
        setView(view);
        open();
        Random random(3);
        burst(view, view.miner, 1, random);
        std::vector<ScreenBox> out;
        for (int frame = 0; frame < 90; ++frame) {
            if (!out.empty()) moveEye(eye_->transform(), float(out.size()) / 60.0f);
            frames(1);
            const std::vector<GameObject*> shown = popUps();
            if (shown.empty()) {
                if (!out.empty()) break;
                continue;
            }
            out.push_back(boxOf(*Camera::main(), *shown.front()));
        }
        return out;
    }

    Ref<GameObject> miner_;
    Ref<GameObject> eye_;
};

class PopUpLayoutTest : public PopUpScene, public ::testing::WithParamInterface<View> {
protected:
    void SetUp() override {
        PopUpScene::SetUp();
        setView(GetParam());
    }
};

TEST_P(PopUpLayoutTest, ABurstOfPricesStaysOffTheMinerOffEachOtherAndUnderTheHud) {
    open();
    const View& v = GetParam();
    const Camera& camera = *Camera::main();
    const ScreenBox miner = *minerBox(camera, v.miner);
    const float hudLine = float(camera.pixelHeight()) * (1.0f - kHudBand);
    Random random(7);
    burst(v, v.miner, 12, random);
    int seen = 0;
    for (int frame = 0; frame < 420; ++frame) {
        frames(1);
        const std::vector<ScreenBox> boxes = popUpBoxes(camera);
        seen = std::max(seen, int(boxes.size()));
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_FALSE(boxes[a].overlaps(miner)) << "frame " << frame << ": on the miner";
            EXPECT_LE(boxes[a].max.y, hudLine) << "frame " << frame << ": in the HUD band";
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].overlaps(boxes[b])) << "frame " << frame << ": a pile";
        }
        if (HasFailure()) break;
    }
    EXPECT_GE(seen, 3) << "the burst should show several prices at once";
    EXPECT_TRUE(popUps().empty()) << "all gone after seven seconds";
}

INSTANTIATE_TEST_SUITE_P(Views, PopUpLayoutTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwoBursts {
    const char* name;
    int first, second;  // pop-ups in each
    float apart;        // seconds between them
    Vec3 moved;         // how far the miner, and his tray with him, went in between
    bool nextShown;     // the next-level button slid in at the right edge
    View view = kViews[0];
    // He climbs there over half a second with the camera following him, and the second burst
    // comes as he arrives; else he is there at once, the camera left where it was.
    bool cameraFollows = false;
};

const TwoBursts kBursts[] = {
    {"climbed_up", 4, 4, 0.4f, Vec3(0, 1.2f, 0), false},
    {"stepped_left", 3, 3, 0.3f, Vec3(-1.5f, 0, 0), false},
    {"stepped_up_right", 3, 5, 0.5f, Vec3(1.5f, 0.5f, 0), false},
    {"came_down", 4, 4, 0.6f, Vec3(0, -1.5f, 0), false},
    {"beside_the_next_button", 5, 5, 0.3f, Vec3(0.8f, 0.8f, 0), true},
    {"high_on_the_wall", 4, 4, 0.35f, Vec3(-0.6f, 0.9f, 0), false, kViews[1]},
    {"climbing_down_the_camera_after_him", 4, 4, 0.2f, Vec3(0, -2.5f, 0), false, kViews[0], true},
    {"climbing_up_the_camera_after_him", 4, 4, 0.2f, Vec3(0.5f, 2.0f, 0), false, kViews[1], true},
};

void PrintTo(const TwoBursts& c, std::ostream* os) {
    *os << c.name;
}

class PopUpBurstsTest : public PopUpScene, public ::testing::WithParamInterface<TwoBursts> {
protected:
    void SetUp() override {
        PopUpScene::SetUp();
        setView(GetParam().view);
    }
};

TEST_P(PopUpBurstsTest, TwoBurstsCloseTogetherNeverMeetNorCoverTheMinerOrTheHud) {
    open();
    const TwoBursts& c = GetParam();
    if (c.nextShown) {
        hud().SetNextLevelButtonActiveStatus(true);
        runFor(0.5);
    }
    const Camera& camera = *Camera::main();
    const float hudLine = float(camera.pixelHeight()) * (1.0f - kHudBand);
    const std::vector<ScreenBox> widgets = hudWidgets(camera);
    ASSERT_FALSE(widgets.empty());
    Random random(11);
    burst(c.view, c.view.miner, c.first, random);
    const int apart = int(c.apart * 60.0f);
    const int climb = c.cameraFollows ? 30 : 0;
    const Vec3 eyeFromMiner = eye_->transform().position() - c.view.miner;
    // The pop-ups shown since the miner last moved must keep off him where he is now; with the
    // camera after him, all of them.
    std::set<ObjectId> beforeTheMove;
    std::set<ObjectId> seen;
    for (int frame = 0; frame < 420; ++frame) {
        if (frame == apart && !c.cameraFollows)
            for (GameObject* o : popUps()) beforeTheMove.insert(o->instanceId());
        if (frame >= apart && frame <= apart + climb) {
            const float done = climb > 0 ? float(frame - apart) / float(climb) : 1.0f;
            const Vec3 now = c.view.miner + c.moved * done;
            miner_->transform().setPosition(now);
            if (c.cameraFollows) eye_->transform().setPosition(now + eyeFromMiner);
            if (frame == apart + climb) burst(c.view, now, c.second, random);
        }
        frames(1);
        const ScreenBox miner = *minerBox(camera, miner_->transform().position());
        const std::vector<GameObject*> shown = popUps();
        for (std::size_t a = 0; a < shown.size(); ++a) {
            seen.insert(shown[a]->instanceId());
            const ScreenBox box = boxOf(camera, *shown[a]);
            if (!beforeTheMove.count(shown[a]->instanceId())) {
                EXPECT_FALSE(box.overlaps(miner)) << "frame " << frame << ": on the miner";
            }
            EXPECT_LE(box.max.y, hudLine) << "frame " << frame << ": in the HUD band";
            for (const ScreenBox& w : widgets)
                EXPECT_FALSE(box.overlaps(w)) << "frame " << frame << ": on a HUD button";
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(box.overlaps(boxOf(camera, *shown[b])))
                    << "frame " << frame << ": two pop-ups meet";
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(int(seen.size()), c.first + c.second) << "every price shows";
    EXPECT_TRUE(popUps().empty()) << "all gone in seven seconds";
}

TEST_F(PopUpScene, APopUpThatWaitsItsTurnShowsByTheTrayWhereItIsNow) {
    const View& view = kViews[0];
    setView(view);
    open();
    const Camera& camera = *Camera::main();
    Random random(5);
    burst(view, view.miner, 8, random);
    // He climbs on while the prices take their turns, the camera after him.
    const Vec3 eyeFromMiner = eye_->transform().position() - view.miner;
    const Vec3 climb(0.0f, 3.0f, 0.0f);
    std::set<ObjectId> seen;
    for (int frame = 0; frame < 300; ++frame) {
        const Vec3 now = view.miner + climb * std::min(1.0f, float(frame) / 90.0f);
        miner_->transform().setPosition(now);
        eye_->transform().setPosition(now + eyeFromMiner);
        frames(1);
        const ScreenBox miner = *minerBox(camera, now);
        for (GameObject* o : popUps()) {
            if (!seen.insert(o->instanceId()).second) continue;
            // The tray hangs at his feet: a pop-up starts a little way about them.
            const ScreenBox box = boxOf(camera, *o);
            const float fromFeet =
                ((box.min.y + box.max.y) * 0.5f - miner.min.y) / float(camera.pixelHeight());
            EXPECT_LT(std::abs(fromFeet), 0.2f) << "frame " << frame << ": far from the tray";
            EXPECT_GE(box.min.y, 0.0f) << "frame " << frame << ": under the screen";
        }
    }
    EXPECT_EQ(seen.size(), 8u);
}

// A sign of the world the player must read: as the full tray's, a red board with a word on it,
// turned to the camera, on an object scaled as the tray is; or as the shop's, a word alone.
struct SignCase {
    const char* name;
    View view;
    Vec3 fromMiner;
    bool board = true;
};

const SignCase kSigns[] = {
    {"full_sign_hanging_beside_the_tray", kViews[0], Vec3(-1.29f, -1.15f, -0.6f)},
    {"full_sign_hanging_high_on_the_wall", kViews[1], Vec3(-1.29f, -1.15f, -0.6f)},
    {"full_sign_over_his_head_on_the_ground", kViews[2], Vec3(0.0f, 1.75f, -0.5f)},
    {"shop_sign_beside_him", kViews[2], Vec3(2.2f, 1.2f, 0.5f), false},
};

void PrintTo(const SignCase& c, std::ostream* os) {
    *os << c.name;
}

GameObject& addSign(Scene& s, const SignCase& c, const Vec3& miner) {
    GameObject& sign = s.createObject("sign");
    sign.transform().setPosition(miner + c.fromMiner);
    sign.addComponent<ReadableSign>();
    if (c.board) {
        sign.transform().setLocalScale(Vec3(0.3f));
        SpriteRenderer& back =
            s.createObject("backing", &sign.transform()).addComponent<SpriteRenderer>();
        back.billboard = false;
        back.size = Vec2(3.2f, 1.6f);
    }
    WorldText& text = s.createObject("label", &sign.transform()).addComponent<WorldText>();
    text.text = c.board ? "FULL" : "GEMS";
    text.fontSize = c.board ? 1.1f : 0.8f;
    text.billboard = false;
    return sign;
}

class PopUpSignTest : public PopUpScene, public ::testing::WithParamInterface<SignCase> {};

TEST_P(PopUpSignTest, PricesNeverCoverASignThePlayerMustRead) {
    const SignCase& c = GetParam();
    setView(c.view);
    auto withMiner = beforeHud;
    beforeHud = [&](Scene& s) {
        withMiner(s);
        addSign(s, c, c.view.miner);
    };
    open();
    const Camera& camera = *Camera::main();
    const ScreenBox sign =
        *scene().find("sign")->getComponent<ReadableSign>()->boardOnScreen(camera);
    Random random(13);
    const std::int64_t total = burst(c.view, c.view.miner, 6, random);
    std::map<ObjectId, std::int64_t> shown;
    for (int frame = 0; frame < 360; ++frame) {
        frames(1);
        for (GameObject* o : popUps()) {
            shown[o->instanceId()] = priceOf(*o);
            EXPECT_FALSE(boxOf(camera, *o).overlaps(sign)) << "frame " << frame << ": on the sign";
        }
        if (HasFailure()) break;
    }
    std::int64_t read = 0;
    for (const auto& [id, price] : shown) read += price;
    EXPECT_EQ(read, total) << "every price shows, alone or added to another of its burst";
}

INSTANTIATE_TEST_SUITE_P(Signs, PopUpSignTest, ::testing::ValuesIn(kSigns),
                         [](const auto& info) { return std::string(info.param.name); });

// The full tray's sign shows, or moves over his head as he steps off the wall, where a price is
// rising: the price leaves at once, shrinking from where it is, instead of covering the sign.
TEST_F(PopUpScene, APriceASignComesOntoLeavesAtOnce) {
    const View& view = kViews[0];
    setView(view);
    open();
    const Camera& camera = *Camera::main();
    Random random(3);
    burst(view, view.miner, 1, random);
    frames(12);
    ASSERT_EQ(popUps().size(), 1u);
    GameObject& popUp = *popUps().front();
    const Ref<GameObject> shown(&popUp);
    const ScreenBox before = boxOf(camera, popUp);
    const Vec3 scale = popUp.transform().localScale();
    SignCase onIt{"on_it", view, popUp.transform().position() - view.miner + Vec3(0, 0, 0.5f)};
    addSign(scene(), onIt, view.miner);
    frames(2);
    ASSERT_TRUE(shown);
    EXPECT_LT(popUp.transform().localScale().x, scale.x) << "shrinks at once";
    // Two frames of its rise and drift; starting its fade by its age instead would lift it by
    // more than a unit at once.
    const ScreenBox after = boxOf(camera, popUp);
    EXPECT_LT(glm::length((after.min + after.max) - (before.min + before.max)) * 0.5f, 40.0f)
        << "leaves from where it is";
    runFor(0.42);
    EXPECT_FALSE(shown && !shown->isDestroyPending()) << "gone as the sign shows";
}

// A hint that covers the screen round the miner below the HUD, from `hintAt` seconds after a
// burst (before it, when less than zero) for `lasting` seconds: no price may show on it.
struct NoRoom {
    const char* name;
    float hintAt;    // seconds
    float lasting;   // seconds
    float secondAt;  // the delay of the burst's second price
    int gems;
    bool allShow;  // every price is read, alone or added to another of its burst
};

const NoRoom kNoRoom[] = {
    // It shows between the burst's first price and its second: the second joins the first.
    {"hint_shows_as_the_burst_rises", 0.05f, 3.0f, 0.15f, 2, true},
    // Over the whole burst for a second: the prices wait and show once it has gone.
    {"hint_there_for_a_second", -0.05f, 1.0f, 0.0f, 3, true},
    // Longer than a price may wait: they are left out.
    {"hint_there_for_long", -0.05f, 3.0f, 0.0f, 3, false},
};

void PrintTo(const NoRoom& c, std::ostream* os) {
    *os << c.name;
}

class PopUpNoRoomTest : public PopUpScene, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(PopUpNoRoomTest, APriceWithNoRoomJoinsItsBurstWaitsOrIsLeftOutButNeverCoversTheHud) {
    const NoRoom& c = GetParam();
    const View& view = kViews[0];
    setView(view);
    open();
    GameObject& hint = createImage(hud().canvas->gameObject(), "Hint",
                                   UiLayout::at({0.5f, 0.4f}, {0, 0}, {1060, 1400}), Color::white())
                           .gameObject();
    hint.setActive(false);
    const Camera& camera = *Camera::main();
    std::int64_t total = 0;
    constexpr int kBurstFrame = 6;
    std::set<ObjectId> beforeTheHint;
    std::map<ObjectId, std::int64_t> shown;
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < c.gems && frame == kBurstFrame; ++i) {
            const Gem& gem = gemOf(GemType(1 + 3 * i));
            total += gem.GetPrice();
            hud().InstantiateSellPopUp(gem,
                                       view.miner + view.tray + Vec3(0.2f * float(i), 0.5f, -4.0f),
                                       i == 1 ? c.secondAt : 0.0f);
        }
        const float t = float(frame - kBurstFrame) / 60.0f;
        const bool on = t >= c.hintAt && t < c.hintAt + c.lasting;
        if (on && !hint.activeSelf())
            for (GameObject* o : popUps()) beforeTheHint.insert(o->instanceId());
        hint.setActive(on);
        frames(1);
        const std::vector<ScreenBox> widgets = hudWidgets(camera);
        for (GameObject* o : popUps()) {
            shown[o->instanceId()] = priceOf(*o);
            if (beforeTheHint.count(o->instanceId())) continue;
            for (const ScreenBox& w : widgets)
                EXPECT_FALSE(boxOf(camera, *o).overlaps(w)) << "frame " << frame << ": on the HUD";
        }
        if (HasFailure()) break;
    }
    std::int64_t read = 0;
    for (const auto& [id, price] : shown) read += price;
    EXPECT_EQ(read, c.allShow ? total : 0) << "the prices read";
}

INSTANTIATE_TEST_SUITE_P(NoRoom, PopUpNoRoomTest, ::testing::ValuesIn(kNoRoom),
                         [](const auto& info) { return std::string(info.param.name); });

// The view turns from the wall to the ground while a price rises, as when he steps off the
// wall: the camera pitches down by 20 degrees and moves back and up over a second, eased.
TEST_F(PopUpScene, APopUpKeepsItsWayOnTheScreenWhileTheViewTurns) {
    const View& view = kViews[0];
    const std::vector<ScreenBox> still = onePopUpOnScreen(view, [](Transform&, float) {});
    const Vec3 eyeAtShow = view.miner - view.cameraOffset;
    const std::vector<ScreenBox> turning = onePopUpOnScreen(view, [&](Transform& eye, float t) {
        const float done = evaluateEase(Ease::OutQuad, std::min(t, 1.0f));
        eye.setPosition(eyeAtShow + Vec3(0.0f, 5.0f, 2.0f) * done);
        eye.setEulerAngles(Vec3(view.pitch + 20.0f * done, 0.0f, 0.0f));
    });
    ASSERT_GE(still.size(), 50u);
    ASSERT_EQ(turning.size(), still.size());
    for (std::size_t f = 0; f < still.size(); ++f) {
        EXPECT_NEAR(turning[f].min.x, still[f].min.x, 1.0f) << "frame " << f;
        EXPECT_NEAR(turning[f].min.y, still[f].min.y, 1.0f) << "frame " << f;
        EXPECT_NEAR(turning[f].max.x, still[f].max.x, 1.0f) << "frame " << f;
        EXPECT_NEAR(turning[f].max.y, still[f].max.y, 1.0f) << "frame " << f;
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Bursts, PopUpBurstsTest, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test
