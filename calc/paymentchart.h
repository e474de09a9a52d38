#pragma once

#include "regionalsettings.h"
#include "sixbytereal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

inline constexpr int kChartColumns = 8;
inline constexpr int kChartRows = 12;
inline constexpr int kCentreColumn = 4;
inline constexpr int kCentreRow = 6;

// The chart's texts: 8 columns by 12 rows, addressed (column, row) from 0.
class ChartTable
{
public:
    void setCell(int column, int row, const std::string &text);
    const std::string &cell(int column, int row) const;

private:
    std::array<std::array<std::string, kChartRows>, kChartColumns> m_cells;
};

// The steps offered by the two radio groups, by item index 0 to 8; any other index raises
// EConvertError.
inline constexpr int kIncrementCount = 9;
SixByteReal LoanIncrements(int index);
SixByteReal RateIncrements(int index);

struct ChartInputs
{
    SixByteReal loanAmount;
    std::int32_t paymentCount = 0;
    SixByteReal rate;
    SixByteReal loanIncrement;
    SixByteReal rateIncrement;
};

// store(centre + increment x offset), offset -5..5 for rows, -3..3 for columns.
SixByteReal ChartStep(SixByteReal centre, SixByteReal increment, int offset);

// Computes the rate headings, the amounts and then the 77 payments column by column into
// `table`. The first math error ends the run and goes to the caller, and `table` is then
// incomplete: whoever shows a chart computes into a table of its own and shows it only once the
// run has completed, so that a chart on display is always whole (the window keeps its last good
// chart). Cell (0, 0) is never written.
void ComputePaymentChart(const ChartInputs &inputs, const RegionalSettings &settings,
                         ChartTable &table);

// The number of years of a term field's value: the value in the general format with 15 digits
// must read as a whole number in the 32-bit range. Raises EConvertError otherwise, and for a
// term so long that its payment count (12 per year) would leave the 32-bit range. A term of no
// years or fewer is returned as it is: the caller falls back to kFallbackYears.
std::int32_t TermYears(double termValue);

inline constexpr std::int32_t kFallbackYears = 25;

// Where the chart's inputs come from: the three entry fields, read when asked and in the order
// loan, term, rate, and the two steps' item indexes.
struct ChartInputSources
{
    std::function<double()> loan;
    std::function<double()> termYears;
    // Runs when the term had no years or fewer, after the fallback and before the rate is read.
    std::function<void()> termFellBack;
    std::function<double()> rate;
    int loanStep = 0;
    int rateStep = 0;
};

struct ReadChartInputsResult
{
    ChartInputs inputs;
    std::int32_t years = 0; // after the fallback
    bool termFellBack = false;
};

// Reads the chart's inputs in that order, turning the term into a payment count (12 per year,
// kFallbackYears when the term is not positive) and the step indexes into increments. Raises
// EConvertError for a field that cannot be read, a term that is too long and a step index
// outside the tables; what was read before the error stays read.
ReadChartInputsResult ReadChartInputs(const ChartInputSources &sources);
