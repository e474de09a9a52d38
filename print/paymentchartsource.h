#pragma once

#include <QString>

// What the payment chart report reads from the window that holds the chart: the grid's cell
// texts and the three entry fields' values. The main window implements it, so the report never
// depends on the window.
class PaymentChartSource
{
public:
    virtual ~PaymentChartSource();

    // The grid's current row count; rows are read from 0 to one below it.
    virtual int chartRowCount() const = 0;
    // The text of grid cell (col, row), columns 0 to 7.
    virtual QString chartCell(int col, int row) const = 0;
    // The entry fields' values the chart was computed from (the loan amount, the rate in percent
    // and the term in years), so that the printed header always matches the printed rows.
    virtual double chartLoanAmount() const = 0;
    virtual double chartInterestRate() const = 0;
    virtual double chartTermYears() const = 0;
};
