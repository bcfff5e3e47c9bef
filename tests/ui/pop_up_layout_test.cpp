// Price pop-ups over a loaded tray, seen through the game's wall view: a burst of them, as when
// a block frees a handful of gems at once, never covers the miner, never piles up, and is gone
// before it reaches the HUD's band at the top of the screen.
#include <vector>

#include "gems/gem.h"
#include "hud_fixture.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "tray/climber_link.h"
#include "ui/pop_up_placement.h"

namespace rf::test {
namespace {

class StillClimber : public ComponentImpl<StillClimber, Behaviour>, public IClimber {
public:
    bool IsMovingOnWall() const override { return false; }
    float GetVInput() const override { return 0.0f; }
    float GetCurrentMoveVector() const override { return 0.0f; }
};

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

class PopUpLayoutTest : public HudFixture, public ::testing::WithParamInterface<View> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        beforeHud = [](Scene& s) {
            const View& v = GetParam();
            GameObject& miner = s.createObject("miner");
            miner.transform().setPosition(v.miner);
            miner.addComponent<StillClimber>();
            GameObject& eye = s.createObject("Main Camera");
            eye.setTag("MainCamera");
            eye.transform().setPosition(v.miner - v.cameraOffset);
            eye.transform().setEulerAngles(Vec3(v.pitch, 0, 0));
            eye.addComponent<Camera>().fieldOfView = 55.0f;
        };
    }
    Gem& gemOf(GemType type) {
        GameObject& o = Engine::get().templates().createObject("gem");
        Gem& gem = o.addComponent<Gem>();
        gem.type = type;
        return gem;
    }
    // Pop-ups are spawned at the scene's root, by the template's name.
    std::vector<GameObject*> popUps() {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().rootObjects())
            if (o->name() == "Sell_Pop_Up" && !o->isDestroyPending()) out.push_back(o);
        return out;
    }
    std::vector<ScreenBox> popUpBoxes(const Camera& camera) {
        std::vector<ScreenBox> out;
        for (GameObject* o : popUps()) {
            const Vec3 s = o->transform().localScale();
            if (auto box = screenBox(camera, o->transform().position(), kPopUpHalfSize * Vec2(s)))
                out.push_back(*box);
        }
        return out;
    }
};

TEST_P(PopUpLayoutTest, ABurstOfPricesStaysOffTheMinerOffEachOtherAndUnderTheHud) {
    open();
    const View& v = GetParam();
    const Camera& camera = *Camera::main();
    const ScreenBox miner = *minerBox(camera, v.miner);
    const float hudLine = float(camera.pixelHeight()) * (1.0f - kHudBand);
    // As the tray does it: each gem at its place on the tray, a random step aside and up, and
    // 4 units towards the camera.
    Random random(7);
    for (int i = 0; i < 12; ++i) {
        const Vec3 onTray = v.miner + v.tray + Vec3(random.range(-0.4f, 0.4f), 0, 0);
        hud().InstantiateSellPopUp(
            gemOf(GemType(1 + i % 6)),
            onTray + Vec3(random.range(-1.0f, 1.0f), random.range(0.0f, 1.0f), -4.0f), 0.0f);
    }
    int seen = 0;
    for (int frame = 0; frame < 300; ++frame) {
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
    EXPECT_TRUE(popUps().empty()) << "all gone after five seconds";
}

INSTANTIATE_TEST_SUITE_P(Views, PopUpLayoutTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test
