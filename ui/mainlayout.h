#pragma once

// The colours and sizes the main window's layout (mainlayout.cpp) and its handlers (Main.cpp)
// share.

#include <QColor>

namespace mainlayout {

inline const QColor clSilver(192, 192, 192);
inline const QColor clYellow(255, 255, 0);
inline const QColor clBlue(0, 0, 255);
inline const QColor clRed(255, 0, 0);

inline constexpr int kClientWidth = 564; // an outer size of 572 x 412 with the classic frame
inline constexpr int kClientHeight = 386;
inline constexpr int kToolbarHeight = 32;
inline constexpr int kInputsHeight = 97;
inline constexpr int kGridHeight = 257;

} // namespace mainlayout
