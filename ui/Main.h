#pragma once

#include "form.h"
#include "paymentchartsource.h"
#include "regional.h"
#include "version.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace report {
class PageSource;
}
class QMenu;
class TExplorerButton;
class TFnpNumericEdit;
class TImage;
class TLabel;
class TPanel;
class TRadioGroup;
class TStringAlignGrid;
class TUrlLabel;

// The maker's web address, shown and opened by the main window and the about box.
inline QString MakerWebAddress()
{
    return QStringLiteral("https://www.example.com/");
}

// 0 until a chart has been computed, then 1.
extern int PaymentTableCalculated;

// The program's title: the application's and the main window's caption.
inline constexpr QLatin1String kProgramTitle(RATEWRIGHT_PROGRAM_TITLE);

// The program's working window: the three entry fields, the two step choices, the payment grid,
// the toolbar, the context menu and the disclaimer panel. Closing it ends the program.
class TfrmMain : public TForm, public PaymentChartSource
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    TPanel *Panel1;
    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TRadioGroup *rgInterest;
    TRadioGroup *rgLoan;
    TLabel *Label4;
    TLabel *Label5;
    TPanel *Panel2;
    TExplorerButton *btnExit;
    TExplorerButton *btnHelp;
    TImage *Image1;
    TExplorerButton *btnPrint;
    TLabel *lblTitle;
    QMenu *mnuPop;
    QAction *mnuPopPrint;
    QAction *mnuPopCopy;
    QAction *mnuPopAbout;
    QAction *mnuPopDisclaimer;
    QAction *mnuPopExit;
    TFnpNumericEdit *edtTerm;
    TUrlLabel *UrlLabel1;
    TStringAlignGrid *grdPayment;
    TPanel *pnlDisclaim;
    TLabel *Label7;
    TLabel *Label12;
    TExplorerButton *btnAgree;
    TExplorerButton *btnDisclaim;
    TFnpNumericEdit *edtLoan;
    TFnpNumericEdit *edtInterest;
    QAction *N1;
    QAction *N2;

    // The number formats the chart is written in; the user's own unless set otherwise.
    void setRegionalSettings(const RegionalSettings &settings) { m_regional = settings; }
    const RegionalSettings &regionalSettings() const { return m_regional; }

    void FormCreate(QObject *Sender);
    void SetNumlockTrue();
    void btnExitClick(QObject *Sender);
    void CalculatePaymentTable(QObject *Sender);
    void FormActivate(QObject *Sender);
    void ApplicationActivate(QObject *Sender);
    void btnHelpClick(QObject *Sender);
    void AppOnException(QObject *Sender, std::exception_ptr E);
    void btnPrintClick(QObject *Sender);
    // The report engine's preview hook: shows the prepared pages in FmPreview, modally.
    void MyPreview(const report::PageSource &Pages);
    void edtTermInvalidEntry(QObject *Sender);
    void btnAgreeClick(QObject *Sender);
    void btnDisclaimClick(QObject *Sender);
    // Puts the grid's texts on the clipboard, as tab-separated text and as an HTML table.
    void mnuPopCopyClick(QObject *Sender);

    // What the payment chart report reads: the grid and the three inputs it was computed from.
    int chartRowCount() const override;
    QString chartCell(int col, int row) const override;
    double chartLoanAmount() const override;
    double chartInterestRate() const override;
    double chartTermYears() const override;

    // Makes a fresh, hidden about box each time it is called; start-up fills it in, since the
    // box belongs to the application shell. Without it, btnHelpClick does nothing.
    std::function<std::unique_ptr<TForm>()> CreateAboutBox;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The window's construction, in mainlayout.cpp.
    void createComponents();
    void createToolbar();
    void createInputs();
    void createGrid();
    void createDisclaimer();
    void createMenu();
    void bindEvents();

    // What a recalculation reads: the three field texts and the two step items.
    struct RecalcInputs
    {
        QString loan, term, rate;
        int loanStep = 0, rateStep = 0;
        bool operator==(const RecalcInputs &) const = default;
    };
    RecalcInputs currentInputs() const;
    // The inputs of the recalculation that failed last, until one completes.
    std::optional<RecalcInputs> m_failedInputs;
    RegionalSettings m_regional = userRegionalSettings();
    // The field values of the chart on display; at start those of the placeholder chart.
    struct ChartFields
    {
        double loan = 100000, rate = 8.75, years = 25;
    };
    ChartFields m_chartFields;
};

// The one main window.
extern TfrmMain *frmMain;
