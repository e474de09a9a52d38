/*
 * Looks up the running Qt application's X11 connection, if it has one.
 */
#include "x11display.h"

#include <QGuiApplication>

Display *X11Display()
{
    if (!qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
