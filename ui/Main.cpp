#include "Main.h"

#include "FnpNumericEdit.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "chartcopy.h"
#include "explorerbutton.h"
#include "image.h"
#include "label.h"
#include "mainpictures.h"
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
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

int PaymentTableCalculated = 0;
TfrmMain *frmMain = nullptr;

namespace {

const QColor clSilver(192, 192, 192);
const QColor clYellow(255, 255, 0);
const QColor clBlue(0, 0, 255);
const QColor clRed(255, 0, 0);

constexpr int kClientWidth = 564; // an outer size of 572 x 412 with the classic frame
constexpr int kClientHeight = 386;
constexpr int kToolbarHeight = 32;
constexpr int kInputsHeight = 97;
constexpr int kGridHeight = 257;

const char kMathErrorMessage[] =
    "The results of this calculation cannot\n\rbe determined using the "
    "values you have entered.\n\r\n\rPlease try again with smaller "
    "numbers.";
const char kOtherErrorMessage[] =
    "An unidentified error has occurred.\n\r\n\rPlease contact Quindle Software.";

TLabel *makeLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new TLabel(caption, parent);
    label->setFont(Arial(11));
    SetTextColor(label, Qt::black);
    label->move(left, top);
    label->adjustSize();
    return label;
}

TExplorerButton *makeToolButton(QWidget *parent, const PictureDrawing &picture, const QString &hint,
                                int left)
{
    auto *button = new TExplorerButton(parent);
    button->setPicture(DrawnPicture(picture));
    button->setIconOnly(true);
    button->setShowBevel(true);
    button->setHint(hint);
    button->setAccessibleName(hint);
    button->setGeometry(left, 4, 25, 24);
    return button;
}

QFont fieldFont()
{
    return Arial(12, true);
}

TFnpNumericEdit *makeField(QWidget *parent, int top, int decimals, double value, int maxLength,
                           const QString &name)
{
    auto *field = new TFnpNumericEdit(parent);
    field->setFont(fieldFont());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    // Alignment and decimals before the value, so the value takes the field's own format.
    field->setAlignment(Qt::AlignCenter);
    field->setDecimals(decimals);
    field->setValue(value);
    field->setMaxLength(maxLength);
    field->setGeometry(290, top, 93, 23);
    field->setAccessibleName(name);
    return field;
}

TRadioGroup *makeStepGroup(QWidget *parent, int left, const QStringList &items, const QString &name)
{
    auto *group = new TRadioGroup(parent);
    group->setFont(Arial(11));
    SetTextColor(group, Qt::black);
    group->setItems(items);
    group->setColumns(3);
    group->setItemIndex(3);
    group->setGeometry(left, 21, 159, 66);
    group->setAccessibleName(name);
    return group;
}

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

    SetFrameButtons(this, TFrameButton::SystemMenu | TFrameButton::Minimize | TFrameButton::Close |
                              TFrameButton::Resize);
    CentreFrameWhenShown(this);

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

void TfrmMain::createComponents()
{
    // Children are made in tab order, which Qt takes from the order of creation.
    Panel2 = new TPanel(this);
    Panel1 = new TPanel(this);
    for (TPanel *panel : {Panel2, Panel1}) {
        panel->setColor(clSilver);
        panel->setBevelOuter(TBevelCut::Raised);
    }
    createInputs();
    createToolbar();
    createGrid();
    createDisclaimer();
    createMenu();

    // The tab order: the input panel (fields, then the step groups), the toolbar, the grid
    // (skipped by Tab), the disclaimer's button.
    setTabOrder(edtLoan, edtTerm);
    setTabOrder(edtTerm, edtInterest);
    setTabOrder(edtInterest, rgLoan);
    setTabOrder(rgLoan, rgInterest);
}

void TfrmMain::createInputs()
{
    Panel1->setGeometry(0, kToolbarHeight, kClientWidth, kInputsHeight);

    Image1 = new TImage(Panel1);
    Image1->setPicture(DrawnPicture(MainPictures::Logo));
    Image1->setGeometry(4, 1, 68, 93);
    Image1->setAccessibleName(QStringLiteral("Quindle Software logo"));

    Label4 = makeLabel(Panel1, QStringLiteral("Increment Loan Amounts By:"), 93, 7);
    Label1 = makeLabel(Panel1, QStringLiteral("Loan:"), 259, 17);
    Label3 = makeLabel(Panel1, QStringLiteral("Years:"), 253, 43);
    Label2 = makeLabel(Panel1, QStringLiteral("Rate:"), 261, 69);
    Label5 = makeLabel(Panel1, QStringLiteral("Increment Interest Rates By:"), 404, 7);

    {
        const ApplicationFontScope madeInFieldFont(fieldFont());
        edtLoan = makeField(Panel1, 13, 2, 100000.0, 16, QStringLiteral("Loan"));
        edtTerm = makeField(Panel1, 39, 0, 25.0, 0, QStringLiteral("Years"));
        edtInterest = makeField(Panel1, 65, 3, 8.75, 16, QStringLiteral("Rate"));
    }
    Label1->setBuddy(edtLoan);
    Label3->setBuddy(edtTerm);
    Label2->setBuddy(edtInterest);

    rgLoan =
        makeStepGroup(Panel1, 83,
                      {QStringLiteral(" 100"), QStringLiteral(" 250"), QStringLiteral(" 500"),
                       QStringLiteral(" 1000"), QStringLiteral(" 2000"), QStringLiteral(" 2500"),
                       QStringLiteral(" 3000"), QStringLiteral(" 4000"), QStringLiteral(" 5000")},
                      QStringLiteral("Increment loan amounts by"));
    rgInterest =
        makeStepGroup(Panel1, 393,
                      {QStringLiteral("  .10"), QStringLiteral("  .125"), QStringLiteral("  .20"),
                       QStringLiteral("  .25"), QStringLiteral("  .333"), QStringLiteral("  .375"),
                       QStringLiteral("  .5"), QStringLiteral("  .75"), QStringLiteral(" 1.0")},
                      QStringLiteral("Increment interest rates by"));
}

void TfrmMain::createToolbar()
{
    Panel2->setGeometry(0, 0, kClientWidth, kToolbarHeight);

    lblTitle = makeLabel(Panel2, QStringLiteral("Quindle Software"), 16, 7);
    lblTitle->setFont(Arial(16, true));
    lblTitle->adjustSize();

    UrlLabel1 = new TUrlLabel(Panel2);
    UrlLabel1->setCaption(MakerWebAddress());
    UrlLabel1->setUrl(UrlLabel1->Caption());
    QFont linkFont = Arial(11);
    linkFont.setUnderline(true);
    UrlLabel1->setFont(linkFont);
    SetTextColor(UrlLabel1, clBlue);
    UrlLabel1->setGeometry(218, 9, 148, 14);
    UrlLabel1->setAccessibleName(QStringLiteral("Quindle Software web site"));

    btnPrint = makeToolButton(Panel2, MainPictures::Print, QStringLiteral("Print Preview"), 408);
    btnDisclaim = makeToolButton(Panel2, MainPictures::Info, QStringLiteral("Disclaimer"), 449);
    btnHelp = makeToolButton(Panel2, MainPictures::Help, QStringLiteral("About..."), 491);
    btnExit = makeToolButton(Panel2, MainPictures::Exit, QStringLiteral("Exit"), 532);
    btnPrint->setEnabled(false);
}

void TfrmMain::createGrid()
{
    grdPayment = new TStringAlignGrid(kChartColumns, kChartRows, this);
    grdPayment->setGeometry(0, kToolbarHeight + kInputsHeight, kClientWidth, kGridHeight);
    grdPayment->setFixedCols(1);
    grdPayment->setFixedRows(1);
    grdPayment->setDefaultRowHeight(20);
    grdPayment->setFont(Arial(11));
    grdPayment->setColor(Qt::white);
    grdPayment->setFixedColor(clSilver);
    grdPayment->setSelectedCellColor(clYellow);
    grdPayment->setSelectedFontColor(Qt::black);
    grdPayment->setAccessibleName(QStringLiteral("Payment chart"));
}

void TfrmMain::createDisclaimer()
{
    pnlDisclaim = new TPanel(this);
    pnlDisclaim->setColor(clSilver);
    pnlDisclaim->setBevelOuter(TBevelCut::None);
    pnlDisclaim->setGeometry(4, 36, 556, 90);
    pnlDisclaim->setAccessibleName(QStringLiteral("Disclaimer"));

    const auto redText = [this](const QString &text, int top, int width) {
        auto *label = new TLabel(text, pnlDisclaim);
        label->setWordWrap(true);
        label->setFont(Arial(12));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTextColor(label, clRed);
        label->setGeometry(13, top, width, 30);
        return label;
    };
    Label7 = redText(QStringLiteral("While effort was made to ensure the accuracy of these "
                                    "calculations, there is NO WARRANTY, expressed or implied, for "
                                    "the accuracy or applicability of this information to your "
                                    "financial situation."),
                     10, 530);
    Label12 = redText(QStringLiteral("Please check with your own financial advisor before making "
                                     "any financial decisions based upon this information"),
                      49, 350);

    btnAgree = new TExplorerButton(pnlDisclaim);
    btnAgree->setPicture(DrawnPicture(MainPictures::Agree));
    btnAgree->setCaption(QStringLiteral("  I Agree"));
    btnAgree->setFont(Arial(11));
    SetTextColor(btnAgree, Qt::black);
    btnAgree->setGeometry(413, 49, 125, 30);
    btnAgree->setAccessibleName(QStringLiteral("I Agree"));
    pnlDisclaim->hide();
}

void TfrmMain::createMenu()
{
    mnuPop = new QMenu(this);
    mnuPopPrint = mnuPop->addAction(QStringLiteral("&Print Preview"));
    mnuPopCopy = mnuPop->addAction(QStringLiteral("&Copy Chart"));
    N2 = mnuPop->addSeparator();
    mnuPopDisclaimer = mnuPop->addAction(QStringLiteral("Disclaimer..."));
    mnuPopAbout = mnuPop->addAction(QStringLiteral("&About..."));
    N1 = mnuPop->addSeparator();
    mnuPopExit = mnuPop->addAction(QStringLiteral("E&xit"));
    mnuPopPrint->setEnabled(false);
    mnuPopCopy->setEnabled(false);
}

void TfrmMain::bindEvents()
{
    const auto handler = [this](void (TfrmMain::*method)(QObject *)) {
        return [this, method](QObject *sender) { (this->*method)(sender); };
    };
    OnActivate = handler(&TfrmMain::FormActivate);

    edtLoan->OnExit = handler(&TfrmMain::CalculatePaymentTable);
    edtTerm->OnExit = handler(&TfrmMain::CalculatePaymentTable);
    edtInterest->OnExit = handler(&TfrmMain::CalculatePaymentTable);
    edtTerm->OnInvalidEntry = handler(&TfrmMain::edtTermInvalidEntry);
    rgLoan->OnClick = handler(&TfrmMain::CalculatePaymentTable);
    rgInterest->OnClick = handler(&TfrmMain::CalculatePaymentTable);
    grdPayment->OnClick = handler(&TfrmMain::CalculatePaymentTable);

    btnPrint->OnClick = handler(&TfrmMain::btnPrintClick);
    btnDisclaim->OnClick = handler(&TfrmMain::btnDisclaimClick);
    btnAgree->OnClick = handler(&TfrmMain::btnAgreeClick);
    btnHelp->OnClick = handler(&TfrmMain::btnHelpClick);
    lblTitle->OnClick = handler(&TfrmMain::btnHelpClick);
    Image1->OnClick = handler(&TfrmMain::btnHelpClick);
    btnExit->OnClick = handler(&TfrmMain::btnExitClick);

    const auto menuItem = [this](QAction *item, void (TfrmMain::*method)(QObject *)) {
        // Reported where it is raised, like the buttons' handlers: an error must not unwind
        // through the menu's own event handling.
        connect(item, &QAction::triggered, this, [this, item, method] {
            RaiseNotifyEvent([this, method](QObject *sender) { (this->*method)(sender); }, item);
        });
    };
    menuItem(mnuPopPrint, &TfrmMain::btnPrintClick);
    menuItem(mnuPopCopy, &TfrmMain::mnuPopCopyClick);
    menuItem(mnuPopDisclaimer, &TfrmMain::btnDisclaimClick);
    menuItem(mnuPopAbout, &TfrmMain::btnHelpClick);
    menuItem(mnuPopExit, &TfrmMain::btnExitClick);

    // The copy keys copy the chart only while the grid has the focus; in an entry field they
    // keep copying the field's selection.
    auto *copyKeys = new QShortcut(grdPayment);
    copyKeys->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copyKeys->setContext(Qt::WidgetShortcut);
    connect(copyKeys, &QShortcut::activated, this, [this] {
        if (mnuPopCopy->isEnabled())
            mnuPopCopy->trigger();
    });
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
            RunReportingErrors(sender, [&] { ApplicationActivate(sender); });
        });
        connect(Application, &TApplication::exceptionRaised, this, &TfrmMain::AppOnException);
        Application->setHintPause(0);
    }

    for (int col = 0; col < kChartColumns; ++col)
        grdPayment->setColWidths(col, 69);

    grdPayment->setCells(0, 0, QStringLiteral(" Amount/Rate"));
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
    if (GetNumLockKeyState() == 0)
        SetNumLockToggle(true);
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
                                 ShowInformation(
                                     QStringLiteral("The number of years must be greater than 0."));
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
    CentreFrameWhenShown(box.get(), frameGeometry());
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
    ShowInformation(QString::fromLatin1(mathError ? kMathErrorMessage : kOtherErrorMessage),
                    QStringLiteral("Information"), details);
}

void TfrmMain::btnPrintClick(QObject *)
{
    // Prepared afresh for every command: the rows, the header values and the time of now. The
    // pages live while the hook shows them and are released on every way out.
    QRPaymentChart->Rep->setPreviewCaption(QStringLiteral("Preview of Ratewright Chart"));
    QRPaymentChart->Rep->setProgressCaption(QStringLiteral("Preparing Ratewright Chart"));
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
    ShowInformation(QStringLiteral("The number of years must be between 1 and 999."));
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

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    // The toolbar, the input panel and the grid span the client width.
    const int width = event->size().width();
    Panel2->resize(width, kToolbarHeight);
    Panel1->resize(width, kInputsHeight);
    grdPayment->resize(width, kGridHeight);
    TForm::resizeEvent(event);
}

void TfrmMain::contextMenuEvent(QContextMenuEvent *event)
{
    mnuPop->popup(event->globalPos());
    event->accept();
}
