// The first frame a player sees of each shipped level, in a real window on portrait phones: no
// single colour covers more than an eighth of it. The wall's big flat faces once did (one
// sandstone colour over 16.7 % of a 720x1280 frame), reading as a placeholder beside the faceted
// ground. Printed as a table: the level, the screen, the commonest colour and its share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "tests/support/every_level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {{"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}};

constexpr float kMostOfOneColour = 0.12f;

using StartFrameColours = test::EveryLevelInWindow;

TEST_P(StartFrameColours, NoSingleColourCoversAnEighthOfTheFrame) {
    const auto& [level, screen] = GetParam();
    Engine::get().loadScene(level);
    // The miner lands where the level starts him and the view settles on him.
    run(150);
    const std::vector<unsigned char> frame =
        picture(fmt::format("start_level{}_{}", level, screen.name));
    std::unordered_map<std::uint32_t, long> counts;
    for (std::size_t i = 0; i < frame.size(); i += 4)
        ++counts[std::uint32_t(frame[i]) << 16 | std::uint32_t(frame[i + 1]) << 8 | frame[i + 2]];
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(commonest, counts.end());
    const float share = float(commonest->second) / float(width() * height());
    std::printf("level %d  %-8s  commonest #%06X  %5.1f %%  (%zu colours)\n", level, screen.name,
                commonest->first, share * 100.0f, counts.size());
    EXPECT_LE(share, kMostOfOneColour) << fmt::format("#{:06X}", commonest->first);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartFrameColours, test::everyLevelOn(kScreens),
                         test::levelOnScreenName);

}  // namespace
}  // namespace rf::content
