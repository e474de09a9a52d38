#pragma once

// Xlib's own declaration, so that this header does not bring in Xlib's macros.
typedef struct _XDisplay Display;

// The application's own X11 connection; null without an application or on another platform
// (offscreen, Wayland).
Display *X11Display();
