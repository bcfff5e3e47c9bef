#pragma once
// Each shipped level in a real window of each of a test's screens, for the pictures a player
// gets of every level:
//
//     using MyPicture = rf::test::EveryLevelInWindow;
//     INSTANTIATE_TEST_SUITE_P(Levels, MyPicture, rf::test::everyLevelOn(kScreens),
//                              rf::test::levelOnScreenName);
//
// Skipped without a display, as `LevelInWindow` is.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "tests/support/level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::test {

using LevelOnScreen = std::tuple<int, PhoneScreen>;  // the level and the screen

class EveryLevelInWindow : public LevelInWindow<LevelOnScreen> {
protected:
    void SetUp() override {
        const PhoneScreen& screen = std::get<1>(GetParam());
        open(screen.width, screen.height);
    }
};

// The four shipped levels, each on every one of `screens`.
template <std::size_t N>
auto everyLevelOn(const PhoneScreen (&screens)[N]) {
    return ::testing::Combine(::testing::Range(1, 5), ::testing::ValuesIn(screens));
}

inline std::string levelOnScreenName(const ::testing::TestParamInfo<LevelOnScreen>& info) {
    return fmt::format("level{}_{}", std::get<0>(info.param), std::get<1>(info.param).name);
}

}  // namespace rf::test
