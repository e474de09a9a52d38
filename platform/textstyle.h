#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// A font at a pixel height: the windows are laid out in pixels at 96 dots per inch.
QFont pixelFont(const QString &family, int pixelSize, bool bold = false);
inline QFont Arial(int pixelSize, bool bold = false)
{
    return pixelFont(QStringLiteral("Arial"), pixelSize, bold);
}

// Makes `font` the application's font for as long as it lives, then gives back the one before.
// A line edit lays out its empty text in the application's font while it is being made, before it
// can be given a font of its own: made inside this scope with the font it will take, it loads no
// other font file. Afterwards Qt counts the application font as set by the program, so a desktop
// font changed while the program runs reaches its menus and dialogs at the next start.
class ApplicationFontScope
{
public:
    explicit ApplicationFontScope(const QFont &font);
    ~ApplicationFontScope();
    ApplicationFontScope(const ApplicationFontScope &) = delete;
    ApplicationFontScope &operator=(const ApplicationFontScope &) = delete;

private:
    QFont m_before;
};

// The text colour of an enabled widget; disabled, it shows grey text, dark enough to read on the
// silver panels.
void setTextColor(QWidget *widget, const QColor &color);
