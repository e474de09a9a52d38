#include "qrpreview.h"

#include "pagesource.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Grey around a page that is larger than the view, so its edges show when scrolled to them.
constexpr int kMargin = 8;
constexpr int kShadow = 3;
constexpr int kMaxZoom = 1000;
const QColor kBackground(128, 128, 128);
const QColor kShadowColor(64, 64, 64);

// A whole percentage that never rounds up past the fraction asked for; the tolerance keeps an
// exact ratio such as 95 % of 1.0 from dropping to 94 through the binary fraction.
int wholePercent(double percent)
{
    return std::max(1, static_cast<int>(std::floor(percent + 1e-9)));
}

int scrollRange(int pagePixels, int viewPixels)
{
    return pagePixels > viewPixels ? pagePixels + 2 * kMargin - viewPixels : 0;
}

} // namespace

int wholePageZoom(QSizeF view, QSizeF page)
{
    if (page.width() <= 0 || page.height() <= 0)
        return 100;
    const double ratio = std::min(view.width() / page.width(), view.height() / page.height());
    return wholePercent(95.0 * ratio);
}

int pageWidthZoom(double viewWidth, double pageWidth)
{
    if (pageWidth <= 0)
        return 100;
    return wholePercent(98.0 * viewWidth / pageWidth);
}

TQRPreview::TQRPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setTracking(true);
    relayout();
}

void TQRPreview::setPages(const PageSource *pages)
{
    m_pages = pages;
    m_pageNumber = 1;
    relayout();
    setHorzPosition(0);
    setVertPosition(0);
    viewport()->update();
}

int TQRPreview::PageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}

void TQRPreview::setZoom(int percent)
{
    applyZoom(ZoomMode::Percent, std::clamp(percent, 1, kMaxZoom));
}

void TQRPreview::ZoomToFit()
{
    applyZoom(ZoomMode::WholePage, m_zoom);
}

void TQRPreview::ZoomToWidth()
{
    applyZoom(ZoomMode::PageWidth, m_zoom);
}

void TQRPreview::applyZoom(ZoomMode mode, int percent)
{
    m_mode = mode;
    m_zoom = percent;
    relayout();
    setHorzPosition(0);
    setVertPosition(0);
    viewport()->update();
}

void TQRPreview::setPageNumber(int pageNumber)
{
    if (pageNumber == m_pageNumber || pageNumber < 1 || pageNumber > PageCount())
        return;
    m_pageNumber = pageNumber;
    setHorzPosition(0);
    setVertPosition(0);
    viewport()->update();
}

int TQRPreview::HorzPosition() const
{
    return horizontalScrollBar()->value();
}

void TQRPreview::setHorzPosition(int position)
{
    horizontalScrollBar()->setValue(position); // the scroll bar clamps to its range
}

int TQRPreview::VertPosition() const
{
    return verticalScrollBar()->value();
}

void TQRPreview::setVertPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

bool TQRPreview::Print() const
{
    return m_pages && m_pages->print();
}

QSizeF TQRPreview::pageSize() const
{
    return m_pages ? m_pages->pageSize() : QSizeF();
}

QSize TQRPreview::pagePixels() const
{
    const QSizeF page = pageSize();
    return {qRound(page.width() * m_zoom / 100.0), qRound(page.height() * m_zoom / 100.0)};
}

void TQRPreview::relayout()
{
    if (m_mode != ZoomMode::Percent) {
        int zoom = 100;
        const QSizeF page = pageSize();
        if (m_pages && !page.isEmpty()) {
            const QSize view = maximumViewportSize();
            if (m_mode == ZoomMode::WholePage) {
                zoom = wholePageZoom(QSizeF(view), page);
            } else {
                zoom = pageWidthZoom(view.width(), page.width());
                // A page taller than the view brings the vertical scroll bar, which takes its
                // width from the view.
                if (page.height() * zoom / 100.0 > view.height()) {
                    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                         verticalScrollBar());
                    zoom = pageWidthZoom(view.width() - bar, page.width());
                }
            }
        }
        m_zoom = std::min(zoom, kMaxZoom);
    }

    const QSize pixels = pagePixels();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, scrollRange(pixels.width(), view.width()));
    verticalScrollBar()->setRange(0, scrollRange(pixels.height(), view.height()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

QRect TQRPreview::pageRect() const
{
    const QSize pixels = pagePixels();
    const QSize view = viewport()->size();
    const int x = pixels.width() > view.width() ? kMargin - HorzPosition()
                                                : (view.width() - pixels.width()) / 2;
    const int y = pixels.height() > view.height() ? kMargin - VertPosition()
                                                  : (view.height() - pixels.height()) / 2;
    return {QPoint(x, y), pixels};
}

void TQRPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    viewport()->update();
}

void TQRPreview::scrollContentsBy(int dx, int dy)
{
    // Moves what is already painted; only the uncovered strip is drawn again.
    viewport()->scroll(dx, dy);
}

void TQRPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kBackground);
    if (PageCount() == 0)
        return;

    const QRect page = pageRect();
    painter.fillRect(page.translated(kShadow, kShadow), kShadowColor);
    painter.fillRect(page, Qt::white);

    // The page is drawn as vectors under the zoom, so the painter's device pixel ratio keeps
    // text sharp on a scaled screen; only the exposed part reaches the screen.
    painter.save();
    painter.setClipRegion(event->region() & page);
    painter.translate(page.topLeft());
    painter.scale(m_zoom / 100.0, m_zoom / 100.0);
    m_pages->drawPage(m_pageNumber - 1, painter);
    painter.restore();

    // A one-pixel frame just outside the page, drawn last so that nothing on the page covers it.
    const QColor frame(Qt::black);
    painter.fillRect(QRect(page.left() - 1, page.top() - 1, page.width() + 2, 1), frame);
    painter.fillRect(QRect(page.left() - 1, page.bottom() + 1, page.width() + 2, 1), frame);
    painter.fillRect(QRect(page.left() - 1, page.top(), 1, page.height()), frame);
    painter.fillRect(QRect(page.right() + 1, page.top(), 1, page.height()), frame);
}

void TQRPreview::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void TQRPreview::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
}

} // namespace report
