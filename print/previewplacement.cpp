/*
 * Finds the task bar from the strips the work area leaves free, then places the preview window
 * beside it. taskBarRect turns the largest free strip into a bar rectangle; placeBesideTaskBar
 * moves the window only for a bar that starts above and left of the screen.
 */
#include "previewplacement.h"

#include <array>

std::optional<TRect> taskBarRect(QSize screen, const QRect &workArea)
{
    const int width = screen.width();
    const int height = screen.height();
    // Clipping to the screen stops a work area that runs off it from giving negative strips.
    const QRect work = workArea.intersected(QRect(QPoint(0, 0), screen));
    if (work.isEmpty())
        return std::nullopt;

    const int above = work.top();
    // bottom() is the last row inside the work area, hence the +1. Example: on a screen 1080 high
    // with a work bottom of 1039, below = 40.
    const int below = height - (work.bottom() + 1);
    const int left = work.left();
    const int right = width - (work.right() + 1);

    struct Strip
    {
        int thickness;
        int length;
        TRect bar;
    };
    const std::array<Strip, 4> strips{{
        {below, width, {-1, height - below, width + 1, height + 1}},
        {above, width, {-1, -1, width + 1, above}},
        {left, height, {-1, -1, left, height + 1}},
        {right, height, {width - right, -1, width + 1, height + 1}},
    }};
    const Strip *widest = nullptr;
    for (const Strip &strip : strips) {
        if (strip.thickness <= 0)
            continue;
        // Strips are compared by area, and a tie keeps the earlier one, so the order is bottom,
        // top, left, right. Example: a 40-pixel bottom strip on a screen 1920 wide (76800) beats a
        // 60-pixel left strip on a screen 1080 high (64800).
        if (!widest || strip.thickness * strip.length > widest->thickness * widest->length)
            widest = &strip;
    }
    if (!widest)
        return std::nullopt;
    return widest->bar;
}

WindowBounds placeBesideTaskBar(const TRect &bar, int fullScreenClientWidth,
                                int fullScreenClientHeight, int captionHeight)
{
    WindowBounds window{0, 0, fullScreenClientWidth, fullScreenClientHeight + captionHeight};
    if (bar.Top < 0 && bar.Left < 0) {
        // Top and left bars both start at (-1, -1). A top bar such as {-1, -1, 1921, 40} has
        // Bottom < Right, so the window moves down to y = 40.
        if (bar.Bottom < bar.Right)
            window.Top = bar.Bottom;
        else
            window.Left = bar.Right;
    }
    return window;
}
