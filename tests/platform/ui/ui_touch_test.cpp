/*
 * Drives taps and drags through the canvas to check which widget takes a touch, when a button
 * clicks and whether the game may see the touch. Events are fed first, beginFrame() makes them the
 * current touch, and update() then delivers clicks; ownership can be asked between the two. The
 * widget under the start of a touch settles its owner until the touch is gone, so tests run an
 * extra frame after a release before starting another touch.
 */
#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace rf {
namespace {

// Two overlapping buttons, "top" created last and so drawn and hit on top, over a background
// panel that does not take touches. Screen 1080 x 1920, so screen pixels equal canvas units.
class UiClickTest : public UiFixture {
protected:
    // The closing layout gives the new buttons their rectangles before the first touch, as a frame
    // handles input before its own layout.
    UiClickTest()
        : back(createImage(root(), "Back", UiLayout::fill(), Color::black())),
          bottom(createButton(root(), "Bottom", UiLayout::at({0, 0}, {100, 100}, {300, 200}),
                              Color::white(), [this] { ++bottomClicks; })),
          top(createButton(root(), "Top", UiLayout::at({0, 0}, {300, 200}, {300, 200}),
                           Color::white(), [this] { ++topClicks; })) {
        canvas.layout();
    }

    // Members are initialised in this order, whatever the constructor's list says, so it is also
    // the creation order that puts top above bottom.
    UiImage& back;
    UiButton& bottom;
    UiButton& top;
    int bottomClicks = 0;
    int topClicks = 0;

    // The bottom button covers 100 to 400 by 100 to 300 and the top one 300 to 600 by 200 to 400,
    // so they share 300 to 400 by 200 to 300.
    static constexpr Vec2 kOverlap{350, 250};
    static constexpr Vec2 kBottomOnly{150, 150};
    static constexpr Vec2 kNowhere{900, 1500};
};

TEST_F(UiClickTest, TheTopMostWidgetTakesTheClick) {
    tap(kOverlap);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
    tap(kBottomOnly);
    EXPECT_EQ(bottomClicks, 1);
    tap(kNowhere);
    EXPECT_EQ(topClicks + bottomClicks, 2);
}

TEST_F(UiClickTest, InactiveWidgetsAreIgnored) {
    top.gameObject().setActive(false);
    canvas.layout();
    tap(kOverlap);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 1);

    // Deactivated after the last layout, it is still ignored.
    bottom.gameObject().setActive(false);
    feed(PointerAction::Down, kOverlap);
    input.beginFrame();
    EXPECT_FALSE(canvas.ownsCurrentTouch());
    canvas.update();
    feed(PointerAction::Up, kOverlap);
    frame();
    EXPECT_EQ(bottomClicks, 1);
}

// Only the panel is switched off. The button's own active flag stays set, so the hit test has to
// respect the parents as well.
TEST_F(UiClickTest, AHiddenParentHidesItsButtons) {
    auto& panel = createWidget(root(), "Panel", UiLayout::fill());
    int clicks = 0;
    createButton(panel, "Buy", UiLayout::at({.5f, .5f}, {0, 0}, {200, 200}), Color::white(),
                 [&] { ++clicks; });
    panel.setActive(false);
    canvas.layout();
    tap({540, 960});
    EXPECT_EQ(clicks, 0);
    panel.setActive(true);
    canvas.layout();
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiClickTest, ClickNeedsTheTouchToEndOverTheSameButton) {
    struct Case {
        const char* name;
        std::vector<std::pair<PointerAction, Vec2>> events;
        int topClicks;
    };
    // The first touch point of several cases lies in the overlap, where the top button takes it.
    // The release over the other button starts at 500, 350, inside top alone, and must click
    // neither.
    const Case cases[] = {
        {"moves a little inside",
         {{PointerAction::Down, {320, 210}},
          {PointerAction::Move, {500, 350}},
          {PointerAction::Up, {500, 350}}},
         1},
        {"moves off and releases outside",
         {{PointerAction::Down, {320, 210}},
          {PointerAction::Move, {800, 800}},
          {PointerAction::Up, {800, 800}}},
         0},
        {"moves off and comes back",
         {{PointerAction::Down, {320, 210}},
          {PointerAction::Move, {800, 800}},
          {PointerAction::Move, {400, 300}},
          {PointerAction::Up, {400, 300}}},
         1},
        {"releases over the other button",
         {{PointerAction::Down, {500, 350}},
          {PointerAction::Move, {150, 150}},
          {PointerAction::Up, {150, 150}}},
         0},
        {"began elsewhere and slides on",
         {{PointerAction::Down, kNowhere},
          {PointerAction::Move, {400, 300}},
          {PointerAction::Up, {400, 300}}},
         0},
        {"canceled over the button",
         {{PointerAction::Down, {400, 300}}, {PointerAction::Cancel, {400, 300}}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        topClicks = bottomClicks = 0;
        for (const auto& [action, at] : c.events) {
            feed(action, at);
            frame();
        }
        // A frame without events lets the finished touch go, so the next case starts clean.
        frame();
        EXPECT_EQ(topClicks, c.topClicks);
        EXPECT_EQ(bottomClicks, 0);
    }
}

TEST_F(UiClickTest, TheUiOwnsATouchThatBeganOnAButtonForItsWholeLife) {
    feed(PointerAction::Down, kOverlap);
    frame();
    EXPECT_TRUE(canvas.ownsCurrentTouch());
    EXPECT_EQ(canvas.gameTouch(), nullptr);
    EXPECT_TRUE(top.isPressed());
    feed(PointerAction::Move, kNowhere);
    frame();
    EXPECT_TRUE(canvas.ownsCurrentTouch()) << "dragging off keeps it the UI's";
    EXPECT_FALSE(top.isPressed());
    feed(PointerAction::Up, kNowhere);
    frame();
    EXPECT_TRUE(canvas.ownsCurrentTouch()) << "the game does not see it end either";
    EXPECT_TRUE(uiOwnsCurrentTouch(scene));
    // The touch stays current for the frame in which it ends and is dropped by the next one.
    frame();
    EXPECT_FALSE(canvas.ownsCurrentTouch());

    feed(PointerAction::Down, kNowhere);
    frame();
    EXPECT_FALSE(canvas.ownsCurrentTouch());
    ASSERT_NE(canvas.gameTouch(), nullptr);
    EXPECT_EQ(canvas.gameTouch()->phase, TouchPhase::Began);
    feed(PointerAction::Move, kOverlap);
    frame();
    EXPECT_FALSE(canvas.ownsCurrentTouch()) << "a game drag stays the game's over a button";
    EXPECT_FALSE(top.isPressed());
}

// The player reads the touch in its physics step, before any update: ownership must already
// be known when the canvas has not run this frame yet.
TEST_F(UiClickTest, OwnershipIsKnownBeforeTheCanvasUpdates) {
    feed(PointerAction::Down, kOverlap);
    input.beginFrame();
    EXPECT_TRUE(canvas.ownsCurrentTouch());
    canvas.update();
    feed(PointerAction::Up, kOverlap);
    input.beginFrame();
    EXPECT_EQ(canvas.gameTouch(), nullptr);
    EXPECT_EQ(topClicks, 0) << "clicks wait for the canvas's update";
    canvas.update();
    EXPECT_EQ(topClicks, 1);
}

TEST_F(UiClickTest, BlockingImagesAndGroupsDecideWhoSeesTheTouch) {
    // A fade panel over everything swallows touches without clicking what is under it.
    auto& fade = createImage(root(), "Fade", UiLayout::fill(), Color(0, 0, 0, 0));
    // The panel's alpha is zero, so it is not drawn, yet it still takes touches: hit testing goes
    // by raycastTarget, not by visibility.
    fade.raycastTarget = true;
    canvas.layout();
    tap(kOverlap);
    EXPECT_EQ(topClicks, 0);
    feed(PointerAction::Down, kNowhere);
    frame();
    EXPECT_TRUE(canvas.ownsCurrentTouch());
    feed(PointerAction::Up, kNowhere);
    frame();
    frame();

    // A group that lets touches through makes its buttons deaf, too.
    fade.raycastTarget = false;
    top.gameObject().addComponent<UiCanvasGroup>().blocksTouches = false;
    canvas.layout();
    tap(kOverlap);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 1);
}

// The disabled button still shields what lies under it: bottom is at the same point and must not
// click either.
TEST_F(UiClickTest, ANonInteractableButtonTakesTheTouchButNeverClicks) {
    top.interactable = false;
    feed(PointerAction::Down, kOverlap);
    frame();
    EXPECT_TRUE(canvas.ownsCurrentTouch());
    EXPECT_FALSE(top.isPressed());
    feed(PointerAction::Up, kOverlap);
    frame();
    frame();
    EXPECT_EQ(topClicks + bottomClicks, 0);
}

TEST_F(UiClickTest, ButtonsHitWhereTheyAreDrawnOnASmallerScreen) {
    setScreen(540, 960);
    tap(kOverlap * 0.5f);
    EXPECT_EQ(topClicks, 1);
    tap(kBottomOnly * 0.5f);
    EXPECT_EQ(bottomClicks, 1);
    // In canvas units this is 700, 500, outside both buttons. Read as units without the scale, the
    // pixel 350, 250 would fall in the overlap and click.
    tap(Vec2(700, 500) * 0.5f);
    EXPECT_EQ(topClicks + bottomClicks, 2);
}

TEST_F(UiClickTest, APressedButtonDrawsTinted) {
    feed(PointerAction::Down, kOverlap);
    frame();
    auto quads = commandsOf<UiQuad>(draw());
    // The quads are back, bottom and top, in creation order.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].color, Color::white()) << "the button not pressed";
    EXPECT_EQ(quads[2].color, top.pressedTint);
}

TEST_F(UiClickTest, ADisabledCanvasForgetsItsTouch) {
    feed(PointerAction::Down, kOverlap);
    frame();
    canvas.setEnabled(false);
    EXPECT_FALSE(canvas.ownsCurrentTouch());
    feed(PointerAction::Up, kOverlap);
    // Only the input advances here, so the release becomes current while the canvas is disabled.
    // Enabling it before update() shows that the earlier press was dropped and cannot be completed
    // by this release.
    input.beginFrame();
    canvas.setEnabled(true);
    canvas.update();
    EXPECT_EQ(topClicks, 0);
}

}  // namespace
}  // namespace rf
