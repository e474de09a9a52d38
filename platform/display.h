#pragma once

#include <string>

struct _XDisplay;

// Whether the program's windows can go where they would go on X11 (QT_QPA_PLATFORM unset or
// "xcb", and no Wayland session), found by opening that display. The connection stays open until
// release() or the end of the check: when it is the X server's only client, closing it would make
// the server reset itself, and the connection Qt opens next would wait for that. Release it once
// the application object has its own connection.
class DisplayCheck
{
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // A line that names the display that cannot be opened, for the user. Empty when the display
    // opens, or when another platform is chosen and Qt is left to judge it.
    const std::string &problem() const { return m_problem; }
    void release();

private:
    std::string m_problem;
    _XDisplay *m_connection = nullptr;
};
