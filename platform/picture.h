#pragma once

#include <QColor>
#include <QIcon>
#include <QPen>
#include <QSize>

class QPainter;

// A picture drawn by code in its own design coordinates: (0, 0) to designSize, the way an SVG
// view box is laid out. The drawing function paints one copy and knows nothing of the size the
// picture is shown at.
struct PictureDrawing
{
    QSize designSize;
    void (*draw)(QPainter &painter);
};

// The drawing as an icon that paints at whatever size and device pixel ratio it is shown at, so
// it stays sharp at any screen scale: the design coordinates are scaled to the target and drawn
// antialiased, straight onto the target when painted. The disabled form is the same drawing in
// grey, made as a pixmap once for each size and kept, as are the pixmaps asked for by size. Its
// one available size is the design size.
QIcon DrawnPicture(const PictureDrawing &drawing);

// A pen with SVG's stroke defaults, which the drawings are written in: a butt cap and a miter
// join unless given, and a width in design units.
QPen PicturePen(const QColor &color, qreal width = 1.0, Qt::PenCapStyle cap = Qt::FlatCap,
                Qt::PenJoinStyle join = Qt::MiterJoin);
