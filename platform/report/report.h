#pragma once

#include "bandplacer.h"
#include "pagesource.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QIODevice>
#include <QLocale>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// A font as the report designer gives it: a family and a pixel height at 96 dpi, which is a
// height in layout units.
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    int pixelHeight = 13;
    bool bold = false;
    QColor color = Qt::black;
};

// One drawing operation of a stored page, in layout units.
struct DrawCommand
{
    enum class Kind { Fill, Text };
    Kind kind = Kind::Fill;
    QRectF rect;
    QColor color;
    // Text only: drawn in `rect` with `alignment`, clipped to it when `clip` is set.
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = false;
};

// A prepared page: what was drawn on it and where its bands went.
struct StoredPage
{
    std::vector<DrawCommand> commands;
    std::vector<BandPlacement> bands;
};

class PrinterAccess;

// The paper and its printable area, in layout units (1/96 inch).
struct PageGeometry
{
    QSizeF paper;
    QRectF printable;
    // The printer whose paper this is; empty when no printer was found and the locale's default
    // paper stands in.
    QString printerName;

    bool fromPrinter() const { return !printerName.isEmpty(); }
};

// The default printer's default paper and printable area, portrait; without a printer the
// locale's default paper (A4, or Letter where the locale measures in inches) with the margins Qt
// gives it. Throws PrintError when the printing system does not answer in time.
PageGeometry defaultPageGeometry();
PageGeometry defaultPageGeometry(PrinterAccess &printers);

// "Printed at" style text: the short date, a space and the long time (without a time-zone
// name); the time is left out when hours, minutes and seconds are all zero.
QString dateTimeText(const QDateTime &when, const QLocale &locale);

// What an element draws with: the band's top and the moment of printing.
struct RenderContext
{
    qreal bandTop = 0;
    QDateTime now;
};

class Element
{
public:
    virtual ~Element();
    virtual void render(const RenderContext &context, std::vector<DrawCommand> &out) const = 0;
    // Where the element ends on the right, in layout units from the band's left edge.
    virtual qreal right() const = 0;
};

// A text label, opaque on white. An auto-size label begins at its left, is as wide as its
// text and left-aligned; a fixed label keeps its box and clips its text to it, drawing a text
// too wide for the box in a smaller size of its font, so that no digit is cut off.
class Label : public Element
{
public:
    Label(const QRectF &geometry, const FontSpec &font, const QString &caption, bool autoSize,
          Qt::Alignment alignment = Qt::AlignLeft);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setLeft(qreal left) { m_geometry.moveLeft(left); }
    // The box the label takes with its current caption, relative to its band.
    QRectF box() const;

    void render(const RenderContext &context, std::vector<DrawCommand> &out) const override;
    qreal right() const override { return box().right(); }

private:
    QRectF m_geometry;
    QFont m_font;
    QColor m_color;
    QString m_caption;
    bool m_autoSize;
    Qt::Alignment m_alignment;
    // Measured when the box is first asked for, not when the caption is set: a report made at
    // start-up then loads no font until it is prepared.
    mutable std::optional<qreal> m_textWidth;
};

// A horizontal line one unit wide along the top edge of its box.
class HorizontalLine : public Element
{
public:
    HorizontalLine(qreal left, qreal top, qreal width) : m_left(left), m_top(top), m_width(width) {}
    void render(const RenderContext &context, std::vector<DrawCommand> &out) const override;
    qreal right() const override { return m_left + m_width; }

private:
    qreal m_left, m_top, m_width;
};

// The outline of a rectangle, one unit wide, inside Left, Top, Left + Width, Top + Height.
class OutlineBox : public Element
{
public:
    explicit OutlineBox(const QRectF &geometry) : m_geometry(geometry) {}
    void render(const RenderContext &context, std::vector<DrawCommand> &out) const override;
    qreal right() const override { return m_geometry.right(); }

private:
    QRectF m_geometry;
};

// The moment of printing after a prefix, as an auto-size label whose text begins at its left
// and whose box is one space wider than the text.
class DateTimeField : public Element
{
public:
    DateTimeField(qreal left, qreal top, qreal height, const FontSpec &font, const QString &prefix);
    QString text(const QDateTime &now) const;
    void render(const RenderContext &context, std::vector<DrawCommand> &out) const override;
    // Its text begins at its left; how far it reaches depends on the moment printed.
    qreal right() const override { return m_topLeft.x(); }

private:
    QPointF m_topLeft;
    qreal m_height;
    QFont m_font;
    QColor m_color;
    QString m_prefix;
};

class Band
{
public:
    Band(BandType type, qreal height);

    BandType type() const { return m_type; }
    qreal height() const { return m_height; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // Adds an element the band owns; elements draw in the order they were added.
    template <class T, class... Args> T *add(Args &&...args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = element.get();
        m_elements.push_back(std::move(element));
        return raw;
    }

    // Runs each time the band is about to be drawn; clearing PrintBand leaves it blank.
    std::function<void(bool &PrintBand)> BeforePrint;

    void render(const RenderContext &context, qreal pageWidth, std::vector<DrawCommand> &out) const;
    // Where its rightmost element ends.
    qreal contentRight() const;

private:
    BandType m_type;
    qreal m_height;
    QColor m_color = Qt::white;
    std::vector<std::unique_ptr<Element>> m_elements;
};

// How a report is laid out on a paper: the size of the page it is laid out on, in layout
// units, and the scale that brings that page onto the printable area. A report wider than the
// printable area, or a page too short for a header, one row and the footer, is scaled down as a
// whole; otherwise the scale is 1 and the page is the printable area.
struct PageFrame
{
    QSizeF size;
    qreal scale = 1;
};
PageFrame pageFrameFor(const QSizeF &printable, qreal contentWidth, qreal minimumHeight);

// The pages of one preparation, kept until released (destroyed).
class PreparedReport : public PageSource
{
public:
    PreparedReport(const PageGeometry &geometry, std::vector<StoredPage> pages,
                   QSizeF layoutSize = {});

    int pageCount() const override { return int(m_pages->size()); }
    QSizeF pageSize() const override { return m_layoutSize; }
    void drawPage(int index, QPainter &painter) const override;
    using PageSource::print;
    bool print(PrinterAccess &printers) const override;

    const PageGeometry &geometry() const { return m_geometry; }
    const StoredPage &page(int index) const { return m_pages->at(std::size_t(index)); }

    // Writes every page to a PDF file on the prepared paper, each page in its printable area.
    // The file is replaced whole or left as it was, and never when it is no regular file
    // (saveFile in safesave.h). Throws std::runtime_error when it cannot be written.
    void writePdf(const QString &fileName) const override;
    // The same PDF, written to `device`.
    void writePdf(QIODevice &device) const;

private:
    PageGeometry m_geometry;
    QSizeF m_layoutSize;
    // Shared with a print job that outlives its wait (printingcall.h).
    std::shared_ptr<const std::vector<StoredPage>> m_pages;
};

// A banded report: a title, a page header, one detail band per record and a page footer.
class Report
{
public:
    Report();
    ~Report();

    // Adds a band the report owns. One band of each type.
    Band *addBand(BandType type, qreal height);
    Band *band(BandType type) const;

    // Runs once at the start of every preparation; clearing PrintReport prepares no page.
    std::function<void(bool &PrintReport)> BeforePrint;
    // Runs before each detail band; the report prints one while MoreData comes back true.
    std::function<void(bool &MoreData)> OnNeedData;

    // The paper to prepare on; the default printer's (defaultPageGeometry) when not set.
    void setPageGeometry(std::optional<PageGeometry> geometry) { m_geometry = std::move(geometry); }
    // The moment printed by date-time fields; the current time when not set.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Captions of an engine's own preview and progress windows. This engine shows neither
    // window; the captions are kept for whoever asks.
    QString previewCaption() const { return m_previewCaption; }
    void setPreviewCaption(const QString &caption) { m_previewCaption = caption; }
    QString progressCaption() const { return m_progressCaption; }
    void setProgressCaption(const QString &caption) { m_progressCaption = caption; }

    // Renders the whole report into stored pages.
    std::unique_ptr<PreparedReport> Prepare();
    // Prepares, hands the pages to the preview hook (see previewhook.h) and releases them once it
    // returns, also when it throws.
    void Preview();
    // Prepares, prints every page as one job and releases them. Returns false when there is no
    // printer to print on (PageSource::print).
    bool Print();

private:
    std::vector<std::unique_ptr<Band>> m_bands;
    std::optional<PageGeometry> m_geometry;
    std::function<QDateTime()> m_clock;
    QString m_previewCaption;
    QString m_progressCaption;
};

} // namespace report
