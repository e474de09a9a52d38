#include "shellpictures.h"

#include "textstyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace {

const QString kMakerName = QStringLiteral("Quindle Software");

// The maker's name in Arial, bold, laid out with unhinted glyph advances so that it spans the
// same width at every scale.
QFont nameFont(int pixelSize)
{
    QFont font = Arial(pixelSize, true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawBanner(QPainter &painter)
{
    const QColor outline(0x4a, 0x14, 0x08);
    const QColor navy(0x1a, 0x3f, 0x8f);

    painter.setPen(PicturePen(outline, 1.2));
    painter.setBrush(QColor(0xff, 0xf4, 0xd6));
    painter.drawRect(QRectF(8, 13, 22, 19));

    painter.setPen(PicturePen(outline, 1.2, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xb8, 0x3a, 0x1e));
    painter.drawPolygon(QPolygonF({{4, 14.5}, {19, 2.5}, {34, 14.5}}));

    painter.setPen(PicturePen(navy, 2.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(19, 22), 5.5, 5.5);
    painter.setPen(PicturePen(navy, 2.6, Qt::RoundCap));
    painter.drawLine(QPointF(21, 25), QPointF(25.5, 29.5));

    // The baseline starts at (44, 25).
    painter.setPen(navy);
    painter.setFont(nameFont(22));
    painter.drawText(QPointF(44, 25), kMakerName);

    // The rule fades from navy to nothing, left to right across its own width.
    const QRectF rule(44, 30, 352, 2);
    QLinearGradient fade(rule.topLeft(), rule.topRight());
    fade.setColorAt(0, navy);
    QColor clear = navy;
    clear.setAlpha(0);
    fade.setColorAt(1, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawRect(rule);
}

void drawNameStrip(QPainter &painter)
{
    painter.setPen(PicturePen(Qt::black));
    painter.setBrush(QColor(0x00, 0x00, 0x80));
    painter.drawRect(QRectF(0.5, 0.5, 22, 169));

    painter.setPen(PicturePen(QColor(0x00, 0x00, 0xff)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(2, 2, 19, 166));

    // Read bottom to top: the baseline starts at (16.5, 162) and runs up the strip.
    painter.translate(16.5, 162);
    painter.rotate(-90);
    painter.setPen(QColor(0xff, 0xff, 0x00));
    painter.setFont(nameFont(14));
    painter.drawText(QPointF(0, 0), kMakerName);
}

} // namespace

namespace ShellPictures {

const PictureDrawing Banner{{400, 35}, drawBanner};
const PictureDrawing NameStrip{{23, 170}, drawNameStrip};

} // namespace ShellPictures
