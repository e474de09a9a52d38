/*
 * Reads and sets Num Lock through the X11 display from X11Display: XKB for the locked modifier,
 * the core keymap for whether the key is down.
 */
#include "numlock.h"

#include "x11display.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

short numLockKeyState()
{
    Display *display = X11Display();
    if (!display)
        return 0;
    unsigned state = 0;
    // Zero when no modifier is bound to Num Lock.
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    XkbStateRec xkb{};
    if (mask != 0 && XkbGetState(display, XkbUseCoreKbd, &xkb) == Success &&
        (xkb.locked_mods & mask) != 0)
        state |= 0x0001;
    const KeyCode key = XKeysymToKeycode(display, XK_Num_Lock);
    char keys[32] = {};
    // XQueryKeymap gives one bit per keycode in 32 bytes: keycode 77 is bit 5 of byte 9.
    if (key != 0 && XQueryKeymap(display, keys) && (keys[key / 8] & (1 << (key % 8))) != 0)
        state |= 0x8000;
    return static_cast<short>(state);
}

void setNumLockToggle(bool on)
{
    Display *display = X11Display();
    if (!display)
        return;
    const unsigned mask = XkbKeysymToModifiers(display, XK_Num_Lock);
    if (mask == 0)
        return;
    XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
    // The request must reach the server now: the caller may read the state back at once, or exit.
    XSync(display, False);
}
