#pragma once

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// What the window manager may put on a window's title bar, and what it may do with the window.
enum class FrameButton {
    SystemMenu = 0x1,
    Minimize = 0x2,
    Maximize = 0x4,
    Close = 0x8,
    Resize = 0x10, // a sizeable border
};
Q_DECLARE_FLAGS(FrameButtons, FrameButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(FrameButtons)

// The window's frame hints as the window manager reads them (X11 _MOTIF_WM_HINTS): a title bar
// and a border, the given buttons, and only the functions those buttons stand for (the window
// can always be moved). Qt leaves the functions open whenever a window has no button, so these
// are written here, again each time the window is shown. Does nothing where there is no X11.
void setFrameButtons(QWidget *window, FrameButtons buttons);

// The _MOTIF_WM_HINTS words (flags, functions, decorations) that setFrameButtons writes.
struct MotifHints
{
    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
};
MotifHints motifHintsFor(FrameButtons buttons);

// Where a frame of `size` goes to stand centred on `area`: the halves are rounded toward zero
// and the result is not kept on the screen.
QPoint centredOver(const QRect &area, const QSize &size);

// Whether the windows are on a Wayland compositor, which places and frames them itself: a
// program can neither set a window's position there nor learn it.
bool compositorPlacesWindows();

// Centres the window's frame, title bar and border included, on `area`, or on its screen's
// available area when `area` is empty. Until the window manager has said how large the window's
// frame is, it is taken to be like the active window's. Does nothing on Wayland.
void centreFrame(QWidget *window, const QRect &area = {});

// Centres the window's frame as centreFrame does when it is first shown. The frame's size is
// known only once the window manager has framed the window, so the window is placed again then
// (within five seconds of showing), if it is off centre. Does nothing on Wayland.
void centreFrameWhenShown(QWidget *window, const QRect &area = {});

// Whether a window centred that way still waits for its frame to be known.
bool frameCentringPending(const QWidget *window);
