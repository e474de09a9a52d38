#include "Main.h"

#include "FnpNumericEdit.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "chartcopy.h"
#include "explorerbutton.h"
#include "label.h"
#include "mainlayout.h"
#include "matherrors.h"
#include "messagebox.h"
#include "numlock.h"
#include "panel.h"
#include "paymentchart.h"
#include "previewhook.h"
#include "printeraccess.h"
#include "radiogroup.h"
#include "regional.h"
#include "report.h"
#include "stringaligngrid.h"
#include "textstyle.h"
#include "urllabel.h"
#include "windowframe.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWindow>

int PaymentTableCalculated = 0;
TfrmMain *frmMain = nullptr;

using namespace mainlayout;

namespace {

const char *const kMathErrorMessage = QT_TRANSLATE_NOOP(
    "TfrmMain", "The results of this calculation cannot\n\rbe determined using the "
                "values you have entered.\n\r\n\rPlease try again with smaller "
                "numbers.");
const char *const kOtherErrorMessage = QT_TRANSLATE_NOOP(
    "TfrmMain", "An unidentified error has occurred.\n\r\n\rPlease contact Quindle Software.");

// The entered values' column and row on yellow, crossing at the selected centre cell.
void markCentre(TStringAlignGrid *grid)
{
    grid->setSelection(kCentreColumn, kCentreRow);
    grid->setColorCol(kCentreColumn, clYellow);
    grid->setColorRow(kCentreRow, clYellow);
}

// Where the chart goes: copied into the grid only once every cell is known.
void copyChartToGrid(const ChartTable &chart, TStringAlignGrid *grid)
{
    for (int col = 0; col < kChartColumns; ++col) {
        for (int row = 0; row < kChartRows; ++row) {
            if (col == 0 && row == 0)
                continue;
            grid->setCells(col, row, QString::fromStdString(chart.cell(col, row)));
        }
    }
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : TForm(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    frmMain = this;
    setCaption(kProgramTitle);
    setObjectName(QStringLiteral("frmMain"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clSilver);
    setPalette(palette);
    // Every text on the window is given its own font; this one is only what a child measures with
    // before that, so that the desktop's font is not loaded for it.
    setFont(Arial(11));
    resize(kClientWidth, kClientHeight);

    setFrameButtons(this, FrameButton::SystemMenu | FrameButton::Minimize | FrameButton::Close |
                              FrameButton::Resize);
    centreFrameWhenShown(this);

    createComponents();
    bindEvents();
    FormCreate(this);
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
    report::setPreviewHook(nullptr);
}

void TfrmMain::FormCreate(QObject *)
{
    PaymentTableCalculated = 0;
    markCentre(grdPayment);

    if (Application) {
        // The window's handlers replace whatever was connected before, and end when it goes.
        disconnect(Application, &TApplication::activated, nullptr, nullptr);
        disconnect(Application, &TApplication::exceptionRaised, nullptr, nullptr);
        connect(Application, &TApplication::activated, this, [this](QObject *sender) {
            runReportingErrors(sender, [&] { ApplicationActivate(sender); });
        });
        connect(Application, &TApplication::exceptionRaised, this, &TfrmMain::AppOnException);
        Application->setHintPause(0);
    }

    for (int col = 0; col < kChartColumns; ++col)
        grdPayment->setColWidths(col, 69);

    grdPayment->setCells(0, 0, tr(" Amount/Rate"));
    const char *amounts[] = {" $95,000.00",  " $96,000.00",  " $97,000.00",  " $98,000.00",
                             " $99,000.00",  " $100,000.00", " $101,000.00", " $102,000.00",
                             " $103,000.00", " $104,000.00", " $105,000.00"};
    for (int row = 1; row < kChartRows; ++row)
        grdPayment->setCells(0, row, QString::fromLatin1(amounts[row - 1]));
    const char *rates[] = {"8.00%", "8.25%", "8.50%", "8.75%", "9.00%", "9.25%", "9.50%"};
    for (int col = 1; col < kChartColumns; ++col)
        grdPayment->setCells(col, 0, QString::fromLatin1(rates[col - 1]));

    report::setPreviewHook([this](const report::PageSource &pages) { MyPreview(pages); });
    SetNumlockTrue();
}

void TfrmMain::SetNumlockTrue()
{
    // Key up and toggle off: switch the toggle on. Otherwise the keyboard stays as it is.
    if (numLockKeyState() == 0)
        setNumLockToggle(true);
}

void TfrmMain::btnExitClick(QObject *)
{
    close();
}

TfrmMain::RecalcInputs TfrmMain::currentInputs() const
{
    return {edtLoan->text(), edtTerm->text(), edtInterest->text(), rgLoan->ItemIndex(),
            rgInterest->ItemIndex()};
}

void TfrmMain::CalculatePaymentTable(QObject *)
{
    // The same inputs that just failed fail the same way: that was reported once already. Saying
    // it again would hold the user in a loop, since the message's closing moves the focus to
    // edtLoan, whose leaving runs this again, and so on for every way to the bad field. Also
    // keeps a failure from being reported again from inside its own message box.
    const RecalcInputs given = currentInputs();
    if (m_failedInputs == given)
        return;
    m_failedInputs = given;

    const ChartInputs inputs =
        ReadChartInputs({.loan = [this] { return edtLoan->Value(); },
                         .termYears = [this] { return edtTerm->Value(); },
                         .termFellBack =
                             [this] {
                                 edtTerm->setValue(kFallbackYears);
                                 showInformation(tr("The number of years must be greater than 0."));
                             },
                         .rate = [this] { return edtInterest->Value(); },
                         .loanStep = rgLoan->ItemIndex(),
                         .rateStep = rgInterest->ItemIndex()})
            .inputs;

    // A chart that fails half-way must not leave the grid half new, half old.
    ChartTable chart;
    ComputePaymentChart(inputs, m_regional, chart);
    copyChartToGrid(chart, grdPayment);

    markCentre(grdPayment);

    // The printed header names the inputs of the chart shown, not what the fields hold since.
    m_chartFields = {edtLoan->Value(), edtInterest->Value(), edtTerm->Value()};

    btnPrint->setEnabled(true);
    mnuPopPrint->setEnabled(true);
    mnuPopCopy->setEnabled(true);
    PaymentTableCalculated = 1;
    m_failedInputs.reset();
}

void TfrmMain::FormActivate(QObject *)
{
    edtLoan->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmMain::ApplicationActivate(QObject *)
{
    if (QWidget *form = Application ? Application->ActiveForm() : nullptr) {
        form->raise();
        form->activateWindow();
    }
}

void TfrmMain::btnHelpClick(QObject *)
{
    if (!CreateAboutBox)
        return;
    // What waits to be painted is painted now, before the modal box takes over.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);

    // Owned here and destroyed on every way out, also when showing it fails; the error then
    // goes on to the application's handler.
    const std::unique_ptr<TForm> box = CreateAboutBox();
    centreFrameWhenShown(box.get(), frameGeometry());
    if (compositorPlacesWindows() && windowHandle()) {
        // On Wayland the compositor places the box, over the window it is the child of.
        box->winId();
        box->windowHandle()->setTransientParent(windowHandle());
    }
    box->ShowModal();
}

void TfrmMain::AppOnException(QObject *, std::exception_ptr E)
{
    bool mathError = false;
    // A print that failed says why behind the message, for whoever helps the user with it.
    QString details;
    try {
        std::rethrow_exception(E);
    } catch (const EMathError &) {
        mathError = true;
    } catch (const report::PrintError &printError) {
        details = QString::fromStdString(printError.what());
    } catch (...) {
    }
    showInformation(tr(mathError ? kMathErrorMessage : kOtherErrorMessage), tr("Information"),
                    details);
}

void TfrmMain::btnPrintClick(QObject *)
{
    // Prepared afresh for every command: the rows, the header values and the time of now. The
    // pages live while the hook shows them and are released on every way out.
    QRPaymentChart->Rep->setPreviewCaption(tr("Preview of Ratewright Chart"));
    QRPaymentChart->Rep->setProgressCaption(tr("Preparing Ratewright Chart"));
    QRPaymentChart->Rep->Preview();
}

void TfrmMain::MyPreview(const report::PageSource &Pages)
{
    FmPreview->ShowPages(&Pages);
}

int TfrmMain::chartRowCount() const
{
    return grdPayment->RowCount();
}

QString TfrmMain::chartCell(int col, int row) const
{
    return grdPayment->Cells(col, row);
}

double TfrmMain::chartLoanAmount() const
{
    return m_chartFields.loan;
}

double TfrmMain::chartInterestRate() const
{
    return m_chartFields.rate;
}

double TfrmMain::chartTermYears() const
{
    return m_chartFields.years;
}

void TfrmMain::edtTermInvalidEntry(QObject *)
{
    showInformation(tr("The number of years must be between 1 and 999."));
    edtTerm->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::btnDisclaimClick(QObject *)
{
    pnlDisclaim->show();
    pnlDisclaim->raise();
    grdPayment->setEnabled(false);
    for (TExplorerButton *button : {btnExit, btnHelp, btnPrint, btnDisclaim})
        button->setEnabled(false);
    lblTitle->setEnabled(false);
    UrlLabel1->setEnabled(false);
}

void TfrmMain::btnAgreeClick(QObject *)
{
    pnlDisclaim->hide();
    grdPayment->setEnabled(true);
    btnExit->setEnabled(true);
    btnHelp->setEnabled(true);
    if (PaymentTableCalculated == 1)
        btnPrint->setEnabled(true);
    btnDisclaim->setEnabled(true);
    lblTitle->setEnabled(true);
    UrlLabel1->setEnabled(true);
}

void TfrmMain::mnuPopCopyClick(QObject *)
{
    std::vector<QStringList> rows(std::size_t(grdPayment->RowCount()));
    for (int row = 0; row < grdPayment->RowCount(); ++row)
        for (int col = 0; col < grdPayment->ColCount(); ++col)
            rows[std::size_t(row)] << grdPayment->Cells(col, row);
    const ChartClipboardTexts texts = ChartForClipboard(rows, kCentreColumn, kCentreRow);
    auto *data = new QMimeData;
    data->setText(texts.plain);
    data->setHtml(texts.html);
    QGuiApplication::clipboard()->setMimeData(data);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent *event)
{
    mnuPop->popup(event->globalPos());
    event->accept();
}
