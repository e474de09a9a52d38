/*
 * Turns the entry fields' values into the payment chart. ReadChartInputs reads the sources in
 * their fixed order, turns the term into a payment count and turns the two step indexes into
 * increments. ComputePaymentChart then spreads the rate over the columns and the loan over the
 * rows with ChartStep, and fills every cell with formatted text through ChartTable.
 */
#include "paymentchart.h"

#include "chartformats.h"
#include "matherrors.h"
#include "numbertext.h"
#include "payment.h"

#include <cassert>
#include <limits>
#include <string>

void ChartTable::setCell(int column, int row, const std::string &text)
{
    // Both indexes go through at(), so a column outside 0..7 or a row outside 0..11 throws
    // std::out_of_range instead of writing past the arrays.
    m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)) = text;
}

const std::string &ChartTable::cell(int column, int row) const
{
    return m_cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

namespace {

// A radio group with no item checked reports -1: that is a bad input, not a read past a table.
std::size_t incrementSlot(int index)
{
    // The check comes before the cast, which would turn -1 into a huge size_t; with
    // kIncrementCount 9 the valid slots are 0..8.
    if (index < 0 || index >= kIncrementCount)
        throw EConvertError("Step item " + std::to_string(index) + " is out of range");
    return static_cast<std::size_t>(index);
}

} // namespace

SixByteReal LoanIncrements(int index)
{
    // Held as texts and converted when used; every one is exact.
    static constexpr const char *kTexts[kIncrementCount] = {"100",  "250",  "500",  "1000", "2000",
                                                            "2500", "3000", "4000", "5000"};
    // The separator is passed as a dot so that the parse does not depend on the user's regional
    // decimal separator.
    return store(TextToFloat(kTexts[incrementSlot(index)], "."));
}

SixByteReal RateIncrements(int index)
{
    // The stored values, slightly above 0.1, 0.2 and 0.333.
    static const std::array<std::array<std::uint8_t, 6>, kIncrementCount> kBytes = {{
        {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, // 0.1
        {0x7E, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0.125
        {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, // 0.2
        {0x7F, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0.25
        {0x7F, 0x23, 0xDB, 0xF9, 0x7E, 0x2A}, // 0.333
        {0x7F, 0x00, 0x00, 0x00, 0x00, 0x40}, // 0.375
        {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}, // 0.5
        {0x80, 0x00, 0x00, 0x00, 0x00, 0x40}, // 0.75
        {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}, // 1.0
    }};
    return SixByteReal::fromBytes(kBytes[incrementSlot(index)]);
}

SixByteReal ChartStep(SixByteReal centre, SixByteReal increment, int offset)
{
    if (offset == 0)
        return centre;
    // The step is built from the magnitude of the offset and then added or subtracted, so one
    // store rounds the result; centre 10000, increment 500 and offset -3 give a step of 1500 and
    // 8500.
    const Extended step = increment.value() * static_cast<Extended>(offset < 0 ? -offset : offset);
    return store(offset < 0 ? centre.value() - step : centre.value() + step);
}

void ComputePaymentChart(const ChartInputs &in, const RegionalSettings &settings, ChartTable &table)
{
    // Slot 0 of both arrays stays zero because column 0 and row 0 hold headings; c - kCentreColumn
    // runs -3..3 over columns 1..7, and r - kCentreRow runs -5..5 over rows 1..11.
    std::array<SixByteReal, kChartColumns> rates{};
    for (int c = 1; c < kChartColumns; ++c)
        rates[static_cast<std::size_t>(c)] =
            ChartStep(in.rate, in.rateIncrement, c - kCentreColumn);
    std::array<SixByteReal, kChartRows> amounts{};
    for (int r = 1; r < kChartRows; ++r)
        amounts[static_cast<std::size_t>(r)] =
            ChartStep(in.loanAmount, in.loanIncrement, r - kCentreRow);

    for (int c = 1; c < kChartColumns; ++c)
        table.setCell(c, 0,
                      "  " + FormatGeneral(rates[static_cast<std::size_t>(c)], 5, settings) + "%");
    for (int r = 1; r < kChartRows; ++r)
        table.setCell(0, r, " " + FormatCurrency(amounts[static_cast<std::size_t>(r)], settings));
    for (int c = 1; c < kChartColumns; ++c) {
        // The rate's part of the payment is the same for every row of the column; it raises
        // its errors where the column's first payment would.
        const CanadianPaymentTerms terms =
            CanadianTerms(rates[static_cast<std::size_t>(c)], in.paymentCount);
        for (int r = 1; r < kChartRows; ++r) {
            const SixByteReal payment =
                CanadianPayment(amounts[static_cast<std::size_t>(r)], terms);
            table.setCell(c, r, " " + FormatCurrency(payment, settings));
        }
    }
}

std::int32_t TermYears(double termValue)
{
    // The whole formatted text must parse as a 32-bit integer, so a text with anything after the
    // digits is refused; kMaxYears (178956970) keeps 12 * years within int32.
    const std::int32_t years = TextToInt32(FormatGeneral(termValue, 15, RegionalSettings{}));
    constexpr std::int32_t kMaxYears = std::numeric_limits<std::int32_t>::max() / 12;
    if (years > kMaxYears)
        throw EConvertError("'" + std::to_string(years) + "' years is too long a term");
    return years;
}

ReadChartInputsResult ReadChartInputs(const ChartInputSources &sources)
{
    ReadChartInputsResult result;
    result.inputs.loanAmount = store(sources.loan());
    result.years = TermYears(sources.termYears());
    if (result.years <= 0) {
        result.years = kFallbackYears;
        result.termFellBack = true;
        // The callback is optional and runs before rate() is called, in keeping with the read
        // order that ChartInputSources describes.
        if (sources.termFellBack)
            sources.termFellBack();
    }
    result.inputs.paymentCount = 12 * result.years;
    result.inputs.rate = store(sources.rate());
    result.inputs.loanIncrement = LoanIncrements(sources.loanStep);
    result.inputs.rateIncrement = RateIncrements(sources.rateStep);
    return result;
}
