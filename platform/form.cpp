/*
 * A top-level window that can run modally: ShowModal shows it application-modal and spins a nested
 * event loop until a nonzero setModalResult, a hide or destruction ends it, then restores the
 * modality and returns the result.
 */
#include "form.h"

#include "activewindow.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

TForm::TForm(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags | Qt::Window)
{
    startTrackingActiveWindows();
}

TForm::~TForm()
{
    if (m_modalLoop)
        m_modalLoop->exit();
}

bool TForm::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // OnActivate is skipped when PreviousActiveWindow() already names this form.
    if (event->type() == QEvent::WindowActivate && PreviousActiveWindow() != this)
        raiseNotifyEvent(OnActivate, this);
    return result;
}

int TForm::ShowModal()
{
    m_modalResult = 0;
    // The window that held the focus gets it back afterwards, whether or not the window manager
    // hands it back.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const Qt::WindowModality modality = windowModality();
    const bool wasVisible = isVisible();
    // Qt applies a modality change only when the window is shown, so a visible form is hidden
    // first.
    if (wasVisible)
        hide();
    setWindowModality(Qt::ApplicationModal);
    show();

    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<TForm> self(this);
    loop.exec(QEventLoop::DialogExec);
    // Destroyed during the loop: no member may be touched.
    if (!self)
        return 0;
    m_modalLoop = nullptr;
    hide();
    setWindowModality(modality);
    if (previous && previous != this && previous->isVisible())
        previous->activateWindow();
    return m_modalResult;
}

void TForm::setModalResult(int result)
{
    m_modalResult = result;
    if (result != 0 && m_modalLoop)
        m_modalLoop->exit();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop)
        m_modalLoop->exit();
}
