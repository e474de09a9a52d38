#pragma once

#include <QAbstractScrollArea>
#include <QSizeF>

namespace report {

class PageSource;

// The zoom that shows a whole page of `page` layout units in a view of `view` pixels: 95 % of
// the smaller of the two ratios, in whole percent (at least 1).
int wholePageZoom(QSizeF view, QSizeF page);
// The zoom that fits the page's width into `viewWidth` pixels: 98 % of the ratio, in whole
// percent (at least 1).
int pageWidthZoom(double viewWidth, double pageWidth);

// Shows one page of prepared pages at a zoom, scrolled with the scroll bars or the mouse wheel.
// At 100 % one layout unit is one pixel. A page smaller than the view is centred in it; a larger
// one scrolls with a small grey margin around it. The control leaves the keyboard to its window.
// It does not own the pages: whoever hands them over takes them back with setPages(nullptr)
// before they go.
class TQRPreview : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomMode { Percent, WholePage, PageWidth };

    explicit TQRPreview(QWidget *parent = nullptr);

    // Shows page 1 of `pages` (none when null) from its top-left corner; the zoom mode stays.
    void setPages(const PageSource *pages);
    const PageSource *Pages() const { return m_pages; }
    int PageCount() const;

    // The zoom in percent in force, also under the two fitting modes.
    int Zoom() const { return m_zoom; }
    // A fixed zoom that stays on resize; the view goes back to its top-left corner.
    void setZoom(int percent);
    // Whole page and page width are recomputed whenever the view is resized; without pages they
    // are 100 %.
    void ZoomToFit();
    void ZoomToWidth();
    ZoomMode zoomMode() const { return m_mode; }

    // 1-based. Requests for the page shown or outside 1 ... PageCount() are ignored; a new page
    // is shown from its top-left corner.
    int PageNumber() const { return m_pageNumber; }
    void setPageNumber(int pageNumber);

    // Scroll positions in pixels, clamped to 0 ... the largest the zoom allows.
    int HorzPosition() const;
    void setHorzPosition(int position);
    int VertPosition() const;
    void setVertPosition(int position);

    // Sends every page to the default printer as one job; false when nothing was printed (no
    // pages, or no printer: PageSource::print). Errors of the job go to the caller.
    bool Print() const;

    // Where the page is drawn in viewport coordinates.
    QRect pageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void relayout();
    void applyZoom(ZoomMode mode, int percent);
    QSize pagePixels() const;
    QSizeF pageSize() const;

    const PageSource *m_pages = nullptr;
    ZoomMode m_mode = ZoomMode::Percent;
    int m_zoom = 100;
    int m_pageNumber = 1;
};

} // namespace report
