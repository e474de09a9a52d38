#pragma once

#include "regionalsettings.h"

#include <QObject>

#include <memory>
#include <optional>

class PaymentChartSource;

namespace report {
class Band;
class DateTimeField;
class HorizontalLine;
class Label;
class OutlineBox;
class Report;
} // namespace report

// The payment chart as a printed report: a title band on page 1, a page header with the three
// inputs on every page, one row of eight boxes per grid row and a footer with the disclaimer and
// the time of printing. It is never shown; it only holds the report and its bands.
class TQRPaymentChart : public QObject
{
    Q_OBJECT

public:
    explicit TQRPaymentChart(QObject *owner = nullptr);
    ~TQRPaymentChart() override;

    const std::unique_ptr<report::Report> Rep;
    report::Band *Title;
    report::Band *PageHeader;
    report::Band *Detail;
    report::Band *PageFooter;

    report::Label *QRLabel13;
    report::Label *QRLabel5;
    report::Label *QRLabel7;
    report::Label *QRLabel2;
    report::Label *QRLabel11;
    report::Label *QRLabel9;
    report::Label *QRLabel6;
    report::Label *QRLabel8;
    report::Label *QRLabel10;
    report::Label *QRLabel12;

    report::HorizontalLine *QRShape3;
    report::Label *QRLabel1;
    report::Label *lblMortgageAmt;
    report::Label *QRLabel3;
    report::Label *lblIRate;
    report::Label *QRLabel4;
    report::Label *lblNumPmts;
    report::HorizontalLine *QRShape4;

    report::OutlineBox *QRShape1;
    report::OutlineBox *QRShape5;
    report::OutlineBox *QRShape6;
    report::OutlineBox *QRShape7;
    report::OutlineBox *QRShape10;
    report::OutlineBox *QRShape11;
    report::OutlineBox *QRShape8;
    report::OutlineBox *QRShape9;
    report::Label *lblColumn1;
    report::Label *lblColumn2;
    report::Label *lblColumn3;
    report::Label *lblColumn4;
    report::Label *lblColumn5;
    report::Label *lblColumn6;
    report::Label *lblColumn7;
    report::Label *lblColumn8;

    report::HorizontalLine *QRShape2;
    report::Label *QRLabel34;
    report::Label *QRLabel41;
    report::Label *QRLabel36;
    report::Label *QRLabel40;
    report::DateTimeField *QRDateTime;

    // The grid row the next detail band prints.
    int RowCounter = 0;

    void RepBeforePrint(bool &PrintReport);
    void RepNeedData(bool &MoreData);
    void PageHeaderBeforePrint(bool &PrintBand);

    // Where the rows and the header values come from: the main window, connected where both
    // are made. Preparing without a source throws.
    void setSource(PaymentChartSource *source) { m_source = source; }
    // The number layout of the header values; the user's regional settings when none is set.
    void setRegionalSettings(const RegionalSettings &settings) { m_settings = settings; }

private:
    PaymentChartSource &source() const;
    report::Label *column(int index) const;

    PaymentChartSource *m_source = nullptr;
    std::optional<RegionalSettings> m_settings;
};

// The one payment chart report, made at start-up; cleared when it goes.
extern TQRPaymentChart *QRPaymentChart;
