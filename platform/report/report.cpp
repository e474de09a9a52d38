#include "report.h"

#include "previewhook.h"
#include "printeraccess.h"
#include "printingcall.h"
#include "safesave.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace report {

namespace {

constexpr qreal kUnitsPerPoint = 96.0 / 72.0;
// Rounding noise of the conversion from points, kept out of the whole units.
constexpr qreal kSlack = 1e-6;

QFont makeFont(const FontSpec &wanted)
{
    QFont font(wanted.family);
    font.setPixelSize(wanted.pixelHeight);
    font.setBold(wanted.bold);
    // Unhinted outlines scale linearly, so a page looks the same on screen, PDF and paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF toUnits(const QRectF &points)
{
    return {points.x() * kUnitsPerPoint, points.y() * kUnitsPerPoint,
            points.width() * kUnitsPerPoint, points.height() * kUnitsPerPoint};
}

PageGeometry geometryOf(const QPageLayout &layout, const QString &printerName)
{
    PageGeometry geometry;
    geometry.paper = toUnits(layout.fullRect(QPageLayout::Point)).size();
    // Whole layout units inside the printable area, so that the bands' one-unit lines fall on
    // whole units of the page.
    const QRectF printable = toUnits(layout.paintRect(QPageLayout::Point));
    const QPointF topLeft(std::ceil(printable.left() - kSlack),
                          std::ceil(printable.top() - kSlack));
    geometry.printable = QRectF(topLeft, QPointF(std::floor(printable.right() + kSlack),
                                                 std::floor(printable.bottom() + kSlack)));
    geometry.printerName = printerName;
    return geometry;
}

// The long time format without its time-zone name, which a printed time does not carry.
QString longTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

// Cuts the commands from `first` on at `bottom`: what lies below it is dropped, texts that
// reach past it are clipped there.
void clipAbove(std::vector<DrawCommand> &commands, std::size_t first, qreal bottom)
{
    auto kept = commands.begin() + std::ptrdiff_t(first);
    for (auto it = kept; it != commands.end(); ++it) {
        if (it->rect.top() >= bottom)
            continue;
        if (it->rect.bottom() > bottom) {
            it->rect.setBottom(bottom);
            it->clip = true;
        }
        if (kept != it)
            *kept = std::move(*it);
        ++kept;
    }
    commands.erase(kept, commands.end());
}

// Where the printing module is: in the library folder beside the program's own folder, where it
// is installed. A program of the build tree, which sits inside the build folder, also finds it
// where the build made it; an installed program never looks there, so that a module missing
// from its installation is not taken from whatever lies at that path on this machine.
std::vector<std::string> printingModulePaths()
{
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return paths;
    paths.push_back((program.parent_path() / RATEWRIGHT_PRINTING_INSTALLED).string());
    const std::filesystem::path buildTree =
        std::filesystem::weakly_canonical(RATEWRIGHT_BUILD_TREE, error);
    if (error)
        return paths;
    const auto [treeEnd, programEnd] =
        std::mismatch(buildTree.begin(), buildTree.end(), program.begin(), program.end());
    if (treeEnd == buildTree.end() && programEnd != program.end())
        paths.emplace_back(RATEWRIGHT_PRINTING_BUILT);
    return paths;
}

PrinterAccess *loadPrinterAccess()
{
    std::string failures;
    for (const std::string &path : printingModulePaths()) {
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            failures += std::string(failures.empty() ? " " : "; ") + dlerror();
            continue;
        }
        const auto entry = reinterpret_cast<PrinterAccessEntry>(dlsym(module, kPrinterAccessEntry));
        if (PrinterAccess *access = entry ? entry() : nullptr)
            return access;
        failures += (failures.empty() ? " " : "; ") + path + " has no printer access";
        dlclose(module);
    }
    throw PrintError("The printing module could not be loaded:" +
                     (failures.empty() ? std::string(" no path to look in") : failures));
}

} // namespace

PrinterAccess &printerAccess()
{
    // A failed load is not kept: the next call tries again.
    static PrinterAccess *const access = loadPrinterAccess();
    return *access;
}

PageGeometry defaultPageGeometry()
{
    return defaultPageGeometry(printerAccess());
}

PageGeometry defaultPageGeometry(PrinterAccess &printers)
{
    // Shared with the call, which may outlive its wait.
    struct Answer
    {
        std::optional<PrinterPage> printer;
        QPageLayout layout;
    };
    const auto answer = std::make_shared<Answer>();
    const QPageSize localePaper(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                    ? QPageSize::Letter
                                    : QPageSize::A4);
    // Even the layout without a printer asks the printing system which printer is the default.
    callPrintingSystem(
        [answer, &printers, localePaper](const std::atomic_bool &) {
            answer->printer = printers.defaultPrinter();
            if (!answer->printer)
                answer->layout = printers.layoutWithoutPrinter(localePaper);
        },
        kPrinterQueryLimit, "asked for the default printer and its paper");
    if (answer->printer)
        return geometryOf(answer->printer->layout, answer->printer->printerName);
    return geometryOf(answer->layout, QString());
}

QString dateTimeText(const QDateTime &when, const QLocale &locale)
{
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += u' ' + locale.toString(time, longTimeFormat(locale));
    return text;
}

Element::~Element() = default;

Label::Label(const QRectF &geometry, const FontSpec &font, const QString &caption, bool autoSize,
             Qt::Alignment alignment)
    : m_geometry(geometry), m_font(makeFont(font)), m_color(font.color), m_autoSize(autoSize),
      m_alignment(alignment)
{
    setCaption(caption);
}

void Label::setCaption(const QString &caption)
{
    m_caption = caption;
    m_textWidth.reset();
}

QRectF Label::box() const
{
    if (!m_autoSize)
        return m_geometry;
    if (!m_textWidth)
        m_textWidth = QFontMetricsF(m_font).horizontalAdvance(m_caption);
    return {m_geometry.left(), m_geometry.top(), *m_textWidth, m_geometry.height()};
}

namespace {

// `font`, or the largest smaller pixel size of it in which `text` fits `width`.
QFont fittingFont(const QFont &font, const QString &text, qreal width)
{
    QFont fitted = font;
    while (fitted.pixelSize() > 1 && QFontMetricsF(fitted).horizontalAdvance(text) > width)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    return fitted;
}

} // namespace

void Label::render(const RenderContext &context, std::vector<DrawCommand> &out) const
{
    const QRectF rect = box().translated(0, context.bandTop);
    out.push_back({DrawCommand::Kind::Fill, rect, Qt::white, {}, {}, {}, false});
    const QFont font = m_autoSize ? m_font : fittingFont(m_font, m_caption, rect.width());
    // A smaller size stands on the same baseline as the label's own size would.
    const qreal drop =
        font == m_font ? 0 : QFontMetricsF(m_font).ascent() - QFontMetricsF(font).ascent();
    out.push_back(
        {DrawCommand::Kind::Text, rect.adjusted(0, drop, 0, 0), m_color, m_caption, font,
         (m_autoSize ? Qt::AlignLeft : (m_alignment & Qt::AlignHorizontal_Mask)) | Qt::AlignTop,
         !m_autoSize});
}

void HorizontalLine::render(const RenderContext &context, std::vector<DrawCommand> &out) const
{
    out.push_back({DrawCommand::Kind::Fill,
                   QRectF(m_left, context.bandTop + m_top, m_width, 1),
                   Qt::black,
                   {},
                   {},
                   {},
                   false});
}

void OutlineBox::render(const RenderContext &context, std::vector<DrawCommand> &out) const
{
    const QRectF r = m_geometry.translated(0, context.bandTop);
    // Four one-unit strips: exact at every scale, unlike a stroked pen centred on the edge.
    const QRectF edges[] = {
        {r.left(), r.top(), r.width(), 1},
        {r.left(), r.bottom() - 1, r.width(), 1},
        {r.left(), r.top(), 1, r.height()},
        {r.right() - 1, r.top(), 1, r.height()},
    };
    for (const QRectF &edge : edges)
        out.push_back({DrawCommand::Kind::Fill, edge, Qt::black, {}, {}, {}, false});
}

DateTimeField::DateTimeField(qreal left, qreal top, qreal height, const FontSpec &font,
                             const QString &prefix)
    : m_topLeft(left, top), m_height(height), m_font(makeFont(font)), m_color(font.color),
      m_prefix(prefix)
{
}

QString DateTimeField::text(const QDateTime &now) const
{
    return m_prefix + dateTimeText(now, QLocale());
}

void DateTimeField::render(const RenderContext &context, std::vector<DrawCommand> &out) const
{
    const QString shown = text(context.now);
    const QFontMetricsF metrics(m_font);
    const QRectF rect(m_topLeft.x(), context.bandTop + m_topLeft.y(),
                      metrics.horizontalAdvance(shown + u' '), m_height);
    out.push_back({DrawCommand::Kind::Fill, rect, Qt::white, {}, {}, {}, false});
    out.push_back({DrawCommand::Kind::Text, rect, m_color, shown, m_font,
                   Qt::AlignLeft | Qt::AlignTop, false});
}

Band::Band(BandType type, qreal height) : m_type(type), m_height(height) {}

void Band::render(const RenderContext &context, qreal pageWidth,
                  std::vector<DrawCommand> &out) const
{
    out.push_back({DrawCommand::Kind::Fill,
                   QRectF(0, context.bandTop, pageWidth, m_height),
                   m_color,
                   {},
                   {},
                   {},
                   false});
    for (const auto &element : m_elements)
        element->render(context, out);
}

qreal Band::contentRight() const
{
    qreal right = 0;
    for (const auto &element : m_elements)
        right = std::max(right, element->right());
    return right;
}

PageFrame pageFrameFor(const QSizeF &printable, qreal contentWidth, qreal minimumHeight)
{
    qreal scale = 1;
    if (contentWidth > printable.width())
        scale = printable.width() / contentWidth;
    if (minimumHeight * scale > printable.height())
        scale = printable.height() / minimumHeight;
    if (!(scale > 0))
        return {printable, 1};
    return {printable / scale, scale};
}

PreparedReport::PreparedReport(const PageGeometry &geometry, std::vector<StoredPage> pages,
                               QSizeF layoutSize)
    : m_geometry(geometry),
      m_layoutSize(layoutSize.isEmpty() ? geometry.printable.size() : layoutSize),
      m_pages(std::make_shared<const std::vector<StoredPage>>(std::move(pages)))
{
}

namespace {

void drawStoredPage(const StoredPage &page, QPainter &painter)
{
    for (const DrawCommand &command : page.commands) {
        if (command.kind == DrawCommand::Kind::Fill) {
            painter.fillRect(command.rect, command.color);
            continue;
        }
        painter.setFont(command.font);
        painter.setPen(command.color);
        int flags = int(command.alignment) | Qt::TextSingleLine;
        if (!command.clip)
            flags |= Qt::TextDontClip;
        painter.drawText(command.rect, flags, command.text);
    }
}

// Draws `page` of `pageSize` layout units into a paint area of `area` device pixels at `dpi`,
// whose top-left corner is the painter's origin: at its true size, or smaller where it would
// not fit. `offset` (layout units) moves it to where its printable area lies inside the
// device's.
void paintScaled(const StoredPage &page, const QSizeF &pageSize, QPainter &painter,
                 const QSizeF &area, qreal dpi, const QPointF &offset = {})
{
    const qreal scale = std::min({dpi / 96, area.width() / (pageSize.width() + offset.x()),
                                  area.height() / (pageSize.height() + offset.y())});
    painter.save();
    painter.resetTransform();
    painter.scale(scale, scale);
    painter.translate(offset);
    drawStoredPage(page, painter);
    painter.restore();
}

// One print job of `pages` on the default printer of `printers`. Runs on a thread of its own
// (printingcall.h), with its own copies of all it reads. Returns false when there is no printer.
bool printPages(PrinterAccess &printers, const std::vector<StoredPage> &pages,
                const PageGeometry &geometry, const QSizeF &layoutSize,
                const std::atomic_bool &givenUp)
{
    const std::unique_ptr<PrinterJob> job = printers.openDefaultPrinter();
    // The user was told the job failed: it must not come out of the printer later.
    if (givenUp)
        return false;
    if (!job) {
        if (!geometry.fromPrinter())
            return false;
        throw PrintError("The printer " + geometry.printerName.toStdString() +
                         " is no longer the default printer, and there is no other.");
    }
    const std::string name = job->printerName().toStdString();
    const auto refused = [&job](const std::string &what) {
        const QString reason = job->error();
        return PrintError(reason.isEmpty() ? what + "." : what + ": " + reason.toStdString());
    };
    QPagedPaintDevice &printer = job->device();

    QPainter painter;
    if (!painter.begin(&printer))
        throw refused("The printer " + name + " did not accept the print job");
    const QSizeF area = job->paintArea();
    // The pages were laid out on whole units inside this printer's printable area, whose own
    // edge may lie a fraction of a unit further out.
    const QRectF printerArea = toUnits(printer.pageLayout().paintRect(QPageLayout::Point));
    QPointF offset = geometry.printable.topLeft() - printerArea.topLeft();
    if (offset.x() < 0 || offset.y() < 0 || offset.x() >= 1 || offset.y() >= 1)
        offset = {};
    // At the layout's own scale the offset shrinks with the page.
    offset /= geometry.printable.width() > 0 ? layoutSize.width() / geometry.printable.width() : 1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            job->abort();
            painter.end();
            throw refused("The print job failed at page " + std::to_string(i + 1));
        }
        paintScaled(pages[i], layoutSize, painter, area, job->resolution(), offset);
    }
    if (givenUp) {
        job->abort();
        painter.end();
        return false;
    }
    if (!painter.end() || job->failed())
        throw refused("The print job on " + name + " failed");
    if (const QString error = job->error(); !error.isEmpty())
        throw PrintError("The printer " + name + " refused the print job: " + error.toStdString());
    return true;
}

} // namespace

void PreparedReport::drawPage(int index, QPainter &painter) const
{
    drawStoredPage(page(index), painter);
}

bool PreparedReport::print(PrinterAccess &printers) const
{
    if (m_pages->empty())
        return false;
    const auto printed = std::make_shared<bool>(false);
    callPrintingSystem(
        [printed, &printers, pages = m_pages, geometry = m_geometry,
         size = m_layoutSize](const std::atomic_bool &givenUp) {
            *printed = printPages(printers, *pages, geometry, size, givenUp);
        },
        kPrintJobLimit, "sent the print job");
    return *printed;
}

void PreparedReport::writePdf(const QString &fileName) const
{
    saveFile(QFile::encodeName(fileName).toStdString(),
             [this](QIODevice &device) { writePdf(device); });
}

void PreparedReport::writePdf(QIODevice &device) const
{
    {
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("Ratewright Calculator"));
        constexpr qreal pt = 1 / kUnitsPerPoint;
        const QRectF &printable = m_geometry.printable;
        const QMarginsF margins(printable.left() * pt, printable.top() * pt,
                                (m_geometry.paper.width() - printable.right()) * pt,
                                (m_geometry.paper.height() - printable.bottom()) * pt);
        writer.setPageLayout(QPageLayout(QPageSize(m_geometry.paper * pt, QPageSize::Point),
                                         QPageLayout::Portrait, margins, QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF could not be started");
        const QSizeF area = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        for (int i = 0; i < pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            paintScaled(page(i), m_layoutSize, painter, area, writer.resolution());
        }
        painter.end();
    }
}

Report::Report() = default;
Report::~Report() = default;

Band *Report::addBand(BandType type, qreal height)
{
    m_bands.push_back(std::make_unique<Band>(type, height));
    return m_bands.back().get();
}

Band *Report::band(BandType type) const
{
    for (const auto &band : m_bands) {
        if (band->type() == type)
            return band.get();
    }
    return nullptr;
}

std::unique_ptr<PreparedReport> Report::Prepare()
{
    const PageGeometry geometry = m_geometry ? *m_geometry : defaultPageGeometry();
    std::vector<StoredPage> pages;

    bool printReport = true;
    if (BeforePrint)
        BeforePrint(printReport);
    if (!printReport)
        return std::make_unique<PreparedReport>(geometry, std::move(pages));

    const auto heightOf = [this](BandType type) {
        const Band *b = band(type);
        return b ? b->height() : 0.0;
    };
    const BandHeights heights{heightOf(BandType::Title), heightOf(BandType::PageHeader),
                              heightOf(BandType::Detail), heightOf(BandType::PageFooter)};
    qreal contentWidth = 0;
    for (const auto &b : m_bands)
        contentWidth = std::max(contentWidth, b->contentRight());
    const PageFrame frame = pageFrameFor(geometry.printable.size(), contentWidth,
                                         heights.pageHeader + heights.detail + heights.pageFooter);
    const qreal pageWidth = frame.size.width();
    // Nothing but the footer is drawn into the footer's area.
    const qreal bodyBottom = frame.size.height() - heights.pageFooter;

    BandPlacer placer(heights, frame.size.height(), [&](const BandPlacement &placement) {
        if (int(pages.size()) <= placement.page)
            pages.resize(std::size_t(placement.page) + 1);
        const Band *b = band(placement.band);
        if (!b)
            return;
        StoredPage &page = pages[std::size_t(placement.page)];
        page.bands.push_back(placement);
        bool printBand = true;
        if (b->BeforePrint)
            b->BeforePrint(printBand);
        if (!printBand)
            return;
        RenderContext context;
        context.bandTop = placement.y;
        context.now = m_clock ? m_clock() : QDateTime::currentDateTime();
        const std::size_t first = page.commands.size();
        b->render(context, pageWidth, page.commands);
        if (placement.band != BandType::PageFooter)
            clipAbove(page.commands, first, bodyBottom);
    });

    placer.begin();
    if (OnNeedData && band(BandType::Detail)) {
        bool moreData = true;
        OnNeedData(moreData);
        while (moreData) {
            placer.placeDetail();
            moreData = false;
            OnNeedData(moreData);
        }
    }
    placer.end();
    return std::make_unique<PreparedReport>(geometry, std::move(pages), frame.size);
}

void Report::Preview()
{
    const std::unique_ptr<PreparedReport> pages = Prepare();
    if (const PreviewHook &hook = previewHook())
        hook(*pages);
}

bool Report::Print()
{
    return Prepare()->print();
}

} // namespace report
