#pragma once
// The screens a test runs on, as phones and windows come: a name for the test's name, the size in
// pixels and, on a notched phone, the safe area's insets.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/input/touch_input.h"

namespace rf::test {

struct PhoneScreen {
    const char* name;
    int width;
    int height;
    ScreenInsets insets;  // a phone's notch and home bar, in pixels
};

inline void PrintTo(const PhoneScreen& s, std::ostream* out) {
    *out << s.name;
}

inline std::string phoneScreenName(const ::testing::TestParamInfo<PhoneScreen>& info) {
    return info.param.name;
}

inline const PhoneScreen kPhoneScreens[] = {{"720x1280", 720, 1280, {}},
                                            {"720x1560", 720, 1560, {}},
                                            {"1280x720", 1280, 720, {}},
                                            {"1280x600", 1280, 600, {}},
                                            {"720x1560_notched", 720, 1560, {0, 68, 0, 96}},
                                            {"1560x720_notched", 1560, 720, {96, 40, 68, 0}}};

}  // namespace rf::test
