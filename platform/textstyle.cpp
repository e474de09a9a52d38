#include "textstyle.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The windows' texts are Latin letters, digits and signs, which need no OpenType shaping:
    // their glyphs are placed from the font's advances and kerning pairs. Shaping would copy each
    // font's positioning tables into memory and load the shaping engine's code. Scripts that need
    // shaping, such as a locale's currency sign in Arabic, are still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// QGuiApplication's, not QApplication's: the widgets' own font rules (per widget class, from the
// desktop's theme) stay as they are, and no widget is told of the short change.
ApplicationFontScope::ApplicationFontScope(const QFont &font) : m_before(QGuiApplication::font())
{
    QGuiApplication::setFont(font);
}

ApplicationFontScope::~ApplicationFontScope()
{
    QGuiApplication::setFont(m_before);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    widget->setPalette(palette);
}
