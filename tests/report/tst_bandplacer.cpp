// The page-break rule with numbers only: band heights and a printable height in, pages and y
// positions out.

#include "bandplacer.h"

#include <gtest/gtest.h>

#include <map>

using report::BandHeights;
using report::BandPlacement;
using report::BandType;
using report::placeBands;

namespace {

// The payment chart's bands: title 316, page header 75, detail 24, page footer 109.
constexpr BandHeights kChart{316, 75, 24, 109};

std::vector<BandPlacement> of(const std::vector<BandPlacement> &all, BandType type)
{
    std::vector<BandPlacement> result;
    for (const BandPlacement &p : all) {
        if (p.band == type)
            result.push_back(p);
    }
    return result;
}

int pageCount(const std::vector<BandPlacement> &all)
{
    int pages = 0;
    for (const BandPlacement &p : all)
        pages = std::max(pages, p.page + 1);
    return pages;
}

// Detail rows per page, in order.
std::map<int, std::vector<int>> rowsByPage(const std::vector<BandPlacement> &all)
{
    std::map<int, std::vector<int>> rows;
    int row = 0;
    for (const BandPlacement &p : of(all, BandType::Detail))
        rows[p.page].push_back(row++);
    return rows;
}

// Every page has exactly one header and one footer, the footer on the bottom.
void expectHeadersAndFooters(const std::vector<BandPlacement> &all, double printableHeight)
{
    const auto headers = of(all, BandType::PageHeader);
    const auto footers = of(all, BandType::PageFooter);
    const int pages = pageCount(all);
    ASSERT_EQ(int(headers.size()), pages);
    ASSERT_EQ(int(footers.size()), pages);
    for (int page = 0; page < pages; ++page) {
        EXPECT_EQ(headers[page].page, page);
        EXPECT_EQ(footers[page].page, page);
        EXPECT_EQ(footers[page].y, printableHeight - 109);
    }
}

} // namespace

TEST(BandPlacer, NormalChartFitsOnePage)
{
    const auto all = placeBands(kChart, 12, 1097);
    EXPECT_EQ(pageCount(all), 1);
    EXPECT_EQ(all.front(), (BandPlacement{BandType::Title, 0, 0}));
    EXPECT_EQ(all[1], (BandPlacement{BandType::PageHeader, 0, 316}));
    const auto details = of(all, BandType::Detail);
    ASSERT_EQ(details.size(), 12u);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(details[row], (BandPlacement{BandType::Detail, 0, 391.0 + 24 * row}));
    EXPECT_EQ(details.back().y + 24, 679);
    EXPECT_EQ(all.back(), (BandPlacement{BandType::PageFooter, 0, 1097 - 109}));
    expectHeadersAndFooters(all, 1097);
}

TEST(BandPlacer, ShortPageContinuesUnderANewHeaderWithoutTitle)
{
    const auto all = placeBands(kChart, 12, 600);
    EXPECT_EQ(pageCount(all), 2);
    const auto rows = rowsByPage(all);
    EXPECT_EQ(rows.at(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rows.at(1), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(of(all, BandType::Title).size(), 1u);
    EXPECT_EQ(of(all, BandType::PageHeader)[1], (BandPlacement{BandType::PageHeader, 1, 0}));
    EXPECT_EQ(of(all, BandType::Detail)[4], (BandPlacement{BandType::Detail, 1, 75}));
    // Page 1 closes with its footer before page 2 begins.
    const auto footer =
        std::find(all.begin(), all.end(), BandPlacement{BandType::PageFooter, 0, 600 - 109});
    ASSERT_NE(footer, all.end());
    EXPECT_EQ(*(footer + 1), (BandPlacement{BandType::PageHeader, 1, 0}));
    expectHeadersAndFooters(all, 600);
}

TEST(BandPlacer, BreakTestCountsTheFooterTopAsTooFar)
{
    struct Case
    {
        double height;
        int pages;
        int rowsOnPage1;
    };
    // 788: the last row would end exactly on the footer's top and moves to page 2.
    // 500: the title and the header just fit, no row under them; 499: the header and the first
    // row go over the title's lower part. Ten rows a page after.
    const Case cases[] = {{789, 1, 12}, {788, 2, 11}, {500, 2, 0}, {499, 2, 1}, {426, 3, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        const auto all = placeBands(kChart, 12, c.height);
        EXPECT_EQ(pageCount(all), c.pages);
        const auto rows = rowsByPage(all);
        EXPECT_EQ(rows.count(0) ? int(rows.at(0).size()) : 0, c.rowsOnPage1);
        EXPECT_EQ(of(all, BandType::Detail).size(), 12u);
        expectHeadersAndFooters(all, c.height);
    }
}

TEST(BandPlacer, PagesTooShortForTheTitleKeepEveryRowAboveTheFooter)
{
    // From 208 (header + row + footer) every header and row ends at or above the footer's top:
    // the title gives way to them. Below 208 a row still goes on each page, once.
    for (const double height : {499.0, 300.0, 208.0, 200.0, 184.0}) {
        SCOPED_TRACE(height);
        const auto all = placeBands(kChart, 12, height);
        ASSERT_EQ(of(all, BandType::Detail).size(), 12u);
        EXPECT_EQ(of(all, BandType::Title), (std::vector<BandPlacement>{{BandType::Title, 0, 0}}));
        expectHeadersAndFooters(all, height);
        const auto rows = rowsByPage(all);
        for (const BandPlacement &p : all) {
            if (p.band == BandType::PageHeader || p.band == BandType::Detail) {
                if (height >= 208)
                    EXPECT_LE(p.y + (p.band == BandType::Detail ? 24 : 75), height - 109);
                else
                    EXPECT_GE(p.y, 0);
            }
        }
        EXPECT_EQ(rows.at(0), (std::vector<int>{0}));
    }
    // 300: the header at 92 and row 0 under it on page 1, four rows a page after.
    const auto all = placeBands(kChart, 12, 300);
    EXPECT_EQ(of(all, BandType::PageHeader)[0], (BandPlacement{BandType::PageHeader, 0, 92}));
    const auto rows = rowsByPage(all);
    EXPECT_EQ(rows.at(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows.at(3), (std::vector<int>{9, 10, 11}));
    // 208: one row a page, the header at the top of page 1 too.
    EXPECT_EQ(pageCount(placeBands(kChart, 12, 208)), 12);
    EXPECT_EQ(of(placeBands(kChart, 12, 208), BandType::PageHeader)[0].y, 0);
}

TEST(BandPlacer, DetailCountIsKeptExactly)
{
    for (const int count : {0, 1, 5, 20, 100}) {
        SCOPED_TRACE(count);
        const auto all = placeBands(kChart, count, 1097);
        EXPECT_EQ(int(of(all, BandType::Detail).size()), count);
        expectHeadersAndFooters(all, 1097);
    }
    // 20 rows end at 391 + 480 = 871, below the footer's top of 988: one page.
    EXPECT_EQ(pageCount(placeBands(kChart, 20, 1097)), 1);
    EXPECT_EQ(pageCount(placeBands(kChart, 100, 1097)), 3);
}
