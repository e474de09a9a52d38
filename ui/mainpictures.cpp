/*
 * Draws the main window's pictures with QPainter in their design coordinates and publishes each
 * one as a PictureDrawing that pairs its design size with its draw function. Each draw function
 * sets the pen and brush before each group of shapes, because the painter keeps that state from
 * one shape to the next. Shapes are drawn back to front, so later ones cover earlier ones. The
 * arcTo helper turns an SVG-style endpoint arc into QPainterPath's centre-and-angle form; only the
 * question mark uses it.
 */
#include "mainpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Appends a circular arc of radius r from the path's current point to end, chosen as SVG's arc
// command chooses it: the larger or the smaller of the two arcs, turning clockwise on screen
// (sweep) or anticlockwise.
void arcTo(QPainterPath &path, qreal r, bool largeArc, bool sweep, const QPointF &end)
{
    const QPointF start = path.currentPosition();
    // half runs from the chord's midpoint to start, and halfSquared is the squared half-chord.
    const QPointF half = (start - end) / 2;
    const qreal halfSquared = QPointF::dotProduct(half, half);
    // A radius too short to span the chord grows to half the chord, as SVG does, so offset becomes
    // 0 and the centre is the midpoint.
    const qreal radius = std::max(r, std::sqrt(halfSquared));
    // This is the centre's distance from the midpoint divided by the half-chord. The perpendicular
    // (half.y, -half.x) has the half-chord's length, so multiplying by it gives the true distance.
    // For example, start (0,0), end (2,0) and r √2 give halfSquared 1 and offset 1.
    const qreal offset = std::sqrt((radius * radius - halfSquared) / halfSquared);
    // The sign picks which of the two circles holds the wanted arc. In the example, largeArc equal
    // to sweep gives the centre (1,0)+(0,-1) = (1,-1).
    const QPointF centre =
        (start + end) / 2 + (largeArc == sweep ? -offset : offset) * QPointF(half.y(), -half.x());
    // QPainterPath counts angles anticlockwise on screen, from the positive x axis.
    const auto angle = [&centre](const QPointF &point) {
        // The y difference is flipped because screen y grows downward.
        return qRadiansToDegrees(std::atan2(centre.y() - point.y(), point.x() - centre.x()));
    };
    const qreal from = angle(start);
    qreal span = angle(end) - from;
    // Clockwise means a negative span in QPainterPath's angles, so a span of -90 stays negative
    // when sweep is set and becomes 270 when it is not.
    if (sweep && span > 0)
        span -= 360;
    else if (!sweep && span < 0)
        span += 360;
    // The arc starts at the current point, so QPainterPath adds no joining line.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), from,
               span);
}

void drawLogo(QPainter &painter)
{
    const QColor outline(0x4a, 0x14, 0x08);
    const QColor wall(0xff, 0xf4, 0xd6);
    const QColor letter(0x1a, 0x3f, 0x8f);

    painter.setPen(PicturePen(outline, 1.5));
    painter.setBrush(QColor(0x8c, 0x2d, 0x19));
    painter.drawRect(QRectF(46, 12, 8, 20));

    painter.setPen(PicturePen(outline, 2));
    painter.setBrush(wall);
    painter.drawRect(QRectF(11, 38, 46, 46));

    painter.setPen(PicturePen(outline, 2, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xb8, 0x3a, 0x1e));
    // The roof is drawn after the chimney and the wall, so it covers the chimney's foot and the
    // wall's top edge.
    painter.drawPolygon(QPolygonF({{3, 41}, {34, 9}, {65, 41}}));

    painter.setPen(PicturePen(outline, 1.5));
    painter.setBrush(wall);
    painter.drawEllipse(QPointF(34, 26), 4.5, 4.5);

    painter.setPen(PicturePen(letter, 6));
    painter.setBrush(Qt::NoBrush);
    // With no brush the ring stays open and the wall shows through the Q.
    painter.drawEllipse(QPointF(34, 60), 13, 13);
    painter.setPen(PicturePen(letter, 6, Qt::RoundCap));
    painter.drawLine(QPointF(38, 66), QPointF(49, 78));

    painter.setPen(PicturePen(QColor(0x1f, 0x5c, 0x1f), 1.5));
    painter.setBrush(QColor(0x3c, 0x9a, 0x3c));
    painter.drawRoundedRect(QRectF(1, 84, 66, 8), 2, 2);
}

void drawPrint(QPainter &painter)
{
    const QPen outline = PicturePen(QColor(0x40, 0x40, 0x40));

    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 1.5, 9, 7));

    painter.setBrush(QColor(0xb4, 0xb4, 0xb4));
    painter.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);

    // The highlight and the lamp have no outline. The pen is restored before the front sheet,
    // which covers the body's lower edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    painter.drawRect(QRectF(2.5, 8.5, 15, 1.5));
    painter.setBrush(QColor(0x20, 0xa0, 0x20));
    painter.drawEllipse(QPointF(15.5, 11), 1, 1);

    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 12.5, 11, 6));

    painter.setPen(PicturePen(QColor(0x70, 0x90, 0xc0)));
    painter.drawLine(QPointF(6.5, 14.5), QPointF(13.5, 14.5));
    painter.drawLine(QPointF(6.5, 16.5), QPointF(11.5, 16.5));
}

void drawInfo(QPainter &painter)
{
    painter.setPen(PicturePen(QColor(0x15, 0x40, 0x8a)));
    painter.setBrush(QColor(0x2a, 0x6f, 0xd6));
    painter.drawEllipse(QPointF(10, 10), 9, 9);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(10, 5.6), 1.6, 1.6);
    painter.drawPolygon(QPolygonF({{8, 8.5},
                                   {11, 8.5},
                                   {11, 15},
                                   {12.2, 15},
                                   {12.2, 16.5},
                                   {7.6, 16.5},
                                   {7.6, 15},
                                   {8.8, 15},
                                   {8.8, 10},
                                   {8, 10}}));
}

void drawHelp(QPainter &painter)
{
    const QColor ink(0x1a, 0x3f, 0x8f);

    QPainterPath hook(QPointF(6.2, 7.2));
    // The chord, about 6.66 long, is less than 2 × 3.8, so the radius stays 3.8.
    arcTo(hook, 3.8, true, true, QPointF(12.1, 10.3));
    hook.cubicTo(QPointF(10.8, 11.2), QPointF(10, 11.8), QPointF(10, 13.4));
    hook.lineTo(10, 14);
    painter.setPen(PicturePen(ink, 2.6, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(10, 17.3), 1.6, 1.6);
}

void drawExit(QPainter &painter)
{
    const QLineF cross[] = {{4.5, 4.5, 15.5, 15.5}, {15.5, 4.5, 4.5, 15.5}};
    painter.setPen(PicturePen(QColor(0x7a, 0x00, 0x00), 5, Qt::RoundCap));
    // A wide dark pass is followed by a narrow bright one on the same lines, which leaves a
    // one-unit rim on each side. Agree does the same.
    painter.drawLines(cross, 2);
    painter.setPen(PicturePen(QColor(0xe3, 0x22, 0x22), 3, Qt::RoundCap));
    painter.drawLines(cross, 2);
}

void drawAgree(QPainter &painter)
{
    const QPointF tick[] = {{3.5, 10.5}, {8, 15}, {16.5, 5}};
    painter.setPen(PicturePen(QColor(0x0b, 0x5a, 0x0b), 5, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(tick, 3);
    painter.setPen(PicturePen(QColor(0x2f, 0xbf, 0x2f), 3, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(tick, 3);
}

} // namespace

namespace MainPictures {

// The sizes cover the design extents; for example, the logo's lawn reaches x 67 and y 92.
const PictureDrawing Logo{{68, 93}, drawLogo};
const PictureDrawing Print{{20, 20}, drawPrint};
const PictureDrawing Info{{20, 20}, drawInfo};
const PictureDrawing Help{{20, 20}, drawHelp};
const PictureDrawing Exit{{20, 20}, drawExit};
const PictureDrawing Agree{{20, 20}, drawAgree};

} // namespace MainPictures
