// Where a panel may stand on the screen: its home while that is clear, else the clear place
// nearest it, a place beside the hero's column before one in it, never off the area or over a
// box to avoid, and none where every place is covered.
#include "hud/panel_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace rf {
namespace {

struct Case {
    const char* name;
    std::vector<ScreenBox> avoid;
    std::optional<Vec2> column;
    std::optional<Vec2> expected;  // the centre, within a step of the search
};

// A 1000 x 800 area, a 400 x 100 panel at home at (500, 600).
const ScreenBox kArea{Vec2(0.0f), Vec2(1000.0f, 800.0f)};
const Vec2 kSize(400.0f, 100.0f);
const Vec2 kHome(500.0f, 600.0f);

const Case kCases[] = {
    {"home_when_clear", {}, std::nullopt, Vec2(500, 600)},
    // A box over the home's lower half: up by the rest of it, the nearest way out.
    {"nearest_way_out", {{Vec2(0, 500), Vec2(1000, 600)}}, std::nullopt, Vec2(500, 650)},
    // The hero's column through the middle: a place beside it, however far.
    {"beside_the_column", {}, Vec2(450, 550), Vec2(250, 600)},
    // Beside the column there is no room for the panel: the home, in the column.
    {"no_room_beside", {}, Vec2(150, 850), Vec2(500, 600)},
    // A band over the whole width from 150 up: under it, touching it.
    {"under_a_band", {{Vec2(0, 150), Vec2(1000, 800)}}, std::nullopt, Vec2(500, 100)},
    {"everything_covered", {{Vec2(0, 50), Vec2(1000, 800)}}, std::nullopt, std::nullopt},
};

class PanelPlaceTest : public ::testing::TestWithParam<Case> {};

TEST_P(PanelPlaceTest, FindsTheNearestClearPlace) {
    const Case& c = GetParam();
    PanelPlaceQuery q;
    q.area = kArea;
    q.size = kSize;
    q.home = kHome;
    q.avoid = c.avoid;
    q.column = c.column;
    const std::optional<Vec2> place = clearPanelPlace(q);
    ASSERT_EQ(place.has_value(), c.expected.has_value());
    if (!place) return;
    EXPECT_NEAR(place->x, c.expected->x, 8.0f);
    EXPECT_NEAR(place->y, c.expected->y, 8.0f);
    // Wherever it is, it is whole inside the area and off every box.
    const ScreenBox panel = panelAt(*place, kSize);
    EXPECT_GE(panel.min.x, kArea.min.x);
    EXPECT_GE(panel.min.y, kArea.min.y);
    EXPECT_LE(panel.max.x, kArea.max.x);
    EXPECT_LE(panel.max.y, kArea.max.y);
    for (const ScreenBox& b : c.avoid) EXPECT_FALSE(panel.overlaps(b));
    EXPECT_TRUE(panelFits(q, *place));
}

INSTANTIATE_TEST_SUITE_P(Places, PanelPlaceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf
