// ratewright-chart: the payment chart on the command line, for scripting and checking.

#include "chartformats.h"
#include "matherrors.h"
#include "numbertext.h"
#include "payment.h"
#include "paymentchart.h"
#include "regionalsettings.h"

#include "Qrchart.h"
#include "language.h"
#include "paymentchartsource.h"
#include "report.h"
#include "safesave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kUsage = R"(Usage:
  ratewright-chart [OPTIONS] payment PRINCIPAL RATE COUNT
  ratewright-chart [OPTIONS] chart LOAN YEARS RATE LOAN_STEP RATE_STEP [--csv]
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
           --csv writes the same texts as CSV (RFC 4180): cells without their padding
           blanks, separated by commas, quoted where they hold a comma, a quote or a line
           break (a quote doubled), each line ending in CR LF.
  report   The chart of `chart` laid out as the printed report and written as a PDF to FILE,
           or to standard output when FILE is "-". FILE is written only when the whole PDF is
           made: a new file beside it then replaces it, keeping its permissions and (where
           allowed) its owner; other hard links to it keep the old contents. A symbolic link
           is followed to the file it names. A FILE that exists and is no regular file (a
           directory, a device, a FIFO, a socket) is refused and left alone. The header shows
           the values as the entry fields hold them (loan 2 decimals, years 0, rate 3). The
           page is the default printer's paper and printable area, or the locale's default
           paper without a printer. --printable-height makes the printable area UNITS layout
           units (1/96 inch) high, from 208 to 10000, keeping its width. --print also sends
           the pages to the default printer as one job (nothing without a printer), before
           FILE is written, so that a job that fails leaves FILE as it was; with --print,
           --pdf may be left out. SOURCE_DATE_EPOCH, when set, is the time after
           "Printed at": whole seconds since 1970, from 0 to 253402300799 (the end of year
           9999); any other value is reported on stderr and the current time is printed.
           No display is used, whatever QT_QPA_PLATFORM says.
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

Regional texts in the PDF are decoded from the locale's character set; `chart`, `payment` and
`format` write them in it, as the locale's bytes.

Exit status: 0 success; 2 a bad argument, a conversion error or a file or module that fails (one
line on stderr); 3 a math error (its class name, EInvalidOp, EZeroDivide or EOverflow, on
stderr).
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

// The smallest printable height that holds a page header, one row and the footer.
constexpr int kLeastPrintableHeight = 75 + 24 + 109;
constexpr int kMostPrintableHeight = 10000;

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

// A cell as a CSV field: without the blanks that pad it in the grid, quoted where it must be.
std::string csvField(const std::string &cell)
{
    const std::size_t first = cell.find_first_not_of(' ');
    const std::string text = first == std::string::npos
                                 ? std::string()
                                 : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

void printChart(const std::vector<std::string> &args, const RegionalSettings &settings, bool csv)
{
    ChartTable table;
    computeChart(args, settings, table);
    for (int row = 0; row < kChartRows; ++row) {
        std::string line;
        for (int column = 0; column < kChartColumns; ++column) {
            if (column > 0)
                line += csv ? ',' : '\t';
            line += csv ? csvField(table.cell(column, row)) : table.cell(column, row);
        }
        std::cout << line << (csv ? "\r\n" : "\n");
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
        // The corner as the window prints it, in the user's language; the CSV keeps English.
        if (col == 0 && row == 0)
            return QCoreApplication::translate("TfrmMain", " Amount/Rate");
        return QString::fromStdString(m_table.cell(col, row));
    }
    double chartLoanAmount() const override { return m_fields.loan; }
    double chartInterestRate() const override { return m_fields.rate; }
    double chartTermYears() const override { return m_fields.years; }

private:
    const ChartTable &m_table;
    ChartFields m_fields;
};

// The moment after "Printed at" from SOURCE_DATE_EPOCH: whole seconds since 1970, up to the
// last second of year 9999. Nothing, for the current time, when it is unset or empty, or (with a
// warning) when it holds anything else.
std::optional<qint64> sourceDateEpoch()
{
    const char *text = std::getenv("SOURCE_DATE_EPOCH");
    if (!text || !*text)
        return std::nullopt;
    constexpr qint64 kLast = 253402300799;
    const std::string_view digits = text;
    qint64 seconds = -1;
    if (digits.size() <= std::to_string(kLast).size() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (seconds >= 0 && seconds <= kLast)
        return seconds;
    std::cerr << "ratewright-chart: SOURCE_DATE_EPOCH is not a whole number of seconds from 0 to "
              << kLast << ": '" << text << "'; the current time is printed\n";
    return std::nullopt;
}

void printReport(const std::vector<std::string> &args, const RegionalSettings &settings,
                 const ReportOptions &options, int argc, char **argv)
{
    if (options.pdfFile.empty() && !options.print)
        throw UsageError("report needs --pdf FILE or --print");
    std::optional<double> printableHeight;
    if (!options.printableHeight.empty()) {
        const double height = numberArgument(options.printableHeight);
        if (!(height >= kLeastPrintableHeight && height <= kMostPrintableHeight))
            throw ValueError(
                "--printable-height must be from " + std::to_string(kLeastPrintableHeight) +
                " to " + std::to_string(kMostPrintableHeight) +
                " (the page header, one row and the footer take " +
                std::to_string(kLeastPrintableHeight) + "): '" + options.printableHeight + "'");
        printableHeight = height;
    }

    ChartTable table;
    const ChartFields fields = computeChart(args, settings, table);
    const std::optional<qint64> epoch = sourceDateEpoch();

    // No window is ever shown, so the offscreen platform, which needs no display, whatever the
    // environment names: another platform would end the program without a display. Qt's own
    // notes about the session (a missing runtime folder and the like) are not this tool's
    // output; its errors are, as one line, and a fatal one ends the tool like any other error.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtCriticalMsg && type != QtFatalMsg)
            return;
        std::cerr << "ratewright-chart: " << text.section(u'\n', 0, 0).toStdString() << '\n';
        if (type == QtFatalMsg) {
            std::fflush(nullptr);
            std::_Exit(2);
        }
    });
    QGuiApplication application(argc, argv);
    // The report is for a person: in French for a French-speaking user. The tool's own messages
    // stay English for the scripts that read them.
    installUserLanguage();

    TableSource source(table, fields);
    TQRPaymentChart chart;
    chart.setSource(&source);
    chart.setRegionalSettings(settings);
    // The page geometry and the preparation load the printing module, which may fail.
    try {
        if (printableHeight) {
            report::PageGeometry geometry = report::defaultPageGeometry();
            geometry.paper.rheight() += *printableHeight - geometry.printable.height();
            geometry.printable.setHeight(*printableHeight);
            chart.Rep->setPageGeometry(geometry);
        }
        if (epoch)
            chart.Rep->setClock([when = *epoch] { return QDateTime::fromSecsSinceEpoch(when); });

        const std::unique_ptr<report::PreparedReport> pages = chart.Rep->Prepare();
        const auto writePdf = [&pages](QIODevice &device) { pages->writePdf(device); };
        // The file name stays in the bytes it was given: a name in the locale's character set
        // need not be UTF-8. The file is replaced last, so that a print job that fails leaves
        // it as it was; a target that cannot be written is refused before anything is printed.
        const bool toFile = !options.pdfFile.empty() && options.pdfFile != "-";
        if (toFile)
            report::checkSaveTarget(options.pdfFile);
        // --print asks for a printer: having none is an error here, not a quiet nothing.
        if (options.print && !pages->print())
            throw ValueError("there is no default printer to print on (lpstat -d)");
        if (options.pdfFile == "-")
            report::writeStandardOutput(writePdf);
        else if (toFile)
            report::saveFile(options.pdfFile, writePdf);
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
    // Text output keeps the locale's bytes, for a terminal in the locale's character set; the
    // PDF takes UTF-8, and so do its settings, options included.
    RegionalSettings settings = currentRegionalSettings();
    RegionalSettings reportSettings = currentRegionalSettingsUtf8();
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    const auto utf8 = [&ctype](const std::string &text) {
        return localeTextToUtf8(text, ctype.c_str());
    };

    std::vector<std::string> words;
    ReportOptions reportOptions;
    bool csv = false;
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
        if (arg == "--csv") {
            csv = true;
            continue;
        }
        if (arg.rfind("--", 0) == 0 && arg.size() > 2 && !(arg[2] >= '0' && arg[2] <= '9')) {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            const std::string value = argv[++i];
            if (arg == "--currency") {
                settings.currencySymbol = value;
                reportSettings.currencySymbol = utf8(value);
            } else if (arg == "--positive-pattern") {
                settings.positiveCurrencyPattern = intArgument(value, 0, 3, "--positive-pattern");
                reportSettings.positiveCurrencyPattern = settings.positiveCurrencyPattern;
            } else if (arg == "--negative-pattern") {
                settings.negativeCurrencyPattern = intArgument(value, 0, 15, "--negative-pattern");
                reportSettings.negativeCurrencyPattern = settings.negativeCurrencyPattern;
            } else if (arg == "--thousands") {
                settings.thousandsSeparator = value;
                reportSettings.thousandsSeparator = utf8(value);
            } else if (arg == "--decimal") {
                settings.decimalSeparator = value;
                reportSettings.decimalSeparator = utf8(value);
            } else if (arg == "--pdf") {
                reportOptions.pdfFile = value;
            } else if (arg == "--printable-height") {
                reportOptions.printableHeight = value;
            } else {
                throw UsageError("unknown option " + arg);
            }
            continue;
        }
        words.push_back(arg);
    }
    if (words.empty())
        throw UsageError("no command given");

    const std::string command = words.front();
    words.erase(words.begin());
    if (csv && command != "chart")
        throw UsageError("--csv goes with chart only");
    if (command == "payment")
        printPayment(words, settings);
    else if (command == "chart")
        printChart(words, settings, csv);
    else if (command == "report")
        printReport(words, reportSettings, reportOptions, argc, argv);
    else if (command == "format")
        printFormats(words, settings);
    else
        throw UsageError("unknown command " + command);
    return 0;
}

// An error as one line on stderr: texts from the system or from Qt may hold line breaks.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const EMathError &e) {
        std::cerr << e.className() << '\n';
        return 3;
    } catch (const UsageError &e) {
        std::cerr << "ratewright-chart: " << oneLine(e.what())
                  << "; try 'ratewright-chart --help'\n";
        return 2;
    } catch (const std::exception &e) {
        // A conversion error, a bad value, a file or module that fails.
        std::cerr << "ratewright-chart: " << oneLine(e.what()) << '\n';
        return 2;
    }
}
