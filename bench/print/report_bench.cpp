// The payment chart report: preparing its pages, writing them as a PDF, and the whole
// `ratewright-chart report --pdf` process measured beside `ratewright-chart chart`.

#include "Qrchart.h"
#include "paymentchartsource.h"
#include "report.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifndef RATEWRIGHT_CHART
// Started by posix_spawn without a PATH search, so a bare name like this default resolves against
// the current working directory.
#define RATEWRIGHT_CHART "ratewright-chart"
#endif

extern char **environ;

namespace {

// The default chart's texts, as the grid holds them.
class Chart : public PaymentChartSource
{
public:
    int chartRowCount() const override { return 12; }
    // Row 0 holds the column headings; every other row returns the same amount and payment, so all
    // 12 rows give the report identical cells.
    QString chartCell(int col, int row) const override
    {
        if (row == 0)
            return col == 0 ? QStringLiteral(" Amount/Rate") : QStringLiteral("  8.75%");
        return col == 0 ? QStringLiteral(" $100,000.00") : QStringLiteral(" $811.61");
    }
    double chartLoanAmount() const override { return 100000; }
    double chartInterestRate() const override { return 8.75; }
    double chartTermYears() const override { return 25; }
};

// A fixed page with a margin of 13 on every side (13 + 767 + 13 = 793 across, 13 + 1097 + 13 =
// 1123 down), so timings do not depend on an installed printer.
report::PageGeometry a4()
{
    report::PageGeometry geometry;
    geometry.paper = QSizeF(793, 1123);
    geometry.printable = QRectF(13, 13, 767, 1097);
    geometry.printerName = QStringLiteral("Bench");
    return geometry;
}

// Times only Prepare: source and geometry are set once outside the loop, and reading pageCount
// keeps the result from being optimized away.
void BM_PrepareReport(benchmark::State &state)
{
    Chart chart;
    TQRPaymentChart report;
    report.setSource(&chart);
    report.Rep->setPageGeometry(a4());
    for (auto _ : state) {
        auto pages = report.Rep->Prepare();
        benchmark::DoNotOptimize(pages->pageCount());
    }
}
BENCHMARK(BM_PrepareReport)->Unit(benchmark::kMicrosecond);

// With the default printer's paper looked up, as the print command does.
void BM_PrepareReportOnDefaultPaper(benchmark::State &state)
{
    Chart chart;
    TQRPaymentChart report;
    report.setSource(&chart);
    // No setPageGeometry, so this differs from BM_PrepareReport only in leaving the page geometry
    // to the report itself.
    for (auto _ : state) {
        auto pages = report.Rep->Prepare();
        benchmark::DoNotOptimize(pages->pageCount());
    }
}
BENCHMARK(BM_PrepareReportOnDefaultPaper)->Unit(benchmark::kMicrosecond);

void BM_WritePdf(benchmark::State &state)
{
    Chart chart;
    TQRPaymentChart report;
    report.setSource(&chart);
    report.Rep->setPageGeometry(a4());
    // Pages are prepared once, outside the loop, so each iteration measures only the PDF writing,
    // always to the same path inside a directory removed when dir goes out of scope.
    const auto pages = report.Rep->Prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.pdf"));
    for (auto _ : state)
        pages->writePdf(file);
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

// Runs the tool with `args` and waits for it; false when it fails.
bool run(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    std::string program = RATEWRIGHT_CHART;
    argv.push_back(program.data());
    // posix_spawn takes non-const char pointers, so the arguments are copied into strings that
    // live until the spawn returns; argv ends with the required nullptr.
    std::vector<std::string> copies = args;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is sent to /dev/null; the tool's standard error still reaches the
    // benchmark's terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProcessChart(benchmark::State &state)
{
    for (auto _ : state) {
        if (!run({"chart", "100000", "25", "8.75", "3", "3"})) {
            state.SkipWithError("ratewright-chart chart failed");
            break;
        }
    }
}
// Real time, since the work runs in a child process whose CPU time this process does not count.
BENCHMARK(BM_ProcessChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessReportPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("chart.pdf")).toStdString();
    for (auto _ : state) {
        // The same arguments as BM_ProcessChart plus --pdf, so the gap between the two is the PDF
        // report's cost.
        if (!run({"report", "100000", "25", "8.75", "3", "3", "--pdf", file})) {
            state.SkipWithError("ratewright-chart report failed");
            break;
        }
    }
}
BENCHMARK(BM_ProcessReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The Qt application exists before any benchmark runs and removes its own options first;
    // Google Benchmark then takes its flags, and anything left over ends the program with 1.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
