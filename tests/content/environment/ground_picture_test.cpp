// The ground of each shipped level as a player first sees it, in a real window on portrait
// phones: no single colour covers more than an eighth of the frame, as the flat grass once did
// (17 % of a 720x1280 start frame), reading as a placeholder under the chiselled wall. The
// ground's pixels are those that taking the ground away changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "tests/support/every_level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {{"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}};

constexpr float kMostOfOneColour = 0.12f;

using GroundPicture = test::EveryLevelInWindow;

TEST_P(GroundPicture, NoSingleColourOfTheGroundCoversAnEighthOfTheStartFrame) {
    const auto& [level, screen] = GetParam();
    const std::string name = fmt::format("ground_level{}_{}", level, screen.name);
    Engine::get().loadScene(level);
    // The miner lands where the level starts him and the view settles on him.
    run(150);
    GameObject* ground = Engine::get().activeScene()->find("Ground");
    ASSERT_NE(ground, nullptr);
    const auto [with, without] = picturesWithAndWithout(*ground, name, "ground");
    std::unordered_map<std::uint32_t, long> counts;
    long groundPixels = 0;
    for (std::size_t i = 0; i < with.size(); i += 4) {
        if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2])
            continue;
        ++groundPixels;
        ++counts[std::uint32_t(with[i]) << 16 | std::uint32_t(with[i + 1]) << 8 | with[i + 2]];
    }
    long most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    const float frame = float(width() * height());
    std::printf("%s: the ground covers %.3f of the frame, its commonest colour %.3f\n",
                name.c_str(), float(groundPixels) / frame, float(most) / frame);
    EXPECT_GT(float(groundPixels) / frame, 0.1f) << "the ground is hardly in the picture";
    EXPECT_LE(float(most) / frame, kMostOfOneColour);
}

INSTANTIATE_TEST_SUITE_P(Levels, GroundPicture, test::everyLevelOn(kScreens),
                         test::levelOnScreenName);

}  // namespace
}  // namespace rf::content
