/*
 * Lays report bands down pages: begin places the title and first page header, each placeDetail one
 * row, and end the last page footer, each placement going to the sink as it is made; placeBands
 * collects them into a vector.
 */
#include "bandplacer.h"

#include <algorithm>

namespace report {

BandPlacer::BandPlacer(const BandHeights &heights, qreal printableHeight, Sink sink)
    : m_heights(heights), m_printableHeight(printableHeight), m_sink(std::move(sink))
{
}

void BandPlacer::begin()
{
    m_page = 0;
    m_y = 0;
    m_pageEmpty = true;
    placeBreaking(BandType::Title, m_heights.title);
    const qreal footerTop = m_printableHeight - m_heights.pageFooter;
    if (m_y + m_heights.pageHeader > footerTop) {
        // Too short a page for the whole title: the header and one row go over its lower part,
        // which is cut off there.
        m_y = std::max(0.0, footerTop - m_heights.pageHeader - m_heights.detail);
        m_pageEmpty = true;
    }
    put(BandType::PageHeader, m_y);
    m_y += m_heights.pageHeader;
}

void BandPlacer::placeDetail()
{
    placeBreaking(BandType::Detail, m_heights.detail);
}

void BandPlacer::end()
{
    put(BandType::PageFooter, m_printableHeight - m_heights.pageFooter);
}

void BandPlacer::placeBreaking(BandType band, qreal height)
{
    const qreal footerTop = m_printableHeight - m_heights.pageFooter;
    // An empty page never breaks, so the title, and a band too tall for any page, is still placed;
    // a row ending exactly at the footer top breaks.
    if (!m_pageEmpty && m_y + height >= footerTop) {
        end();
        ++m_page;
        m_y = 0;
        put(BandType::PageHeader, 0);
        m_y = m_heights.pageHeader;
        m_pageEmpty = true;
    }
    put(band, m_y);
    m_y += height;
    m_pageEmpty = false;
}

void BandPlacer::put(BandType band, qreal y)
{
    m_sink(BandPlacement{band, m_page, y});
}

std::vector<BandPlacement> placeBands(const BandHeights &heights, int detailCount,
                                      qreal printableHeight)
{
    std::vector<BandPlacement> placements;
    BandPlacer placer(heights, printableHeight,
                      [&placements](const BandPlacement &p) { placements.push_back(p); });
    placer.begin();
    for (int i = 0; i < detailCount; ++i)
        placer.placeDetail();
    placer.end();
    return placements;
}

} // namespace report
