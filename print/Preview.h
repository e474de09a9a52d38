#pragma once

#include "form.h"
#include "pdfsave.h"

class QPushButton;
class TExplorerButton;
class TLabel;
class TPanel;

namespace report {
class PageSource;
class TQRPreview;
} // namespace report

// What closing a window does; the preview is only hidden.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The program's print preview: the prepared pages one at a time, three zoom settings, arrow keys
// that scroll, page keys that page, Save PDF and Print. Made once and shown modally for every print
// command; closing it puts it back into its starting state.
class TFmPreview : public TForm
{
    Q_OBJECT

public:
    explicit TFmPreview(QWidget *parent = nullptr);
    ~TFmPreview() override;

    TPanel *Panel1;
    TExplorerButton *bbZoomOut;
    TExplorerButton *bbZoomW;
    TExplorerButton *bbZoomIn;
    TExplorerButton *bbSavePdf;
    TExplorerButton *bbPrint;
    TExplorerButton *bbClose;
    // Never shown: the page text and the two buttons' enabled flags are the paging state.
    TLabel *Label1;
    QPushButton *bbPrev;
    QPushButton *bbNext;
    report::TQRPreview *QRPreview1;

    // Shows `pages` modally and returns once the window is closed; the window lets go of the
    // pages before it returns, also when the showing fails.
    void ShowPages(const report::PageSource *pages);

    void FormShow(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // True when the key was handled here and goes no further.
    bool CMDialogKey(int Key);
    void bbZoomOutClick(QObject *Sender);
    void bbZoomWClick(QObject *Sender);
    void bbZoomInClick(QObject *Sender);
    void bbPrevClick(QObject *Sender);
    void bbNextClick(QObject *Sender);
    // Writes the pages shown to a PDF file the user picks; the window stays open.
    void bbSavePdfClick(QObject *Sender);
    void bbPrintClick(QObject *Sender);
    void bbCloseClick(QObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createToolbar();
    void bindEvents();
    void firstPage();
    void lastPage();
    void showPageText();
    void placeToolbarButtons();
    // Hands the keyboard focus to `widget` when it can take it.
    void offerFocus(QWidget *widget);

    // Remembers the folder saved into last, for as long as the program runs.
    PdfSaveCommand m_pdfSave;
    // The key press being passed from the focused control up to this window.
    const QEvent *m_previewedKey = nullptr;
};

// The one preview window.
extern TFmPreview *FmPreview;
