#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// A font at a pixel height: the windows are laid out in pixels at 96 dots per inch.
QFont PixelFont(const QString &family, int pixelSize, bool bold = false);
inline QFont Arial(int pixelSize, bool bold = false)
{
    return PixelFont(QStringLiteral("Arial"), pixelSize, bold);
}

// The text colour of an enabled widget; disabled, it shows grey text, dark enough to read on the
// silver panels.
void SetTextColor(QWidget *widget, const QColor &color);
