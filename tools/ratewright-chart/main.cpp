// ratewright-chart: the payment chart on the command line, for scripting and checking.

#include "chartformats.h"
#include "matherrors.h"
#include "numbertext.h"
#include "payment.h"
#include "paymentchart.h"
#include "regionalsettings.h"

#include "Qrchart.h"
#include "paymentchartsource.h"
#include "report.h"

#include <QDateTime>
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char *kUsage = R"(Usage:
  ratewright-chart [OPTIONS] payment PRINCIPAL RATE COUNT
  ratewright-chart [OPTIONS] chart LOAN YEARS RATE LOAN_STEP RATE_STEP
  ratewright-chart [OPTIONS] report LOAN YEARS RATE LOAN_STEP RATE_STEP --pdf FILE
                   [--printable-height UNITS] [--print]
  ratewright-chart [OPTIONS] format VALUE

Commands:
  payment  The monthly payment of PRINCIPAL at the nominal annual RATE (percent, compounded
           twice a year) over COUNT monthly payments: the stored payment with 15 significant
           digits, a tab, and its six bytes in hex, byte 0 first.
  chart    The 12 rows of the payment chart, 8 tab-separated cells a row, exactly as the
           window's grid holds them. LOAN_STEP and RATE_STEP are item indices 0-8:
             loan steps  100 250 500 1000 2000 2500 3000 4000 5000
             rate steps  .10 .125 .20 .25 .333 .375 .5 .75 1.0
           YEARS of zero or less becomes 25 (with a message on stderr); YEARS that is no
           whole number, or too large for a 32-bit payment count, is a conversion error.
  report   The chart of `chart` laid out as the printed report and written as a PDF to FILE
           (replaced whole, or left alone on an error). The header shows the values as the
           entry fields hold them (loan 2 decimals, years 0, rate 3). The page is the default
           printer's paper and printable area, or the locale's default paper without a
           printer. --printable-height makes the printable area UNITS layout units (1/96
           inch) high, from 184 to 10000, keeping its width. --print also sends the pages to
           the default printer as one job (nothing without a printer); with --print, --pdf
           may be left out. SOURCE_DATE_EPOCH (seconds since 1970), when set, is the time
           after "Printed at".
  format   VALUE in the general format with 5 and with 15 digits, and in the currency
           format, tab-separated.

Numbers use "." as the decimal separator and are read as an entry field reads them: to the
nearest double, then stored as a six-byte real where the calculation holds them.

Regional settings come from the locale (LC_MONETARY, LC_NUMERIC); the C locale gives "$",
positive pattern 0, negative pattern 0, "," and ".". Options override them:
  --currency S            currency symbol
  --positive-pattern N    0-3:  $n, n$, $ n, n $
  --negative-pattern N    0-15: ($n), -$n, $-n, $n-, (n$), -n$, n-$, n$-, -n $, -$ n,
                                n $-, $ n-, $ -n, n- $, ($ n), (n $)
  --thousands C           thousands separator
  --decimal C             decimal separator
  --help                  this text

Exit status: 0 success; 2 a bad argument or a conversion error (a message on stderr);
3 a math error (its class name, EInvalidOp, EZeroDivide or EOverflow, on stderr).
)";

// A bad command line: exit 2.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A bad value or a file that cannot be written: exit 2 with a one-line message.
struct ValueError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// What `report` needs besides the chart's arguments.
struct ReportOptions
{
    std::string pdfFile;
    std::string printableHeight;
    bool print = false;
};

int intArgument(const std::string &text, int low, int high, const char *what)
{
    std::int32_t value = 0;
    try {
        value = TextToInt32(text);
    } catch (const EConvertError &) {
        throw UsageError(std::string(what) + " must be a whole number: '" + text + "'");
    }
    if (value < low || value > high)
        throw UsageError(std::string(what) + " must be from " + std::to_string(low) + " to " +
                         std::to_string(high) + ": '" + text + "'");
    return value;
}

double numberArgument(const std::string &text)
{
    return TextToFloat(text, ".");
}

void printPayment(const std::vector<std::string> &args, const RegionalSettings &settings)
{
    if (args.size() != 3)
        throw UsageError("payment takes PRINCIPAL RATE COUNT");
    const SixByteReal principal = store(numberArgument(args[0]));
    const SixByteReal rate = store(numberArgument(args[1]));
    const std::int32_t count = TextToInt32(args[2]);
    const SixByteReal payment = CalcCanadianPayment(principal, rate, count);

    std::string line = FormatGeneral(payment, 15, settings) + '\t';
    char hex[4];
    bool first = true;
    for (const std::uint8_t byte : payment.toBytes()) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        if (!first)
            line += ' ';
        line += hex;
        first = false;
    }
    std::cout << line << '\n';
}

// The chart's inputs as the window holds them: the fields' values after the term fallback.
struct ChartFields
{
    double loan = 0;
    double years = 0;
    double rate = 0;
};

ChartFields computeChart(const std::vector<std::string> &args, const RegionalSettings &settings,
                         ChartTable &table)
{
    if (args.size() != 5)
        throw UsageError("chart takes LOAN YEARS RATE LOAN_STEP RATE_STEP");
    const int loanStep = intArgument(args[3], 0, kIncrementCount - 1, "LOAN_STEP");
    const int rateStep = intArgument(args[4], 0, kIncrementCount - 1, "RATE_STEP");

    const ReadChartInputsResult read = ReadChartInputs(
        {.loan = [&] { return numberArgument(args[0]); },
         .termYears = [&] { return numberArgument(args[1]); },
         .termFellBack = [] { std::cerr << "The number of years must be greater than 0.\n"; },
         .rate = [&] { return numberArgument(args[2]); },
         .loanStep = loanStep,
         .rateStep = rateStep});

    table.setCell(0, 0, " Amount/Rate");
    ComputePaymentChart(read.inputs, settings, table);

    // An entry field keeps its number as text with its decimals.
    const auto asField = [](double value, int decimals) {
        return TextToFloat(FloatToFixed(value, decimals, "."), ".");
    };
    return {asField(numberArgument(args[0]), 2), double(read.years),
            asField(numberArgument(args[2]), 3)};
}

void printChart(const std::vector<std::string> &args, const RegionalSettings &settings)
{
    ChartTable table;
    computeChart(args, settings, table);
    for (int row = 0; row < kChartRows; ++row) {
        std::string line;
        for (int column = 0; column < kChartColumns; ++column) {
            if (column > 0)
                line += '\t';
            line += table.cell(column, row);
        }
        std::cout << line << '\n';
    }
}

// The computed chart and fields as the report reads them from the window.
class TableSource : public PaymentChartSource
{
public:
    TableSource(const ChartTable &table, const ChartFields &fields)
        : m_table(table), m_fields(fields)
    {
    }
    int chartRowCount() const override { return kChartRows; }
    QString chartCell(int col, int row) const override
    {
        return QString::fromStdString(m_table.cell(col, row));
    }
    double chartLoanAmount() const override { return m_fields.loan; }
    double chartInterestRate() const override { return m_fields.rate; }
    double chartTermYears() const override { return m_fields.years; }

private:
    const ChartTable &m_table;
    ChartFields m_fields;
};

void printReport(const std::vector<std::string> &args, const RegionalSettings &settings,
                 const ReportOptions &options, int argc, char **argv)
{
    if (options.pdfFile.empty() && !options.print)
        throw UsageError("report needs --pdf FILE or --print");
    std::optional<double> printableHeight;
    if (!options.printableHeight.empty()) {
        const double height = numberArgument(options.printableHeight);
        if (!(height >= 184 && height <= 10000))
            throw ValueError("--printable-height must be from 184 to 10000 (the page header "
                             "and the footer take 184): '" +
                             options.printableHeight + "'");
        printableHeight = height;
    }
    std::optional<qint64> epoch;
    if (const char *text = std::getenv("SOURCE_DATE_EPOCH"); text && *text) {
        try {
            epoch = std::stoll(text);
        } catch (const std::exception &) {
            throw ValueError(std::string("SOURCE_DATE_EPOCH is not a number: '") + text + "'");
        }
    }

    ChartTable table;
    const ChartFields fields = computeChart(args, settings, table);

    // No window is ever shown: the offscreen platform needs no display. Qt's own notes about
    // the session (a missing runtime folder and the like) are not this tool's output.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::cerr << "ratewright-chart: " << text.toStdString() << '\n';
    });
    QGuiApplication application(argc, argv);

    TableSource source(table, fields);
    TQRPaymentChart chart;
    chart.setSource(&source);
    chart.setRegionalSettings(settings);
    if (printableHeight) {
        report::PageGeometry geometry = report::defaultPageGeometry();
        geometry.paper.rheight() += *printableHeight - geometry.printable.height();
        geometry.printable.setHeight(*printableHeight);
        chart.Rep->setPageGeometry(geometry);
    }
    if (epoch)
        chart.Rep->setClock([when = *epoch] { return QDateTime::fromSecsSinceEpoch(when); });

    const std::unique_ptr<report::PreparedReport> pages = chart.Rep->Prepare();
    try {
        if (!options.pdfFile.empty())
            pages->writePdf(QString::fromStdString(options.pdfFile));
        // --print asks for a printer: having none is an error here, not a quiet nothing.
        if (options.print && !pages->print())
            throw ValueError("there is no default printer to print on (lpstat -d)");
    } catch (const std::runtime_error &e) {
        throw ValueError(e.what());
    }
}

void printFormats(const std::vector<std::string> &args, const RegionalSettings &settings)
{
    if (args.size() != 1)
        throw UsageError("format takes VALUE");
    const Extended value = numberArgument(args[0]);
    std::cout << FormatGeneral(value, 5, settings) << '\t' << FormatGeneral(value, 15, settings)
              << '\t' << FormatCurrency(value, settings) << '\n';
}

int run(int argc, char **argv)
{
    std::setlocale(LC_ALL, "");
    RegionalSettings settings = CurrentRegionalSettings();

    std::vector<std::string> words;
    ReportOptions reportOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--print") {
            reportOptions.print = true;
            continue;
        }
        if (arg.rfind("--", 0) == 0 && arg.size() > 2 && !(arg[2] >= '0' && arg[2] <= '9')) {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--currency")
                settings.currencySymbol = value;
            else if (arg == "--positive-pattern")
                settings.positiveCurrencyPattern = intArgument(value, 0, 3, "--positive-pattern");
            else if (arg == "--negative-pattern")
                settings.negativeCurrencyPattern = intArgument(value, 0, 15, "--negative-pattern");
            else if (arg == "--thousands")
                settings.thousandsSeparator = value;
            else if (arg == "--decimal")
                settings.decimalSeparator = value;
            else if (arg == "--pdf")
                reportOptions.pdfFile = value;
            else if (arg == "--printable-height")
                reportOptions.printableHeight = value;
            else
                throw UsageError("unknown option " + arg);
            continue;
        }
        words.push_back(arg);
    }
    if (words.empty())
        throw UsageError("no command given");

    const std::string command = words.front();
    words.erase(words.begin());
    if (command == "payment")
        printPayment(words, settings);
    else if (command == "chart")
        printChart(words, settings);
    else if (command == "report")
        printReport(words, settings, reportOptions, argc, argv);
    else if (command == "format")
        printFormats(words, settings);
    else
        throw UsageError("unknown command " + command);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const EMathError &e) {
        std::cerr << e.className() << '\n';
        return 3;
    } catch (const EConvertError &e) {
        std::cerr << "ratewright-chart: " << e.what() << '\n';
        return 2;
    } catch (const ValueError &e) {
        std::cerr << "ratewright-chart: " << e.what() << '\n';
        return 2;
    } catch (const UsageError &e) {
        std::cerr << "ratewright-chart: " << e.what() << "\nTry 'ratewright-chart --help'.\n";
        return 2;
    }
}
