// A blown charge in the shipped first level, drawn in a window at a tall phone's screen and a
// landscape window's, the pictures kept beside the test binary: the blast is seen where the
// charge stood, first as fire and flung rock, and still as smoke a second later, when the fire
// is long gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "tests/support/first_level_in_window.h"
#include "tests/support/phone_screen.h"
#include "wall/dynamite.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {
    {"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

// How far the picture moved from `before` in a square of `half` pixels about `centre`: the mean
// of the largest channel difference per pixel, 0 to 255.
double changeAround(const std::vector<unsigned char>& before,
                    const std::vector<unsigned char>& after, int width, int height, Vec2 centre,
                    int half) {
    double sum = 0.0;
    int n = 0;
    for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(after[i + c] - before[i + c]));
            sum += most;
            ++n;
        }
    return n ? sum / n : 0.0;
}

using BlastBurstPicture = test::FirstLevelInWindow;

TEST_P(BlastBurstPicture, TheBlastIsSeenAsFireAndRockThenAsSmokeThatLingers) {
    test::ChargeBeside beside;
    ASSERT_NO_FATAL_FAILURE(standBesideFirstCharge(beside));
    Dynamite* charge = beside.charge;
    const Vec3 at = beside.at;
    const std::vector<unsigned char> before = pixels();
    const Camera* lens = Camera::main();
    ASSERT_TRUE(lens);
    const Vec3 screen = lens->worldToScreenPoint(at);
    const Vec2 centre(screen.x, screen.y);
    // A cell's size on the screen, from the block beside the charge's.
    const float cell = std::abs(lens->worldToScreenPoint(at + Vec3(1.0f, 0, 0)).x - screen.x);
    charge->Blow();
    run(6);
    const double burst =
        changeAround(before, picture(name("blast_burst")), width(), height(), centre, int(cell));
    run(54);
    const std::vector<unsigned char> later = picture(name("blast_smoke"));
    // By now the blocks are gone too; the smoke is what hangs over where they stood.
    run(120);
    const std::vector<unsigned char> cleared = pixels();
    const double smoke = changeAround(cleared, later, width(), height(), centre, int(cell));
    // The fire and the rock thrown change most of the charge's square (a burst of a few sparks
    // does not). A second on, the smoke still shows over the cleared wall: a burst without
    // smoke leaves the two pictures about 10 apart there, the miner's idling and the view's
    // drift; this one's smoke 28 to 43, as its puffs happen to scatter.
    EXPECT_GT(burst, 60.0) << "cell " << cell << " px";
    EXPECT_GT(smoke, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Screens, BlastBurstPicture, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
