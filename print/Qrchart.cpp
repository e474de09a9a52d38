/*
 * Lays out the payment chart report and fills it while it prints. The constructor builds the
 * title, page header, detail and page footer bands and hooks three callbacks into the report. The
 * report's BeforePrint resets RowCounter, OnNeedData copies one grid row into the eight detail
 * cells and advances RowCounter, and the page header's BeforePrint writes the loan values. Both
 * fillers read the chart through source(), so a chart must be set before printing.
 */
#include "Qrchart.h"

#include "chartformats.h"
#include "paymentchartsource.h"
#include "regional.h"
#include "report.h"

#include <algorithm>
#include <stdexcept>

// The destructor clears this only while it still points at the object being destroyed.
TQRPaymentChart *QRPaymentChart = nullptr;

namespace {

using report::BandType;
using report::FontSpec;

// Sets only the pixel height and the bold flag; every other FontSpec field keeps its default.
FontSpec arial(int pixelHeight, bool bold = false)
{
    FontSpec font;
    font.pixelHeight = pixelHeight;
    font.bold = bold;
    return font;
}

// The report form's own font, which every element without a font of its own inherits.
const FontSpec kFormFont = arial(13);
const FontSpec kDetailFont = arial(12);

// The title band's promotional text: the heading, six lines of a paragraph and the web address.
const char *const kAboutHeading = QT_TRANSLATE_NOOP("TQRPaymentChart", "About Quindle Software");
// QT_TRANSLATE_NOOP marks these so that the constructor can pass them to tr() under this class's
// context. The paragraph is broken by hand, one label for each line.
const char *const kPromoLine1 =
    QT_TRANSLATE_NOOP("TQRPaymentChart", "Quindle Software builds customised financial calculators "
                                         "for banks, brokers, lenders and other clients.");
const char *const kPromoLine2 =
    QT_TRANSLATE_NOOP("TQRPaymentChart", "We serve mortgage lending, insurance, real estate and "
                                         "personal finance.");
const char *const kPromoLine3 = QT_TRANSLATE_NOOP(
    "TQRPaymentChart", "To find out what a calculator of your own could do, visit ");
const char *const kWebAddress = "https://www.example.com/";
const char *const kPromoLine4 = QT_TRANSLATE_NOOP(
    "TQRPaymentChart", "There you will find more free calculators and a gallery of "
                       "the clients we have built them for,");
const char *const kPromoLine5 =
    QT_TRANSLATE_NOOP("TQRPaymentChart", "and read how home buyers, lenders and advisors use our "
                                         "calculators to answer their own");
const char *const kPromoLine6 = QT_TRANSLATE_NOOP("TQRPaymentChart", "questions every day.");

// Where the page header's values stand, and the least room between a label and its value.
constexpr qreal kLoanValueLeft = 153;
constexpr qreal kRateValueLeft = 409;
constexpr qreal kTermValueLeft = 628;
constexpr qreal kValueGap = 4;

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// Builds every band and element once; later code changes only the three header values and the
// eight detail cells.
TQRPaymentChart::TQRPaymentChart(QObject *owner)
    : QObject(owner), Rep(std::make_unique<report::Report>())
{
    using report::DateTimeField;
    using report::HorizontalLine;
    using report::Label;
    using report::OutlineBox;

    const auto autoLabel = [](report::Band *band, qreal left, qreal top, qreal height,
                              const FontSpec &font, const QString &text) {
        return band->add<Label>(QRectF(left, top, 0, height), font, text, true);
    };

    Title = Rep->addBand(BandType::Title, 316);
    QRLabel13 = autoLabel(Title, 159, 60, 32, arial(27, true), QStringLiteral("Ratewright Chart"));
    QRLabel5 =
        autoLabel(Title, 242, 94, 19, arial(16, true), tr("Compliments of Quindle Software"));
    QRLabel7 = autoLabel(Title, 80, 142, 15, arial(12, true), tr(kAboutHeading));
    QRLabel2 = autoLabel(Title, 80, 160, 15, arial(12), tr(kPromoLine1));
    QRLabel11 = autoLabel(Title, 80, 175, 15, arial(12), tr(kPromoLine2));
    // The address label at left 563 shares this row (top 206) and stands after the text that leads
    // into it.
    QRLabel9 = autoLabel(Title, 80, 206, 15, arial(12), tr(kPromoLine3));
    QRLabel6 = autoLabel(Title, 563, 206, 15, arial(12, true), latin1(kWebAddress));
    QRLabel8 = autoLabel(Title, 80, 238, 15, arial(12), tr(kPromoLine4));
    QRLabel10 = autoLabel(Title, 80, 253, 15, arial(12), tr(kPromoLine5));
    QRLabel12 = autoLabel(Title, 80, 268, 15, arial(12), tr(kPromoLine6));

    // The three value labels carry placeholder captions until PageHeaderBeforePrint replaces them
    // for each page.
    PageHeader = Rep->addBand(BandType::PageHeader, 75);
    QRShape3 = PageHeader->add<HorizontalLine>(15, 3, 735);
    QRLabel1 = autoLabel(PageHeader, 65, 17, 16, kFormFont, tr("Loan Amount:"));
    lblMortgageAmt = autoLabel(PageHeader, kLoanValueLeft, 17, 16, arial(13, true),
                               QStringLiteral("MortgageAmt"));
    QRLabel3 = autoLabel(PageHeader, 325, 17, 16, kFormFont, tr("Interest Rate:"));
    lblIRate =
        autoLabel(PageHeader, kRateValueLeft, 17, 16, arial(13, true), QStringLiteral("Interest"));
    QRLabel4 = autoLabel(PageHeader, 585, 17, 16, kFormFont, tr("Term:"));
    lblNumPmts = autoLabel(PageHeader, kTermValueLeft, 17, 16, arial(13, true),
                           QStringLiteral("numPayments"));
    QRShape4 = PageHeader->add<HorizontalLine>(15, 46, 735);

    // The boxes first, the labels on top of them.
    Detail = Rep->addBand(BandType::Detail, 24);
    const auto box = [this](qreal left, qreal width) {
        return Detail->add<OutlineBox>(QRectF(left, 0, width, 22));
    };
    // Each box starts one pixel past the previous box's right end: 34 + 90 = 124, so the next box
    // starts at 125, and 125 + 85 = 210 gives 211. The last box ends at 641 + 86 = 727.
    QRShape1 = box(34, 90);
    QRShape5 = box(125, 85);
    QRShape6 = box(211, 85);
    QRShape7 = box(297, 85);
    QRShape10 = box(383, 85);
    QRShape11 = box(469, 85);
    QRShape8 = box(555, 85);
    QRShape9 = box(641, 86);
    // Each cell is 82 pixels wide and centred, and lies inside its box (38 in the box at 34, 126
    // in the box at 125). RepNeedData overwrites the lblColumnN captions.
    const auto cell = [this](qreal left, int index) {
        return Detail->add<Label>(QRectF(left, 3, 82, 15), kDetailFont,
                                  QStringLiteral("lblColumn%1").arg(index), false,
                                  Qt::AlignHCenter);
    };
    lblColumn1 = cell(38, 1);
    lblColumn2 = cell(126, 2);
    lblColumn3 = cell(212, 3);
    lblColumn4 = cell(298, 4);
    lblColumn5 = cell(385, 5);
    lblColumn6 = cell(471, 6);
    lblColumn7 = cell(557, 7);
    lblColumn8 = cell(643, 8);

    PageFooter = Rep->addBand(BandType::PageFooter, 109);
    QRShape2 = PageFooter->add<HorizontalLine>(15, 2, 735);
    QRLabel34 = autoLabel(PageFooter, 71, 9, 14, arial(11),
                          tr("NOTE:  The calculations performed by The Ratewright Calculator are "
                             "approximate and provided solely for your interactive"));
    QRLabel41 =
        autoLabel(PageFooter, 71, 24, 14, arial(11),
                  tr("entertainment.  While effort was made to ensure the accuracy of these "
                     "calculations, there is NO WARRANTY, expressed or implied, for"));
    QRLabel36 = autoLabel(PageFooter, 71, 38, 14, arial(11),
                          tr("the accuracy or applicability of this information to your particular "
                             "financial question.  Please check with your own financial advisor"));
    QRLabel40 =
        autoLabel(PageFooter, 71, 53, 14, arial(11), tr("before making any loan decision."));
    QRDateTime = PageFooter->add<DateTimeField>(310, 79, 14, arial(11), tr("Printed at "));

    // The report's BeforePrint resets RowCounter once per run, OnNeedData advances it, and the
    // page header's BeforePrint refills the header values.
    Rep->BeforePrint = [this](bool &PrintReport) { RepBeforePrint(PrintReport); };
    Rep->OnNeedData = [this](bool &MoreData) { RepNeedData(MoreData); };
    PageHeader->BeforePrint = [this](bool &PrintBand) { PageHeaderBeforePrint(PrintBand); };
}

TQRPaymentChart::~TQRPaymentChart()
{
    if (QRPaymentChart == this)
        QRPaymentChart = nullptr;
}

// Without this reset, a second print would go on counting from where the last run ended.
void TQRPaymentChart::RepBeforePrint(bool &)
{
    RowCounter = 0;
}

// Fills the cells from row RowCounter, then advances it and answers whether the row count still
// reaches it. With three rows, calls one to three fill rows 0 to 2 and answer true (3 >= 3 on the
// third). The fourth call fills nothing, keeps row 2's captions and answers false. With no rows,
// the first call answers false.
void TQRPaymentChart::RepNeedData(bool &MoreData)
{
    const PaymentChartSource &grid = source();
    // The row count is read at every call: the grid is never read past its end.
    if (RowCounter < grid.chartRowCount()) {
        for (int col = 0; col < 8; ++col)
            column(col)->setCaption(grid.chartCell(col, RowCounter));
    }
    ++RowCounter;
    MoreData = grid.chartRowCount() >= RowCounter;
}

void TQRPaymentChart::PageHeaderBeforePrint(bool &)
{
    const PaymentChartSource &fields = source();
    // A settings object set on the chart is used first; otherwise the user's regional settings
    // format the numbers.
    const RegionalSettings &settings = m_settings ? *m_settings : userRegionalSettings();
    const auto general = [&settings](double value) {
        return QString::fromStdString(FormatGeneral(value, 15, settings));
    };
    lblMortgageAmt->setCaption(u'$' + general(fields.chartLoanAmount()));
    lblIRate->setCaption(tr("%1%", "an interest rate").arg(general(fields.chartInterestRate())));
    lblNumPmts->setCaption(general(fields.chartTermYears()) + tr(" years"));

    // Each value stands at its place unless its label, in a longer language, reaches into it.
    const auto after = [](const report::Label *label, report::Label *value, qreal left) {
        // For example, if the Loan Amount label's box ends at 151, the value goes to max(153, 155)
        // = 155; a box ending at 140 leaves it at 153.
        value->setLeft(std::max(left, label->box().right() + kValueGap));
    };
    after(QRLabel1, lblMortgageAmt, kLoanValueLeft);
    after(QRLabel3, lblIRate, kRateValueLeft);
    after(QRLabel4, lblNumPmts, kTermValueLeft);
}

// Throws std::logic_error when no chart has been set; both fillers call this, so each needs a
// chart before printing.
PaymentChartSource &TQRPaymentChart::source() const
{
    if (!m_source)
        throw std::logic_error("The payment chart report has no chart to read.");
    return *m_source;
}

// index must lie in 0 to 7. The array is rebuilt from the current members on each call and is not
// range-checked.
report::Label *TQRPaymentChart::column(int index) const
{
    report::Label *const columns[] = {lblColumn1, lblColumn2, lblColumn3, lblColumn4,
                                      lblColumn5, lblColumn6, lblColumn7, lblColumn8};
    return columns[index];
}
