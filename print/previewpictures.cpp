/*
 * Paints the preview toolbar's pictures with QPainter in design units. Each private draw function
 * sets the pen and brush before the shapes that use them, and its order of drawing decides which
 * shape covers which. Only drawClose saves and restores the painter's state; the others leave
 * their last pen and brush set. The PreviewPictures constants pair each function with its design
 * size.
 */
#include "previewpictures.h"

#include <QPainter>
#include <QPolygonF>

namespace {

const QColor kOutline(0x40, 0x40, 0x40);
const QColor kNavy(0x1a, 0x3f, 0x8f);

// The magnifying glass the zoom pictures share: handle, then lens, then the minus sign.
void drawMagnifier(QPainter &painter)
{
    // The handle is drawn first so that the filled lens covers its inner end: (10, 10) lies about
    // 4.95 from the lens centre, inside the radius of 5.
    painter.setPen(PicturePen(QColor(0x5a, 0x3a, 0x1a), 3, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));

    painter.setPen(PicturePen(kOutline, 1.2));
    painter.setBrush(QColor(0xdc, 0xec, 0xff));
    painter.drawEllipse(QPointF(6.5, 6.5), 5, 5);

    // The navy pen stays set on return, so drawZoomIn's extra bar is navy too and crosses the
    // minus at the lens centre (6.5, 6.5) to make a plus.
    painter.setPen(PicturePen(kNavy, 1.6));
    painter.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
}

void drawZoomOut(QPainter &painter)
{
    drawMagnifier(painter);
}

void drawZoomIn(QPainter &painter)
{
    drawMagnifier(painter);
    painter.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void drawPageWidth(QPainter &painter)
{
    painter.setPen(PicturePen(kOutline));
    painter.setBrush(Qt::white);
    // A page with its top-right corner cut from (10.5, 0.5) to (13.5, 3.5); the polyline then
    // draws the folded flap.
    painter.drawPolygon(
        QPolygonF({{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}}));
    const QPointF fold[] = {{10.5, 0.5}, {10.5, 3.5}, {13.5, 3.5}};
    painter.drawPolyline(fold, 3);

    // Two light text lines, one above and one below the arrow at y = 9.
    painter.setPen(PicturePen(QColor(0x70, 0x90, 0xc0)));
    painter.drawLine(QPointF(4.5, 5.5), QPointF(10.5, 5.5));
    painter.drawLine(QPointF(4.5, 12.5), QPointF(11.5, 12.5));

    painter.setPen(PicturePen(kNavy, 1.4));
    painter.drawLine(QPointF(3, 9), QPointF(13, 9));
    // The heads are filled with the pen off; their tips sit at the shaft's ends, x = 3 and x = 13.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    painter.drawPolygon(QPolygonF({{3, 9}, {5.5, 6.8}, {5.5, 11.2}}));
    painter.drawPolygon(QPolygonF({{13, 9}, {10.5, 6.8}, {10.5, 11.2}}));
}

void drawSavePdf(QPainter &painter)
{
    painter.setPen(PicturePen(kOutline));
    painter.setBrush(Qt::white);
    // The same folded page as in drawPageWidth.
    painter.drawPolygon(
        QPolygonF({{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}}));
    const QPointF fold[] = {{10.5, 0.5}, {10.5, 3.5}, {13.5, 3.5}};
    painter.drawPolyline(fold, 3);

    painter.setPen(PicturePen(QColor(0x70, 0x90, 0xc0)));
    painter.drawLine(QPointF(4.5, 13.5), QPointF(11.5, 13.5));

    const QColor green(0x1f, 0x8f, 0x1f);
    painter.setPen(PicturePen(green, 2));
    // The shaft ends at y = 8, inside the head that spans y = 7.5 to 12, so no gap shows; the tip
    // stops above the text line at y = 13.5.
    painter.drawLine(QPointF(8, 2.5), QPointF(8, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawPolygon(QPolygonF({{8, 12}, {4.5, 7.5}, {11.5, 7.5}}));
}

void drawPrint(QPainter &painter)
{
    painter.setPen(PicturePen(kOutline));
    painter.setBrush(Qt::white);
    // Paper behind the printer: its lower part, from y = 6.5, is covered by the body drawn next.
    painter.drawRect(QRectF(5.5, 1.5, 9, 6));

    painter.setBrush(QColor(0xb4, 0xb4, 0xb4));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 17, 8), 1.5, 1.5);

    painter.setPen(Qt::NoPen);
    // The paper slot and the green light are drawn without an outline.
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    painter.drawRect(QRectF(2.5, 7.5, 15, 1.5));
    painter.setBrush(QColor(0x20, 0xa0, 0x20));
    painter.drawEllipse(QPointF(15.5, 10.5), 1, 1);

    painter.setPen(PicturePen(kOutline));
    painter.setBrush(Qt::white);
    // The output sheet is drawn last so it lies in front of the body; it reaches y = 18.5, within
    // the 20 x 20 picture.
    painter.drawRect(QRectF(4.5, 12.5, 11, 6));

    painter.setPen(PicturePen(QColor(0x70, 0x90, 0xc0)));
    painter.drawLine(QPointF(6.5, 14.5), QPointF(13.5, 14.5));
    painter.drawLine(QPointF(6.5, 16.5), QPointF(11.5, 16.5));
}

void drawClose(QPainter &painter)
{
    painter.setPen(PicturePen(kOutline));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // The dark doorway; the door drawn next covers its left part.
    painter.drawRect(QRectF(2.5, 1.5, 9, 15));

    // The door's bottom corner reaches the picture's edge, so half its rim there is cut off.
    painter.save();
    // IntersectClip keeps any clip the caller already set; the 18 x 18 rectangle is the picture's
    // own size.
    painter.setClipRect(QRectF(0, 0, 18, 18), Qt::IntersectClip);
    painter.setPen(PicturePen(QColor(0x5a, 0x3a, 0x1a), 1, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xb5, 0x76, 0x3a));
    painter.drawPolygon(QPolygonF({{2.5, 1.5}, {8.5, 3.5}, {8.5, 18}, {2.5, 16.5}}));
    // restore() drops the clip and the door's pen and brush before the knob and the arrow are
    // drawn.
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xd0, 0x60));
    // The knob sits on the door, at x = 7, between its edges at 2.5 and 8.5.
    painter.drawEllipse(QPointF(7, 10), 0.8, 0.8);

    const QColor green(0x1f, 0x8f, 0x1f);
    painter.setPen(PicturePen(green, 2));
    // The shaft stops at x = 16, inside the head that runs from x = 14 to its tip at 17.5.
    painter.drawLine(QPointF(10, 9), QPointF(16, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawPolygon(QPolygonF({{17.5, 9}, {14, 5.8}, {14, 12.2}}));
}

} // namespace

namespace PreviewPictures {

// Each size matches the extent its function draws in: 16 x 16 for the zoom and page pictures, 20 x
// 20 for the printer and 18 x 18 for the door.
const PictureDrawing ZoomOut{{16, 16}, drawZoomOut};
const PictureDrawing PageWidth{{16, 16}, drawPageWidth};
const PictureDrawing ZoomIn{{16, 16}, drawZoomIn};
const PictureDrawing SavePdf{{16, 16}, drawSavePdf};
const PictureDrawing Print{{20, 20}, drawPrint};
const PictureDrawing Close{{18, 18}, drawClose};

} // namespace PreviewPictures
