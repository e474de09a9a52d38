#pragma once

#include <string>

// Where the program's windows would go on X11 (QT_QPA_PLATFORM unset or "xcb", and no Wayland
// session) and that display cannot be opened: a line that names it, for the user. Empty when
// the display opens, or when another platform is chosen and Qt is left to judge it.
std::string DisplayProblem();
