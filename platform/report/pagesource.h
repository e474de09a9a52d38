#pragma once

#include <QSizeF>

class QPainter;

namespace report {

// Prepared pages as the preview control and the printer see them. Coordinates are layout units
// of 1/96 inch from the top-left corner of the printable area.
class PageSource
{
public:
    virtual ~PageSource();

    virtual int pageCount() const = 0;
    // The printable area every page was prepared on, in layout units.
    virtual QSizeF pageSize() const = 0;
    // False when no printer was found and the pages were prepared on a default paper.
    virtual bool hasPrinterMetrics() const = 0;
    // Draws page `index` (0-based) with the painter's coordinate system in layout units; the
    // caller sets up any scale or offset beforehand.
    virtual void drawPage(int index, QPainter &painter) const = 0;
    // Sends every page, in order, to the default printer as one job. Prints nothing when no
    // printer is installed. Throws when the job fails.
    virtual void print() const = 0;
};

} // namespace report
