// The main window's construction: its components, where they sit, how they look, and which
// handler each event runs. The handlers themselves are in Main.cpp.

#include "Main.h"

#include "FnpNumericEdit.h"
#include "explorerbutton.h"
#include "image.h"
#include "label.h"
#include "mainlayout.h"
#include "mainpictures.h"
#include "panel.h"
#include "paymentchart.h"
#include "radiogroup.h"
#include "stringaligngrid.h"
#include "textstyle.h"
#include "urllabel.h"

#include <QAction>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>

using namespace mainlayout;

namespace {

// The font is set before adjustSize so the label's size fits its text in that font; left and top
// place its top-left corner.
TLabel *makeLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new TLabel(caption, parent);
    label->setFont(Arial(11));
    setTextColor(label, Qt::black);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Every tool button is 25 by 24 at y=4 in the toolbar, so only left differs. The hint doubles as
// the accessible name.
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

// A caption longer than its place (in another language) ends a little before its field instead of
// running into it.
void keepBeforeBuddy(QLabel *label)
{
    // The buddy must already be set, since it is used without a check. For example, with the field
    // at x=290, a label 40 wide whose right edge reaches 300 moves to x=246: its right edge is
    // then 285, leaving pixels 286 to 289 free.
    constexpr int gap = 4;
    const QWidget *field = label->buddy();
    if (label->geometry().right() >= field->x())
        label->move(field->x() - gap - label->width(), label->y());
}

// A single source for the field font, so the fields and the font scope around their creation in
// createInputs agree.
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
    // All fields share left 290 and size 93 by 23; only top differs, so they stack in one column.
    field->setGeometry(290, top, 93, 23);
    field->setAccessibleName(name);
    return field;
}

TRadioGroup *makeStepGroup(QWidget *parent, int left, const QStringList &items, const QString &name)
{
    auto *group = new TRadioGroup(parent);
    group->setFont(Arial(11));
    setTextColor(group, Qt::black);
    group->setItems(items);
    group->setColumns(3);
    // With nine items in three columns the group is a 3 by 3 block. Item 3 starts selected: "
    // 1000" for rgLoan and "  .25" for rgInterest.
    group->setItemIndex(3);
    group->setGeometry(left, 21, 159, 66);
    group->setAccessibleName(name);
    return group;
}
} // namespace

void TfrmMain::createComponents()
{
    // Children are made in tab order, which Qt takes from the order of creation.
    Panel2 = new TPanel(this);
    Panel1 = new TPanel(this);
    // Both panels share colour and bevel here; their geometry is set in createInputs and
    // createToolbar.
    for (TPanel *panel : {Panel2, Panel1}) {
        panel->setColor(clSilver);
        panel->setBevelOuter(TBevelCut::Raised);
    }
    // Each step fills the member pointers that later code dereferences: bindEvents, run after this
    // in the constructor, uses widgets from all of them.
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
    // The input panel sits directly under the toolbar; createGrid places the grid under both.
    Panel1->setGeometry(0, kToolbarHeight, kClientWidth, kInputsHeight);

    Image1 = new TImage(Panel1);
    Image1->setPicture(DrawnPicture(MainPictures::Logo));
    Image1->setGeometry(4, 1, 68, 93);
    Image1->setAccessibleName(tr("Quindle Software logo"));

    Label4 = makeLabel(Panel1, tr("Increment Loan Amounts By:"), 93, 7);
    Label1 = makeLabel(Panel1, tr("Loan:"), 259, 17);
    Label3 = makeLabel(Panel1, tr("Years:"), 253, 43);
    Label2 = makeLabel(Panel1, tr("Rate:"), 261, 69);
    Label5 = makeLabel(Panel1, tr("Increment Interest Rates By:"), 404, 7);

    {
        // The scope object lives only for this block, so exactly the three fields are made and set
        // up under it.
        const ApplicationFontScope madeInFieldFont(fieldFont());
        // The starting values 100000, 25 and 8.75 match the ChartFields defaults. The printed
        // header of the placeholder chart therefore agrees with the fields.
        edtLoan = makeField(Panel1, 13, 2, 100000.0, 16, tr("Loan"));
        edtTerm = makeField(Panel1, 39, 0, 25.0, 0, tr("Years"));
        edtInterest = makeField(Panel1, 65, 3, 8.75, 16, tr("Rate"));
    }
    // The buddies must be set before keepBeforeBuddy, which reads them.
    Label1->setBuddy(edtLoan);
    Label3->setBuddy(edtTerm);
    Label2->setBuddy(edtInterest);
    for (TLabel *label : {Label1, Label3, Label2})
        keepBeforeBuddy(label);

    // The leading blanks only affect how items look: CalculatePaymentTable reads ItemIndex, not
    // the text.
    rgLoan =
        makeStepGroup(Panel1, 83,
                      {QStringLiteral(" 100"), QStringLiteral(" 250"), QStringLiteral(" 500"),
                       QStringLiteral(" 1000"), QStringLiteral(" 2000"), QStringLiteral(" 2500"),
                       QStringLiteral(" 3000"), QStringLiteral(" 4000"), QStringLiteral(" 5000")},
                      tr("Increment loan amounts by"));
    rgInterest =
        makeStepGroup(Panel1, 393,
                      {QStringLiteral("  .10"), QStringLiteral("  .125"), QStringLiteral("  .20"),
                       QStringLiteral("  .25"), QStringLiteral("  .333"), QStringLiteral("  .375"),
                       QStringLiteral("  .5"), QStringLiteral("  .75"), QStringLiteral(" 1.0")},
                      tr("Increment interest rates by"));
}

void TfrmMain::createToolbar()
{
    Panel2->setGeometry(0, 0, kClientWidth, kToolbarHeight);

    lblTitle = makeLabel(Panel2, QStringLiteral("Quindle Software"), 16, 7);
    // The larger bold font replaces makeLabel's font, so the size is fitted again.
    lblTitle->setFont(Arial(16, true));
    lblTitle->adjustSize();

    UrlLabel1 = new TUrlLabel(Panel2);
    UrlLabel1->setCaption(MakerWebAddress());
    // The URL is taken from the caption, so the address shown and the one opened are the same.
    UrlLabel1->setUrl(UrlLabel1->Caption());
    QFont linkFont = Arial(11);
    linkFont.setUnderline(true);
    UrlLabel1->setFont(linkFont);
    setTextColor(UrlLabel1, clBlue);
    UrlLabel1->setGeometry(218, 9, 148, 14);
    UrlLabel1->setAccessibleName(tr("Quindle Software web site"));

    btnPrint = makeToolButton(Panel2, MainPictures::Print, tr("Print Preview"), 408);
    btnDisclaim = makeToolButton(Panel2, MainPictures::Info, tr("Disclaimer"), 449);
    btnHelp = makeToolButton(Panel2, MainPictures::Help, tr("About..."), 491);
    btnExit = makeToolButton(Panel2, MainPictures::Exit, tr("Exit"), 532);
    // Print stays off until CalculatePaymentTable first succeeds and enables it.
    btnPrint->setEnabled(false);
}

void TfrmMain::createGrid()
{
    // The first column and row are fixed headings, which FormCreate fills with amounts and rates.
    // A yellow selected cell matches the yellow column and row that markCentre sets.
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
    grdPayment->setAccessibleName(tr("Payment chart"));
}

void TfrmMain::createDisclaimer()
{
    pnlDisclaim = new TPanel(this);
    pnlDisclaim->setColor(clSilver);
    pnlDisclaim->setBevelOuter(TBevelCut::None);
    // The panel lies over the input area and stays hidden until btnDisclaimClick shows and raises
    // it above its siblings.
    pnlDisclaim->setGeometry(4, 36, 556, 90);
    pnlDisclaim->setAccessibleName(tr("Disclaimer"));

    // Every text is word-wrapped in a box 30 high at x=13. Label12's width of 350 ends at 363,
    // leaving room for btnAgree at x=413 on the same line.
    const auto redText = [this](const QString &text, int top, int width) {
        auto *label = new TLabel(text, pnlDisclaim);
        label->setWordWrap(true);
        label->setFont(Arial(12));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextColor(label, clRed);
        label->setGeometry(13, top, width, 30);
        return label;
    };
    Label7 = redText(tr("While effort was made to ensure the accuracy of these "
                        "calculations, there is NO WARRANTY, expressed or implied, for "
                        "the accuracy or applicability of this information to your "
                        "financial situation."),
                     10, 530);
    Label12 = redText(tr("Please check with your own financial advisor before making "
                         "any financial decisions based upon this information"),
                      49, 350);

    btnAgree = new TExplorerButton(pnlDisclaim);
    btnAgree->setPicture(DrawnPicture(MainPictures::Agree));
    btnAgree->setCaption(tr("  I Agree"));
    btnAgree->setFont(Arial(11));
    setTextColor(btnAgree, Qt::black);
    btnAgree->setGeometry(413, 49, 125, 30);
    btnAgree->setAccessibleName(tr("I Agree"));
    // It is hidden only after its children exist, so they are hidden with it.
    pnlDisclaim->hide();
}

void TfrmMain::createMenu()
{
    mnuPop = new QMenu(this);
    mnuPopPrint = mnuPop->addAction(tr("&Print Preview"));
    mnuPopCopy = mnuPop->addAction(tr("&Copy Chart"));
    N2 = mnuPop->addSeparator();
    mnuPopDisclaimer = mnuPop->addAction(tr("Disclaimer..."));
    mnuPopAbout = mnuPop->addAction(tr("&About..."));
    N1 = mnuPop->addSeparator();
    mnuPopExit = mnuPop->addAction(tr("E&xit"));
    // Print and copy wait for the first computed chart, like btnPrint; N2 and N1 are the
    // separators.
    mnuPopPrint->setEnabled(false);
    mnuPopCopy->setEnabled(false);
}

void TfrmMain::bindEvents()
{
    // Turns a member pointer into a callable bound to this, the shape every OnX field takes: one
    // QObject* sender.
    const auto handler = [this](void (TfrmMain::*method)(QObject *)) {
        return [this, method](QObject *sender) { (this->*method)(sender); };
    };
    OnActivate = handler(&TfrmMain::FormActivate);

    // Leaving any field, or clicking a step group or the grid, recalculates. CalculatePaymentTable
    // itself skips inputs that failed last time.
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
    // The title and the logo open the about box too.
    lblTitle->OnClick = handler(&TfrmMain::btnHelpClick);
    Image1->OnClick = handler(&TfrmMain::btnHelpClick);
    btnExit->OnClick = handler(&TfrmMain::btnExitClick);

    const auto menuItem = [this](QAction *item, void (TfrmMain::*method)(QObject *)) {
        // Reported where it is raised, like the buttons' handlers: an error must not unwind
        // through the menu's own event handling.
        connect(item, &QAction::triggered, this, [this, item, method] {
            // The action itself is passed as the sender.
            raiseNotifyEvent([this, method](QObject *sender) { (this->*method)(sender); }, item);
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
    // Triggering the menu action reuses mnuPopCopyClick and its error routing. The isEnabled check
    // keeps the keys from copying before a chart has been computed.
    connect(copyKeys, &QShortcut::activated, this, [this] {
        if (mnuPopCopy->isEnabled())
            mnuPopCopy->trigger();
    });
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    // The toolbar, the input panel and the grid span the client width.
    const int width = event->size().width();
    // Only the widths follow the window; the three heights stay at their constants. The base
    // handler runs afterwards.
    Panel2->resize(width, kToolbarHeight);
    Panel1->resize(width, kInputsHeight);
    grdPayment->resize(width, kGridHeight);
    TForm::resizeEvent(event);
}
