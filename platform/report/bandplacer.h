#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace report {

enum class BandType { Title, PageHeader, Detail, PageFooter };

// Band heights in layout units; a band the report does not have counts as height 0.
struct BandHeights
{
    qreal title = 0;
    qreal pageHeader = 0;
    qreal detail = 0;
    qreal pageFooter = 0;
};

// Where one band goes: its page (0-based) and the y of its top edge in layout units, measured
// from the top of the printable area.
struct BandPlacement
{
    BandType band;
    int page;
    qreal y;

    friend bool operator==(const BandPlacement &, const BandPlacement &) = default;
};

// The page-break rule, one band at a time. Page 1 starts with the title and the page header,
// every later page with the page header. A title or detail band that would end at or below
// the top of the footer area first closes the page (its footer), then starts a new page with
// its header. A page that holds nothing yet but its header (or nothing at all) never breaks:
// the band goes there even when it does not fit, so a band taller than the page cannot start
// new pages forever; whoever draws the bands cuts them off at the footer's top. Where the title
// and the header together would reach into the footer area, the header and the first row go
// over the title's lower part instead, as far up as they need. The footer sits with its bottom
// on the bottom of the printable area.
class BandPlacer
{
public:
    using Sink = std::function<void(const BandPlacement &)>;

    BandPlacer(const BandHeights &heights, qreal printableHeight, Sink sink);

    // The title and the page header of page 1.
    void begin();
    void placeDetail();
    // The footer of the last page.
    void end();

    int pageCount() const { return m_page + 1; }

private:
    void placeBreaking(BandType band, qreal height);
    void put(BandType band, qreal y);

    BandHeights m_heights;
    qreal m_printableHeight;
    Sink m_sink;
    int m_page = 0;
    qreal m_y = 0;
    bool m_pageEmpty = true;
};

// The placements of a whole report with `detailCount` detail bands, in drawing order.
std::vector<BandPlacement> placeBands(const BandHeights &heights, int detailCount,
                                      qreal printableHeight);

} // namespace report
