/*
 * Checks where widgets end up and what a canvas hands to the renderer. The first tests work on
 * plain numbers: layoutRect() places a RectTransform inside a parent rectangle, and scaleFor()
 * turns a screen size into a scale. The rest build widgets under the fixture's canvas, then read
 * canvasRect() after layout() or the commands from draw(). Canvas rectangles have y up and start
 * at the bottom-left, draw commands have y down and start at the top-left. Siblings draw in
 * creation order, so quads are picked by index.
 */
#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace rf {
namespace {

// On each axis the size is the anchor span plus sizeDelta, and the pivot sits at the same fraction
// of the span, moved by the position. For the top band, width is 400 - 40 = 360 about x 300,
// giving x 120; its top is 500 - 10 = 490, so a height of 50 gives y 440.
TEST(LayoutRectTest, AnchorRules) {
    const UiRect parent{100, 200, 400, 300};
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    const Case cases[] = {
        {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {280, 340, 40, 20}},
        {"centre moved",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, -30},
         {40, 20},
         {290, 310, 40, 20}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 475, 40, 20}},
        {"corner, centre pivot", {1, 1}, {1, 1}, {.5f, .5f}, {0, 0}, {40, 20}, {480, 490, 40, 20}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretched, margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {5, 0},
         {-30, -20},
         {120, 210, 370, 280}},
        {"top band", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-40, 50}, {120, 440, 360, 50}},
        {"left half", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 200, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.size;
        expectRectNear(layoutRect(parent, rect), c.expected);
    }
}

// The margins go left, bottom, right, top: width is 200 - 10 - 30 = 160 and height 100 - 20 - 40 =
// 40.
TEST(LayoutRectTest, StretchInsetsByMargins) {
    RectTransform rect;
    rect.stretch(10, 20, 30, 40);
    expectRectNear(layoutRect({0, 0, 200, 100}, rect), {10, 20, 160, 40});
}

// The cases rest on a 1080 x 1920 reference. Expand takes the smaller of the width and height
// ratios, so the whole reference fits. Matching blends them geometrically: 2160 x 1920 has ratios
// 2 and 1, and a match of 0.5 gives the square root of 2, not the average 1.5.
TEST(UiScaleTest, ExpandKeepsTheReferenceAreaTurnedOrNotAndMatchBlends) {
    UiCanvas canvas;
    struct Case {
        int w, h;
        UiScaleMode mode;
        float match, scale;
    };
    const Case cases[] = {
        {1080, 1920, UiScaleMode::Expand, 0, 1},
        {540, 960, UiScaleMode::Expand, 0, 0.5f},
        {720, 1280, UiScaleMode::Expand, 0, 2.0f / 3},
        {1920, 1080, UiScaleMode::Expand, 0, 0.5625f},  // a wide window: height decides
        {1080, 2400, UiScaleMode::Expand, 0, 1},        // a tall phone: width decides
        {1080, 2400, UiScaleMode::MatchWidthOrHeight, 0, 1},
        {1080, 2400, UiScaleMode::MatchWidthOrHeight, 1, 1.25f},
        {2160, 1920, UiScaleMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        // Turned with the screen: a landscape screen against 1920 x 1080.
        {720, 1280, UiScaleMode::ExpandTurned, 0, 2.0f / 3},
        {1280, 720, UiScaleMode::ExpandTurned, 0, 2.0f / 3},
        {2400, 1080, UiScaleMode::ExpandTurned, 0, 1},
        {1000, 1000, UiScaleMode::ExpandTurned, 0, 1000.0f / 1920},
    };
    for (const auto& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
    }
}

// A money panel at the top-right corner, a band stretched along the top, and a panel under the
// centre, laid out at several screen sizes; rectangles in draw pixels (y down).
TEST_F(UiFixture, AnchoredWidgetsMapToScreenPixelsAtEverySize) {
    // at() uses the anchor as the pivot too, so Money's right edge is 1080 - 86 = 994 and its x is
    // 794. Panel's centre is 960 + 471 = 1431 from the top, which puts its top edge at 1031.
    createImage(root(), "Money", UiLayout::at({1, 1}, {-86, -100}, {200, 100}), Color::white());
    UiLayout band{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 120}};
    createImage(root(), "Band", band, Color::white());
    createImage(root(), "Panel", UiLayout::at({.5f, .5f}, {0, -471}, {1000, 800}), Color::white());
    struct Case {
        int w, h;
        UiRect money, band, panel;
    };
    const Case cases[] = {
        {1080, 1920, {794, 100, 200, 100}, {20, 10, 1040, 120}, {40, 1031, 1000, 800}},
        {540, 960, {397, 50, 100, 50}, {10, 5, 520, 60}, {20, 515.5f, 500, 400}},
        {720,
         1280,
         {529.333f, 66.667f, 133.333f, 66.667f},
         {13.333f, 6.667f, 693.333f, 80},
         {26.667f, 687.333f, 666.667f, 533.333f}},
        // Landscape: the reference turns with the screen to 1920 x 1080, so this is scale 1, and
        // the panel under the centre hangs off the bottom edge.
        {1920, 1080, {1634, 100, 200, 100}, {20, 10, 1880, 120}, {460, 611, 1000, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        setScreen(c.w, c.h);
        auto quads = commandsOf<UiQuad>(draw());
        ASSERT_EQ(quads.size(), 3u);
        expectRectNear(quads[0].rect, c.money, 0.01f);
        expectRectNear(quads[1].rect, c.band, 0.01f);
        expectRectNear(quads[2].rect, c.panel, 0.01f);
    }
}

// A phone's notch, rounded corners and home bar: the corner widgets sit at their margins from
// the safe area's edges, the scale fits the reference area into it, and a full-screen backdrop
// still covers every pixel. Draw pixels, y down.
TEST_F(UiFixture, TopWidgetsKeepInsideTheSafeAreaAndBackdropsCoverTheScreen) {
    createImage(root(), "Money", UiLayout::at({0, 1}, {40, -48}, {430, 136}), Color::white());
    createImage(root(), "Level", UiLayout::at({1, 1}, {-40, -48}, {580, 136}), Color::white());
    createImage(root(), "Bottom", UiLayout::at({0.5f, 0}, {0, 30}, {300, 100}), Color::white());
    createImage(root(), "Fade", UiLayout::fill(), Color::white());
    struct Case {
        const char* name;
        int w, h;
        ScreenInsets insets;
        float scale;  // what the safe area allows
    };
    // Insets go left, top, right, bottom. The scale is the smaller ratio of safe area to
    // reference: 1170 x 2532 keeps a height of 2289, a ratio of 1.19, so the width's 1.083
    // decides. In landscape, 2250 / 1920 = 1.17 loses to 1107 / 1080 = 1.025.
    const Case cases[] = {
        {"no insets", 1080, 1920, {}, 1},
        {"portrait notch and home bar", 1170, 2532, {0, 102, 0, 141}, 1170 / 1080.0f},
        {"short portrait: the height decides", 1080, 1920, {0, 100, 0, 140}, 1680 / 1920.0f},
        {"landscape notch at the left, against the turned reference",
         2532,
         1170,
         {141, 63, 141, 0},
         1107 / 1080.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Insets go in before setScreen(), because that call lays the canvas out and must already
        // see this case's safe area.
        input.setSafeInsets(c.insets);
        setScreen(c.w, c.h);
        EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f);
        const float s = c.scale;
        const float safeRight = c.w - c.insets.right;
        const float safeBottom = c.h - c.insets.bottom;
        auto quads = commandsOf<UiQuad>(draw());
        ASSERT_EQ(quads.size(), 4u);
        expectRectNear(quads[0].rect,
                       {c.insets.left + 40 * s, c.insets.top + 48 * s, 430 * s, 136 * s}, 0.05f);
        expectRectNear(quads[1].rect,
                       {safeRight - 620 * s, c.insets.top + 48 * s, 580 * s, 136 * s}, 0.05f);
        // Bottom is centred in the safe area, not on the screen, which matters once the left and
        // right insets differ.
        const float middle = (c.insets.left + safeRight) / 2;
        expectRectNear(quads[2].rect, {middle - 150 * s, safeBottom - 130 * s, 300 * s, 100 * s},
                       0.05f);
        expectRectNear(quads[3].rect, {0, 0, float(c.w), float(c.h)}, 0.05f);
    }
}

TEST_F(UiFixture, NestedWidgetsLayOutInsideTheirParentAndScaleAboutItsPivot) {
    // The bar covers y 1720 to 1920 across the full width. The icon hangs from the middle of its
    // left edge, so its y is 1820 - 50 = 1770; the label is 1080 - 300 = 780 wide and centred, so
    // its x is 150.
    auto& bar = createWidget(root(), "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
    auto& icon =
        createImage(bar, "Icon", UiLayout::at({0, 0.5f}, {30, 0}, {100, 100}), Color::white());
    auto& label = createImage(bar, "Label", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-300, -40}},
                              Color::white());
    canvas.layout();
    expectRectNear(icon.gameObject().getComponent<RectTransform>()->canvasRect(),
                   {30, 1770, 100, 100});
    expectRectNear(label.gameObject().getComponent<RectTransform>()->canvasRect(),
                   {150, 1740, 780, 160});

    // Doubling the bar about its top-centre pivot doubles its children's distances from it.
    bar.transform().setLocalScale({2, 2, 1});
    // The bar's pivot is at 540, 1920: the icon's x goes from 30 to 540 - 2 x 510 = -480, and its
    // y from 1770 to 1920 - 2 x 150 = 1620.
    canvas.layout();
    expectRectNear(icon.gameObject().getComponent<RectTransform>()->canvasRect(),
                   {-480, 1620, 200, 200});
    // The icon's pivot is the middle of its left edge, not its corner. The position has y up, and
    // at this screen size one pixel is one canvas unit.
    Vec2 pivot = canvas.widgetScreenPosition(*icon.gameObject().getComponent<RectTransform>());
    EXPECT_NEAR(pivot.x, -480, 0.01f);
    EXPECT_NEAR(pivot.y, 1720, 0.01f);
}

TEST_F(UiFixture, SliderFillFollowsTheNormalizedValue) {
    auto& slider = createSlider(root(), "Progress", UiLayout::at({.5f, .5f}, {0, 0}, {800, 40}),
                                Color::black(), Color::white());
    // The range is set before the value, since setValue() clamps to it. A value of 15 is (15 - 10)
    // / (30 - 10) = 0.25 of the way, so the fill is 200 of 800 wide.
    slider.minValue = 10;
    slider.maxValue = 30;
    slider.setValue(15);
    auto quads = commandsOf<UiQuad>(draw());
    ASSERT_EQ(quads.size(), 2u);
    expectRectNear(quads[0].rect, {140, 940, 800, 40});
    expectRectNear(quads[1].rect, {140, 940, 200, 40});

    slider.setValue(99);
    EXPECT_EQ(slider.value(), 30);
    quads = commandsOf<UiQuad>(draw());
    EXPECT_NEAR(quads[1].rect.w, 800, 0.01f);
    // Below the range the value clamps to minValue, and the fill's quad is still in the list with
    // zero width.
    slider.setValue(-5);
    quads = commandsOf<UiQuad>(draw());
    EXPECT_NEAR(quads[1].rect.w, 0, 0.01f);
}

// The images after the panel drop out for different reasons: an inactive object, an inactive
// parent, zero alpha and zero fill. The panel's own label is added after the child "Title" yet
// must draw before it, so order follows the tree and not the time of adding.
TEST_F(UiFixture, DrawListKeepsTreeOrderAndSkipsWhatIsHiddenOrInvisible) {
    auto& panel = createImage(root(), "Panel", UiLayout::fill(), Color(0, 0, 1));
    createLabel(panel.gameObject(), "Title", UiLayout::fill(), "Shop", 60);
    panel.gameObject().addComponent<UiLabel>().text = "behind";
    auto& hidden = createImage(root(), "Hidden", UiLayout::fill(), Color::white());
    hidden.gameObject().setActive(false);
    createImage(hidden.gameObject(), "Child of hidden", UiLayout::fill(), Color::white());
    createImage(root(), "Clear", UiLayout::fill(), Color(1, 1, 1, 0));
    auto& empty = createImage(root(), "Empty bar", UiLayout::fill(), Color::white());
    empty.fillAmount = 0;

    auto list = draw();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<UiQuad>(list.commands[0]));
    EXPECT_EQ(std::get<UiText>(list.commands[1]).text, "behind") << "an object's own label next";
    EXPECT_EQ(std::get<UiText>(list.commands[2]).text, "Shop") << "children after their parent";
    EXPECT_EQ(list.screenWidth, 1080);
    EXPECT_EQ(list.screenHeight, 1920);
}

TEST_F(UiFixture, AlphaAndFillShapeTheQuad) {
    auto& fade = createWidget(root(), "Fade", UiLayout::fill());
    fade.addComponent<UiCanvasGroup>().alpha = 0.5f;
    auto& bar = createImage(fade, "Bar", UiLayout::at({0, 0}, {100, 100}, {400, 50}),
                            Color(1, 0, 0, 0.8f), 10);
    // The fill cuts the quad and its uv alike, so the picture is cropped, not squeezed: 400 x 0.25
    // at scale 0.5 is 50 px, and the uv width 0.5 becomes 0.125. The group's alpha multiplies the
    // colour's, 0.8 x 0.5 = 0.4, and fades the outline too.
    bar.fillAmount = 0.25f;
    bar.uv = {0, 0, 0.5f, 1};
    bar.sprite = "disc";
    bar.outlineWidth = 4;
    setScreen(540, 960);
    auto quads = commandsOf<UiQuad>(draw());
    ASSERT_EQ(quads.size(), 1u);
    expectRectNear(quads[0].rect, {50, 885, 50, 25});
    expectRectNear(quads[0].uv, {0, 0, 0.125f, 1});
    EXPECT_NEAR(quads[0].color.a, 0.4f, 1e-6f);
    EXPECT_NEAR(quads[0].outlineColor.a, 0.5f, 1e-6f);
    EXPECT_NEAR(quads[0].cornerRadius, 5, 1e-6f);
    EXPECT_NEAR(quads[0].outlineWidth, 2, 1e-6f);
    EXPECT_EQ(quads[0].sprite, "disc");
}

TEST_F(UiFixture, TextRunsFollowAlignmentLinesAndScale) {
    auto& label = createLabel(root(), "Money", UiLayout::at({0, 1}, {0, 0}, {400, 200}), "12\n345",
                              50, Color::white(), TextAlign::Right);
    label.shadow = true;
    setScreen(540, 960);
    auto runs = commandsOf<UiText>(draw());
    ASSERT_EQ(runs.size(), 2u);
    // Two lines of 25 px at 1.2 spacing, centred in a 200 x 100 px box at the top-left.
    EXPECT_NEAR(runs[0].position.x, 200, 1e-4f);
    // A run's y is the middle of its line: two 30 px lines leave 20 px above them in the box, so
    // the middles are at 35 and 65. Its x is the edge the text is aligned to.
    EXPECT_NEAR(runs[0].position.y, 35, 1e-4f);
    EXPECT_NEAR(runs[1].position.y, 65, 1e-4f);
    EXPECT_EQ(runs[1].text, "345");
    EXPECT_EQ(runs[0].pixelSize, 25);
    EXPECT_EQ(runs[0].align, TextAlign::Right);
    EXPECT_TRUE(runs[0].shadow);
    EXPECT_EQ(runs[0].shadowOffset, Vec2(1.5f, 1.5f)) << "3 units down-right, y flipped";

    label.align = TextAlign::Left;
    label.verticalAlign = VerticalAlign::Top;
    runs = commandsOf<UiText>(draw());
    EXPECT_NEAR(runs[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(runs[0].position.y, 15, 1e-4f);
}

TEST_F(UiFixture, ShrinkToFitLowersTheSizeOfTooWideText) {
    auto& label = createLabel(root(), "Price", UiLayout::at({.5f, .5f}, {0, 0}, {110, 100}),
                              "1234567890", 40);
    EXPECT_EQ(commandsOf<UiText>(draw())[0].pixelSize, 40) << "overflows unless asked";
    label.shrinkToFit = true;
    // Ten glyphs of 0.55 em at 40 px are 220 px wide: half the size fits 110 px.
    EXPECT_NEAR(commandsOf<UiText>(draw())[0].pixelSize, 20, 1e-4f);
    // Two glyphs at 40 px are only 44 px wide. The label's own size must also survive the earlier
    // shrink, or this would still give 20.
    label.text = "12";
    EXPECT_EQ(commandsOf<UiText>(draw())[0].pixelSize, 40) << "never grows";
}

// A slider refers to its fill's RectTransform. Copying must point that reference at the copied
// child, or moving the copy's value would resize the original's fill.
TEST_F(UiFixture, CopiedSliderDrivesItsOwnFill) {
    auto& slider = createSlider(root(), "Slider", UiLayout::at({.5f, .5f}, {0, 0}, {400, 40}),
                                Color::black(), Color::white());
    GameObject& copy = scene.instantiate(slider.gameObject(), &root().transform());
    auto* copied = copy.getComponent<UiSlider>();
    ASSERT_NE(copied->fillRect.get(), nullptr);
    EXPECT_NE(copied->fillRect.get(), slider.fillRect.get());
    EXPECT_TRUE(copied->fillRect->gameObject().transform().isChildOf(copy.transform()));
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST_F(UiFixture, ComponentsAddedOrDestroyedAfterALayoutAreSeen) {
    auto& image = createImage(root(), "Badge", UiLayout::fill(), Color::white());
    // The object is held separately because the image component is destroyed below, after which
    // its reference must not be used.
    GameObject& badge = image.gameObject();
    EXPECT_EQ(draw().commands.size(), 1u);

    badge.addComponent<UiLabel>().text = "new";
    auto list = draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(std::get<UiText>(list.commands[1]).text, "new");

    scene.destroy(image);
    scene.flushDestroyed();
    list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<UiText>(list.commands[0])) << "the image is gone";

    // The label goes and an image comes with no draw in between, so the number of components ends
    // up the same. A canvas that noticed changes by counting alone would miss this one.
    scene.destroy(*badge.getComponent<UiLabel>());
    scene.flushDestroyed();
    badge.addComponent<UiImage>().color = Color::black();
    list = draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(std::get<UiQuad>(list.commands[0]).color, Color::black());
}

}  // namespace
}  // namespace rf
