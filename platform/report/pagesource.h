#pragma once

#include <QSizeF>

class QPainter;
class QString;

namespace report {

class PrinterAccess;

// Prepared pages as the preview control and the printer see them. Coordinates are layout units
// of 1/96 inch from the top-left corner of the printable area.
class PageSource
{
public:
    virtual ~PageSource();

    virtual int pageCount() const = 0;
    // The area every page was laid out on, in layout units: the printable area of the paper,
    // or more where the report had to be scaled down to fit it.
    virtual QSizeF pageSize() const = 0;
    // Draws page `index` (0-based) with the painter's coordinate system in layout units; the
    // caller sets up any scale or offset beforehand.
    virtual void drawPage(int index, QPainter &painter) const = 0;
    // Sends every page, in order, to the default printer of `printers` as one job. Returns
    // false, having printed nothing, when there is no printer and the pages were prepared without
    // one. Throws PrintError, naming the reason, when the job fails or the printer they were
    // prepared for has gone.
    virtual bool print(PrinterAccess &printers) const = 0;
    // The same on the printers of the printing module.
    bool print() const;
    // Writes the pages that print() would send, on the same paper, to the PDF file `fileName`:
    // whole or not at all, and never over anything but a regular file. Throws
    // std::runtime_error, whose message names the file and the reason, when it cannot be written.
    virtual void writePdf(const QString &fileName) const = 0;
};

} // namespace report
