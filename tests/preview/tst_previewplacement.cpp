// Where the preview window goes beside the desktop's task bar, on rectangles alone.

#include "previewplacement.h"

#include <gtest/gtest.h>

namespace {

// A 1024 x 768 screen with a bar 30 pixels thick; the caption is 19 pixels high. A bar window
// docked at an edge reaches 2 pixels past the screen edges it lies along.
constexpr int kCaption = 19;

struct Placement
{
    const char *name;
    TRect bar;
    int fullScreenWidth;
    int fullScreenHeight;
    WindowBounds expected;
};

class PlaceBesideTaskBarTest : public testing::TestWithParam<Placement>
{
};

TEST_P(PlaceBesideTaskBarTest, PlacesTheWindow)
{
    const Placement &p = GetParam();
    EXPECT_EQ(placeBesideTaskBar(p.bar, p.fullScreenWidth, p.fullScreenHeight, kCaption),
              p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, PlaceBesideTaskBarTest,
    testing::Values(
        // At the bottom: from (0, 0) down to the bar.
        Placement{"bottom", {-2, 738, 1026, 770}, 1024, 738 - kCaption, {0, 0, 1024, 738}},
        // Docked at the top (starting above and left of the screen): below the bar.
        Placement{"top", {-2, -2, 1026, 30}, 1024, 738 - kCaption, {0, 30, 1024, 738}},
        // Docked at the left: taller than wide, so right of the bar.
        Placement{"left", {-2, -2, 62, 770}, 960, 768 - kCaption, {62, 0, 960, 768}},
        // At the right: the bar does not start left of the screen, nothing more moves.
        Placement{"right", {962, -2, 1026, 770}, 960, 768 - kCaption, {0, 0, 960, 768}},
        // A bar lying inside the screen's top edge is not "docked at the top".
        Placement{"top, inside", {0, 0, 1024, 30}, 1024, 738 - kCaption, {0, 0, 1024, 738}}),
    [](const testing::TestParamInfo<Placement> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (c == ' ' || c == ',')
                c = '_';
        return name;
    });

TEST(PreviewButtons, StayAtTheRightEndTwoPixelsApart)
{
    EXPECT_EQ(closeButtonLeft(1024), 948);
    EXPECT_EQ(printButtonLeft(1024), 880);
    // Print is 66 wide: its right edge is 2 pixels left of Close.
    EXPECT_EQ(printButtonLeft(800) + 66 + 2, closeButtonLeft(800));
}

TEST(taskBarRect, NoneWhenTheWorkAreaFillsTheScreen)
{
    EXPECT_EQ(taskBarRect({1024, 768}, QRect(0, 0, 1024, 768)), std::nullopt);
    // A work area reaching past the screen leaves no strip either.
    EXPECT_EQ(taskBarRect({1024, 768}, QRect(-5, -5, 1100, 800)), std::nullopt);
}

TEST(taskBarRect, FromTheStripTheWorkAreaLeaves)
{
    const QSize screen(1024, 768);
    EXPECT_EQ(taskBarRect(screen, QRect(0, 0, 1024, 738)), (TRect{-1, 738, 1025, 769}));
    EXPECT_EQ(taskBarRect(screen, QRect(0, 30, 1024, 738)), (TRect{-1, -1, 1025, 30}));
    EXPECT_EQ(taskBarRect(screen, QRect(62, 0, 962, 768)), (TRect{-1, -1, 62, 769}));
    EXPECT_EQ(taskBarRect(screen, QRect(0, 0, 962, 768)), (TRect{962, -1, 1025, 769}));
    // Two strips: the larger one is the task bar.
    EXPECT_EQ(taskBarRect(screen, QRect(0, 24, 1000, 744)), (TRect{-1, -1, 1025, 24}));
}

// The bar found from the work area goes through the same rule as a task bar window's rectangle.
TEST(taskBarRect, PlacesTheWindowInTheWorkArea)
{
    const QSize screen(1024, 768);
    const struct
    {
        QRect workArea;
        WindowBounds expected;
    } cases[] = {
        {QRect(0, 0, 1024, 738), {0, 0, 1024, 738}},
        {QRect(0, 30, 1024, 738), {0, 30, 1024, 738}},
        {QRect(62, 0, 962, 768), {62, 0, 962, 768}},
        {QRect(0, 0, 962, 768), {0, 0, 962, 768}},
    };
    for (const auto &c : cases) {
        const std::optional<TRect> bar = taskBarRect(screen, c.workArea);
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(
            placeBesideTaskBar(*bar, c.workArea.width(), c.workArea.height() - kCaption, kCaption),
            c.expected);
    }
}

} // namespace
