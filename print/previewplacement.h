#pragma once

#include <QRect>

#include <optional>

// A screen rectangle as the desktop's window functions give it: Right and Bottom lie just
// outside the rectangle.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const TRect &, const TRect &) = default;
};

// A window's outer rectangle: frame and caption included.
struct WindowBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    friend bool operator==(const WindowBounds &, const WindowBounds &) = default;
};

// The task bar's rectangle in the coordinates of a screen whose top-left corner is (0, 0), from
// the strip of the screen that the desktop's work area leaves free (the widest strip, if there
// are several). Like a docked task bar window, it reaches one pixel past every screen edge it
// lies along. None when the work area fills the screen.
std::optional<TRect> taskBarRect(QSize screen, const QRect &workArea);

// The preview window's outer rectangle beside the task bar `bar`: the full-screen client area
// and the caption from the top-left corner; moved below a bar docked at the top, or right of a
// bar docked at the left (a bar rectangle that starts above and left of the screen).
WindowBounds placeBesideTaskBar(const TRect &bar, int fullScreenClientWidth,
                                int fullScreenClientHeight, int captionHeight);

// Close and Print at the right end of the toolbar, 2 pixels apart, for a window of the given
// outer width.
inline int closeButtonLeft(int windowWidth)
{
    return windowWidth - 76;
}
inline int printButtonLeft(int windowWidth)
{
    return windowWidth - 144;
}
