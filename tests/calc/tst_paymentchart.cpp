/*
 * Checks the payment chart: a grid whose row 0 holds rates and column 0 loan amounts, with every
 * other cell holding the payment for its row's amount at its column's rate. compute builds the
 * inputs from a loan, a payment count, a rate and two increment-table indexes, then fills a fresh
 * table. The tests compare cells as text, leading blanks included, against a stored table and
 * worked cases. Further tests cover the increment tables, the conversion of a term in years, and
 * ReadChartInputs, which reads the window's fields through callbacks in a fixed order.
 */
#include "matherrors.h"
#include "paymentchart.h"
#include "testtable.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// The cells of a chart without their leading blanks, row by row, "|"-separated.
std::string rowText(const ChartTable &t, int row)
{
    std::string text;
    for (int c = 0; c < kChartColumns; ++c) {
        std::string cell = t.cell(c, row);
        // An all-blank or empty cell becomes empty, because the erase length is the whole cell
        // instead of npos.
        cell.erase(0, cell.find_first_not_of(' ') == std::string::npos
                          ? cell.size()
                          : cell.find_first_not_of(' '));
        text += (c ? "|" : "") + cell;
    }
    return text;
}

// The step arguments are table indexes, not amounts: index 3 is a loan step of 1000 and a rate
// step of 0.25.
ChartTable compute(double loan, std::int32_t count, double rate, int loanStep, int rateStep)
{
    ChartTable t;
    ComputePaymentChart(
        {store(loan), count, store(rate), LoanIncrements(loanStep), RateIncrements(rateStep)},
        RegionalSettings{}, t);
    return t;
}

} // namespace

// The default chart (loan 100000, 25 years, rate 8.75, steps 1000 and .25), cell for cell as
// the window and the command-line tool show it; the corner's " Amount/Rate" is theirs, not the
// calculation's.
TEST(PaymentChart, DefaultChart)
{
    const TestTable expected = ReadTestTable("default-chart.tsv");
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kChartRows));
    const ChartTable t = compute(100000, 300, 8.75, 3, 3);
    for (int r = 0; r < kChartRows; ++r) {
        const std::vector<std::string> &row = expected[static_cast<std::size_t>(r)];
        ASSERT_EQ(row.size(), static_cast<std::size_t>(kChartColumns)) << "row " << r;
        // Row 0 starts at column 1 because the stored table holds the window's corner text at
        // column 0.
        for (int c = r == 0 ? 1 : 0; c < kChartColumns; ++c)
            EXPECT_EQ(t.cell(c, r), row[static_cast<std::size_t>(c)]) << c << ", " << r;
    }
    // The leading blanks: two before a heading, one before amounts and payments.
    EXPECT_EQ(t.cell(4, 0), "  8.75%");
    EXPECT_EQ(t.cell(0, 6), " $100,000.00");
    EXPECT_EQ(t.cell(4, 6), " $811.61");
    // The calculation leaves the corner empty.
    EXPECT_EQ(t.cell(0, 0), "");
}

TEST(PaymentChart, ZeroAndNegativeRates)
{
    // Column c holds the rate plus (c - 4) steps. With rate 0.25 and step 0.25, column 1 is -0.5
    // and column 3 is 0, so column 3 pays 100000 / 300 and the negative rates pay less.
    const ChartTable t = compute(100000, 300, 0.25, 3, 3);
    EXPECT_EQ(rowText(t, 0), "|-0.5%|-0.25%|0%|0.25%|0.5%|0.75%|1%");
    EXPECT_EQ(t.cell(3, 6), " $333.33");
    EXPECT_EQ(t.cell(1, 6), " $312.84");
    EXPECT_EQ(t.cell(2, 6), " $322.99");
}

TEST(PaymentChart, NegativeAndZeroAmounts)
{
    // Row r holds the loan plus (r - 6) steps: loan 1000 with step 1000 gives -4000 in row 1,
    // -1000 in row 4 and 0 in row 5. Negative amounts show in parentheses and pay in proportion:
    // 4000 is 4% of 100000, and 4% of 811.61 is 32.46.
    const ChartTable t = compute(1000, 300, 8.75, 3, 3);
    EXPECT_EQ(t.cell(0, 1), " ($4,000.00)");
    EXPECT_EQ(t.cell(0, 4), " ($1,000.00)");
    EXPECT_EQ(t.cell(4, 1), " ($32.46)");
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(t.cell(c, 5), " $0.00") << c;
}

TEST(PaymentChart, RateResiduesOfTheStoredIncrements)
{
    // 0.333 - 3 x 0.333 in column 1 cancels exactly; 0.666 - 2 x 0.333 in column 2 too.
    ChartTable t = compute(100000, 300, 0.333, 3, 4);
    EXPECT_EQ(t.cell(3, 0), "  0%");
    EXPECT_EQ(t.cell(3, 6), " $333.33");
    t = compute(100000, 300, 0.666, 3, 4);
    EXPECT_EQ(t.cell(2, 0), "  0%");

    // Rates that leave a residue of about 1e-13 % pay the zero-rate payment.
    t = compute(100000, 300, 0.3, 3, 0);
    EXPECT_EQ(t.cell(1, 0), "  1.1369E-13%");
    EXPECT_EQ(t.cell(1, 6), " $333.33");
    // Column 2 of the 0.3 chart reaches 0.1 as 0.3 less two steps, and must pay what an entered
    // rate of 0.1 pays in column 4.
    EXPECT_EQ(t.cell(2, 6), compute(100000, 300, 0.1, 3, 0).cell(4, 6));
    // With 0.999 and step 0.333 the residue in column 1 is negative, yet it still pays the
    // zero-rate payment.
    t = compute(100000, 300, 0.999, 3, 4);
    EXPECT_EQ(t.cell(1, 0).substr(0, 4), "  -4");
    EXPECT_NE(t.cell(1, 0).find("E-13%"), std::string::npos);
    EXPECT_EQ(t.cell(1, 6), " $333.33");
}

TEST(PaymentChart, LargeLoanAmounts)
{
    // The amount column uses currency text, which falls back to exponent form for this amount,
    // while the payment in row 6 still shows as currency.
    const ChartTable t = compute(12345678901.23, 300, 8.75, 3, 3);
    EXPECT_EQ(t.cell(0, 6), " 1.23456789E10");
    EXPECT_EQ(t.cell(4, 6), " $100,199,283.20");
}

TEST(PaymentChart, AMathErrorGoesToTheCaller)
{
    // Rate -199 with step 1: columns 1 and 2 hold -202 and -201, below -200.
    ChartTable t;
    // Index 8 is a rate step of 1.0, so columns 1 to 3 hold -202, -201 and -200; the first of
    // these is enough to raise the error.
    EXPECT_THROW(ComputePaymentChart(
                     {store(100000.0), 300, store(-199.0), LoanIncrements(3), RateIncrements(8)},
                     RegionalSettings{}, t),
                 EInvalidOp);
}

TEST(PaymentChart, IncrementTables)
{
    // Loan steps by index, compared by value since each is a whole number.
    const double loans[] = {100, 250, 500, 1000, 2000, 2500, 3000, 4000, 5000};
    for (int i = 0; i < kIncrementCount; ++i)
        EXPECT_EQ(LoanIncrements(i).value(), loans[i]);
    // 0.1, 0.2 and 0.333 have no exact binary form, so they are compared by stored bytes; the
    // other steps are binary fractions and compare by value.
    EXPECT_EQ(RateIncrements(0).toBytes(), store(0.1L).toBytes());
    EXPECT_EQ(RateIncrements(2).toBytes(), store(0.2L).toBytes());
    EXPECT_EQ(RateIncrements(4).toBytes(), store(0.333L).toBytes());
    const long double exact[] = {0.125L, 0.25L, 0.375L, 0.5L, 0.75L, 1.0L};
    const int exactIndex[] = {1, 3, 5, 6, 7, 8};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(RateIncrements(exactIndex[k]).value(), exact[k]);
}

// A radio group with no item checked reports -1.
TEST(PaymentChart, IncrementIndexOutsideTheTablesIsAConversionError)
{
    // Both ends of int fail, and so does the first index past each table.
    for (const int index :
         {-1, kIncrementCount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_THROW(LoanIncrements(index), EConvertError) << index;
        EXPECT_THROW(RateIncrements(index), EConvertError) << index;
    }
}

TEST(TermYears, WholeNumbersInRange)
{
    // Zero and negative terms come back unchanged; the fallback for them is ReadChartInputs' job.
    EXPECT_EQ(TermYears(25), 25);
    EXPECT_EQ(TermYears(0), 0);
    EXPECT_EQ(TermYears(-5), -5);
    EXPECT_EQ(TermYears(178956970), 178956970);
    EXPECT_EQ(TermYears(24.99999999999999), 25); // read to 15 digits, it is 25
    // A term must be whole and at most 178956970: 178956970 × 12 = 2147483640 fits in 32 bits, but
    // 178956971 × 12 = 2147483652 passes INT32_MAX.
    for (const double bad : {2.5, 3e9, -3e9, 178956971.0, 1e20})
        EXPECT_THROW(TermYears(bad), EConvertError) << bad;
}

// The fields are read in the window's order, the fallback's notice comes before the rate is read,
// and an error ends the reading where it happens.
TEST(ReadChartInputs, ReadsInOrderAndFallsBackBeforeTheRate)
{
    struct Case
    {
        double term;
        bool rateFails;
        const char *expectedLog;
        std::int32_t expectedCount;
    };
    // A term of 0 or less becomes 300 payments after termFellBack runs. When the rate fails, the
    // throw comes after the fallback is logged, so expectedCount is not checked in that case.
    const Case cases[] = {
        {25, false, "loan term rate", 300},
        {0, false, "loan term fallback rate", 300},
        {-5, false, "loan term fallback rate", 300},
        {1, false, "loan term rate", 12},
        {0, true, "loan term fallback rate", 0},
        {178956970, false, "loan term rate", 2147483640},
    };
    for (const Case &c : cases) {
        std::string log;
        // Appends each callback's name to log, space-separated, so the order of calls can be
        // compared.
        const auto note = [&log](const char *what) {
            log += log.empty() ? "" : " ";
            log += what;
        };
        // The comma operator logs first, then yields the field's value.
        const ChartInputSources sources{.loan = [&] { return note("loan"), 100000.0; },
                                        .termYears = [&] { return note("term"), c.term; },
                                        .termFellBack = [&] { note("fallback"); },
                                        .rate = [&]() -> double {
                                            note("rate");
                                            if (c.rateFails)
                                                throw EConvertError(
                                                    "'x' is not a valid floating point value");
                                            return 8.75;
                                        },
                                        .loanStep = 3,
                                        .rateStep = 3};
        if (c.rateFails) {
            EXPECT_THROW(ReadChartInputs(sources), EConvertError);
        } else {
            const ReadChartInputsResult read = ReadChartInputs(sources);
            EXPECT_EQ(read.inputs.paymentCount, c.expectedCount) << c.term;
            EXPECT_EQ(read.termFellBack, c.term <= 0) << c.term;
            EXPECT_EQ(read.inputs.loanAmount.toBytes(), store(100000.0L).toBytes());
            EXPECT_EQ(read.inputs.rate.toBytes(), store(8.75L).toBytes());
            EXPECT_EQ(read.inputs.loanIncrement.toBytes(), LoanIncrements(3).toBytes());
        }
        // Checked on both paths, so a throw must still leave the earlier reads in the log.
        EXPECT_EQ(log, c.expectedLog) << c.term;
    }
}

TEST(ReadChartInputs, TooLongATermAndABadStepAreConversionErrors)
{
    const auto read = [](double term, int loanStep) {
        // termFellBack is left empty here; the first test shows that only a term of 0 or less
        // falls back.
        return ReadChartInputs({.loan = [] { return 1000.0; },
                                .termYears = [term] { return term; },
                                .termFellBack = {},
                                .rate = [] { return 5.0; },
                                .loanStep = loanStep,
                                .rateStep = 0});
    };
    EXPECT_THROW(read(178956971, 0), EConvertError);
    // Loan step indexes -1 and 9 lie outside the tables; 8 is the last one accepted.
    EXPECT_THROW(read(25, -1), EConvertError);
    EXPECT_THROW(read(25, 9), EConvertError);
    EXPECT_NO_THROW(read(25, 8));
}
