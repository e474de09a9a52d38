#include "Preview.h"

#include "explorerbutton.h"
#include "label.h"
#include "panel.h"
#include "previewpictures.h"
#include "previewplacement.h"
#include "qrpreview.h"
#include "textstyle.h"
#include "windowframe.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

TFmPreview *FmPreview = nullptr;

namespace {

const QColor clSilver(192, 192, 192);

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 435;
constexpr int kToolbarHeight = 30;
// Print and Close, at the toolbar's right end.
constexpr int kRightButtonWidth = 66;
// The arrow keys scroll by this many pixels at every zoom.
constexpr int kArrowStep = 50;

TExplorerButton *makeButton(QWidget *parent, const QString &caption, const PictureDrawing &picture,
                            const QRect &geometry)
{
    auto *button = new TExplorerButton(parent);
    button->setPicture(DrawnPicture(picture));
    button->setIconSize(picture.designSize);
    button->setCaption(caption);
    button->setFont(Arial(12));
    setTextColor(button, Qt::black);
    button->setGeometry(geometry);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')).trimmed());
    return button;
}

// The keys a dialog uses to move about; the window sees them before the focused control.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Captions longer than their buttons' places (in another language) widen their buttons: the row
// that starts at the left pushes the buttons after a widened one to the right, the row that ends
// at the right edge pushes those before it to the left. Captions that fit leave every place as it
// is.
void widenForCaptions(const std::vector<TExplorerButton *> &fromTheLeft,
                      const std::vector<TExplorerButton *> &fromTheRight)
{
    const auto widen = [](const std::vector<TExplorerButton *> &row, int direction) {
        int shift = 0;
        for (TExplorerButton *button : row) {
            QRect place = button->geometry().translated(shift, 0);
            const int extra = std::max(0, button->sizeHint().width() - place.width());
            if (direction > 0)
                place.setRight(place.right() + extra);
            else
                place.setLeft(place.left() - extra);
            shift += direction * extra;
            button->setGeometry(place);
        }
    };
    widen(fromTheLeft, 1);
    widen({fromTheRight.rbegin(), fromTheRight.rend()}, -1);
}

QString pageText(int page, int pageCount)
{
    return TFmPreview::tr("Page %1 of %2").arg(page).arg(pageCount);
}

} // namespace

TFmPreview::TFmPreview(QWidget *parent)
    : TForm(parent,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    FmPreview = this;
    setObjectName(QStringLiteral("FmPreview"));
    setCaption(tr("Print Preview"));
    // No minimise or maximise box; the border stays sizeable, the page view follows it.
    setFrameButtons(this, FrameButton::SystemMenu | FrameButton::Close | FrameButton::Resize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clSilver);
    setPalette(palette);
    setFont(Arial(12));
    resize(kClientWidth, kClientHeight);

    createToolbar();
    QRPreview1 = new report::TQRPreview(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    QRPreview1->setAccessibleName(tr("Page"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(QRPreview1, 1);

    bindEvents();

    // Key preview: the window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

TFmPreview::~TFmPreview()
{
    if (FmPreview == this)
        FmPreview = nullptr;
}

void TFmPreview::createToolbar()
{
    Panel1 = new TPanel(this);
    Panel1->setColor(clSilver);
    Panel1->setFixedHeight(kToolbarHeight);

    bbZoomOut = makeButton(Panel1, tr(" Zoom &Out"), PreviewPictures::ZoomOut, {11, 3, 93, 24});
    bbZoomW = makeButton(Panel1, tr(" Page &Width"), PreviewPictures::PageWidth, {104, 3, 93, 24});
    bbZoomIn = makeButton(Panel1, tr(" Zoom &In"), PreviewPictures::ZoomIn, {197, 3, 93, 24});
    bbSavePdf = makeButton(Panel1, tr(" &Save PDF"), PreviewPictures::SavePdf, {300, 3, 93, 24});
    bbPrint =
        makeButton(Panel1, tr(" Prin&t"), PreviewPictures::Print, {497, 3, kRightButtonWidth, 24});
    bbClose =
        makeButton(Panel1, tr(" &Close"), PreviewPictures::Close, {564, 3, kRightButtonWidth, 24});

    widenForCaptions({bbZoomOut, bbZoomW, bbZoomIn, bbSavePdf}, {bbPrint, bbClose});

    Label1 = new TLabel(pageText(1, 1), Panel1);
    Label1->setGeometry(370, 5, 112, 15);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Arial(12));
    setTextColor(Label1, Qt::black);
    Label1->hide();

    bbPrev = new QPushButton(tr("Pre&v Page"), Panel1);
    bbPrev->setGeometry(281, 3, 66, 24);
    bbPrev->setEnabled(false);
    bbPrev->hide();
    bbNext = new QPushButton(tr("&Next Page"), Panel1);
    bbNext->setGeometry(348, 3, 66, 24);
    bbNext->hide();
}

void TFmPreview::bindEvents()
{
    const auto handler = [this](void (TFmPreview::*method)(QObject *)) {
        return [this, method](QObject *sender) { (this->*method)(sender); };
    };
    OnActivate = handler(&TFmPreview::FormActivate);
    bbZoomOut->OnClick = handler(&TFmPreview::bbZoomOutClick);
    bbZoomW->OnClick = handler(&TFmPreview::bbZoomWClick);
    bbZoomIn->OnClick = handler(&TFmPreview::bbZoomInClick);
    bbSavePdf->OnClick = handler(&TFmPreview::bbSavePdfClick);
    bbPrint->OnClick = handler(&TFmPreview::bbPrintClick);
    bbClose->OnClick = handler(&TFmPreview::bbCloseClick);
    connect(bbPrev, &QPushButton::clicked, this,
            [this, h = handler(&TFmPreview::bbPrevClick)] { raiseNotifyEvent(h, bbPrev); });
    connect(bbNext, &QPushButton::clicked, this,
            [this, h = handler(&TFmPreview::bbNextClick)] { raiseNotifyEvent(h, bbNext); });
}

void TFmPreview::ShowPages(const report::PageSource *pages)
{
    QRPreview1->setPages(pages);
    const auto release = qScopeGuard([this] { QRPreview1->setPages(nullptr); });
    ShowModal();
}

void TFmPreview::FormShow(QObject *)
{
    // A Wayland compositor places windows itself and knows its panels: the window asks to be
    // maximized before it is first mapped, which fills the screen's available area.
    if (compositorPlacesWindows())
        setWindowState(windowState() | Qt::WindowMaximized);
    QRPreview1->setZoom(100);
    const int pageCount = QRPreview1->PageCount();
    Label1->setCaption(pageText(1, pageCount));
    bbNext->setEnabled(pageCount != 1);
    bbZoomIn->setEnabled(false);
    bbZoomW->setEnabled(true);
    bbZoomOut->setEnabled(true);
}

void TFmPreview::FormActivate(QObject *)
{
    const QScreen *screen = this->screen();
    if (!screen || compositorPlacesWindows())
        return;
    const QRect screenRect = screen->geometry();
    const QRect workArea = screen->availableGeometry();
    const std::optional<TRect> bar =
        taskBarRect(screenRect.size(), workArea.translated(-screenRect.topLeft()));
    if (!bar) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int caption = frame.top();
        const WindowBounds bounds =
            placeBesideTaskBar(*bar, workArea.width(), workArea.height() - caption, caption);
        move(screenRect.left() + bounds.Left, screenRect.top() + bounds.Top);
        resize(bounds.Width - frame.left() - frame.right(),
               bounds.Height - frame.top() - frame.bottom());
    }
    placeToolbarButtons();
}

void TFmPreview::FormClose(QObject *, TCloseAction &)
{
    QRPreview1->setPageNumber(1);
    bbPrev->setEnabled(false);
    QRPreview1->setHorzPosition(0);
    QRPreview1->setVertPosition(0);
}

void TFmPreview::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrlAlone = Shift == Qt::ControlModifier;
    const bool nextAllowed = bbNext->isEnabled();
    const bool previousAllowed = bbPrev->isEnabled();
    if (((Key == Qt::Key_PageDown && ctrlAlone) || Key == Qt::Key_End) && nextAllowed)
        lastPage();
    else if (((Key == Qt::Key_PageUp && ctrlAlone) || Key == Qt::Key_Home) && previousAllowed)
        firstPage();
    else if (Key == Qt::Key_PageDown && !ctrlAlone && nextAllowed)
        bbNextClick(this);
    else if (Key == Qt::Key_PageUp && !ctrlAlone && previousAllowed)
        bbPrevClick(this);
}

bool TFmPreview::CMDialogKey(int Key)
{
    switch (Key) {
    case Qt::Key_Left:
        QRPreview1->setHorzPosition(QRPreview1->HorzPosition() - kArrowStep);
        return true;
    case Qt::Key_Right:
        QRPreview1->setHorzPosition(QRPreview1->HorzPosition() + kArrowStep);
        return true;
    case Qt::Key_Up:
        QRPreview1->setVertPosition(QRPreview1->VertPosition() - kArrowStep);
        return true;
    case Qt::Key_Down:
        QRPreview1->setVertPosition(QRPreview1->VertPosition() + kArrowStep);
        return true;
    case Qt::Key_Escape:
        // As in a dialog: Escape closes the window.
        close();
        return true;
    default:
        return false; // Tab and Enter keep their default meaning
    }
}

void TFmPreview::bbZoomOutClick(QObject *)
{
    QRPreview1->ZoomToFit();
    bbZoomOut->setEnabled(false);
    bbZoomW->setEnabled(true);
    bbZoomIn->setEnabled(true);
}

void TFmPreview::bbZoomWClick(QObject *)
{
    QRPreview1->ZoomToWidth();
    bbZoomOut->setEnabled(true);
    bbZoomW->setEnabled(false);
    bbZoomIn->setEnabled(true);
}

void TFmPreview::bbZoomInClick(QObject *)
{
    QRPreview1->setZoom(100);
    bbZoomOut->setEnabled(true);
    bbZoomW->setEnabled(true);
    bbZoomIn->setEnabled(false);
}

void TFmPreview::bbNextClick(QObject *)
{
    const int pageCount = QRPreview1->PageCount();
    if (QRPreview1->PageNumber() < pageCount)
        QRPreview1->setPageNumber(QRPreview1->PageNumber() + 1);
    showPageText();
    bbPrev->setEnabled(true);
    if (QRPreview1->PageNumber() == pageCount) {
        bbNext->setEnabled(false);
        offerFocus(bbPrev);
    }
}

void TFmPreview::bbPrevClick(QObject *)
{
    if (QRPreview1->PageNumber() > 1)
        QRPreview1->setPageNumber(QRPreview1->PageNumber() - 1);
    showPageText();
    bbNext->setEnabled(true);
    if (QRPreview1->PageNumber() == 1) {
        bbPrev->setEnabled(false);
        offerFocus(bbNext);
    }
}

void TFmPreview::lastPage()
{
    const int pageCount = QRPreview1->PageCount();
    QRPreview1->setPageNumber(pageCount);
    Label1->setCaption(pageText(pageCount, pageCount));
    bbPrev->setEnabled(true);
    bbNext->setEnabled(false);
    offerFocus(bbPrev);
}

void TFmPreview::firstPage()
{
    QRPreview1->setPageNumber(1);
    Label1->setCaption(pageText(1, QRPreview1->PageCount()));
    bbPrev->setEnabled(false);
    bbNext->setEnabled(true);
    offerFocus(bbNext);
}

void TFmPreview::showPageText()
{
    Label1->setCaption(pageText(QRPreview1->PageNumber(), QRPreview1->PageCount()));
}

void TFmPreview::bbSavePdfClick(QObject *)
{
    const report::PageSource *pages = QRPreview1->Pages();
    if (!pages)
        return;
    const QString title = tr("Save PDF");
    PdfSaveCommand::Questions questions;
    questions.fileName = [this, title](const QString &proposed) {
        // The overwrite question is asked once the ".pdf" has been added, not by the dialog.
        return QFileDialog::getSaveFileName(this, title, proposed, tr("PDF files (*.pdf)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    questions.replace = [this, title](const QString &path) {
        return QMessageBox::question(this, title,
                                     tr("%1 already exists.\nDo you want to replace it?")
                                         .arg(QFileInfo(path).fileName()),
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    questions.failed = [this, title](const QString &message) {
        QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
        // The file's name and the reason can be copied, to look into or to pass on.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box.exec();
    };
    m_pdfSave.run(*pages, questions);
}

void TFmPreview::bbPrintClick(QObject *)
{
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        // Without a printer nothing is printed and the window closes all the same; a failure
        // keeps it open and goes on to the application's error handler.
        QRPreview1->Print();
    }
    close();
}

void TFmPreview::bbCloseClick(QObject *)
{
    close();
}

void TFmPreview::offerFocus(QWidget *widget)
{
    if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus(Qt::OtherFocusReason);
}

void TFmPreview::placeToolbarButtons()
{
    // A button widened for a longer caption keeps its right end, and pushes Print along.
    const int width = frameGeometry().width();
    const int closeWider = bbClose->width() - kRightButtonWidth;
    bbClose->move(closeButtonLeft(width) - closeWider, bbClose->y());
    bbPrint->move(printButtonLeft(width) - closeWider - (bbPrint->width() - kRightButtonWidth),
                  bbPrint->y());
}

bool TFmPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A key the focused control leaves alone goes on to its parent as the same event: it is
    // previewed once, where it arrives first. Every new key press comes after the shortcut
    // check of its own or the release of the key before.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease)
        m_previewedKey = nullptr;
    if (event->type() != QEvent::KeyPress || event == m_previewedKey)
        return TForm::eventFilter(watched, event);
    m_previewedKey = event;

    auto *keyEvent = static_cast<QKeyEvent *>(event);
    int key = keyEvent->key();
    if (isNavigationKey(key) && CMDialogKey(key))
        return true;
    FormKeyDown(this, key,
                keyEvent->modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    return TForm::eventFilter(watched, event);
}

void TFmPreview::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow(this);
    TForm::showEvent(event);
}

void TFmPreview::closeEvent(QCloseEvent *event)
{
    TCloseAction action = TCloseAction::caHide;
    FormClose(this, action);
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TFmPreview::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    // Close and Print stay at the right end of the toolbar whatever the window's width.
    placeToolbarButtons();
}
