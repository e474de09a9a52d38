#include "windowframe.h"

#include "x11display.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The Motif window manager hints, as every X11 window manager reads them.
enum : unsigned long {
    kHintsFunctions = 1,
    kHintsDecorations = 2,

    kFuncResize = 2,
    kFuncMove = 4,
    kFuncMinimize = 8,
    kFuncMaximize = 16,
    kFuncClose = 32,

    kDecorBorder = 2,
    kDecorResizeHandle = 4,
    kDecorTitle = 8,
    kDecorMenu = 16,
    kDecorMinimize = 32,
    kDecorMaximize = 64,
};

// Defined last: the X11 headers define macros (Expose, None, ...) that clash with Qt's names.
void writeMotifHints(QWidget *window, FrameButtons buttons);
// The frame's border widths as the window manager reports them (_NET_FRAME_EXTENTS), once it
// has framed the window; false before that, and where there is no X11.
bool reportedFrameExtents(QWidget *window, QMargins &extents);

// The frame around the client area: the window manager's word where it has given it, else
// Qt's (which may lag behind the window manager's).
QMargins frameMargins(QWidget *window, bool *reported = nullptr)
{
    QMargins extents;
    const bool known = reportedFrameExtents(window, extents);
    if (reported)
        *reported = known;
    if (known)
        return extents;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

class FrameButtonsKeeper : public QObject
{
public:
    FrameButtonsKeeper(QWidget *window, FrameButtons buttons)
        : QObject(window), m_window(window), m_buttons(buttons)
    {
        setObjectName(QLatin1String(kName));
    }

    static constexpr char kName[] = "frameButtonsKeeper";

    void setButtons(FrameButtons buttons) { m_buttons = buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The Show event comes after the native window is made and before it is mapped. Qt may
        // write its own hints once more while mapping (it does for a title bar without
        // buttons), so they are written again when the mapped window is first exposed.
        if (watched == m_window && event->type() == QEvent::Show) {
            writeMotifHints(m_window, m_buttons);
            if (QWindow *handle = m_window->windowHandle())
                handle->installEventFilter(this);
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            writeMotifHints(m_window, m_buttons);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    FrameButtons m_buttons;
};

class FrameCentring : public QObject
{
public:
    FrameCentring(QWidget *window, const QRect &area)
        : QObject(window), m_window(window), m_area(area)
    {
        setObjectName(QLatin1String(kName));
        m_retry.setInterval(25);
        connect(&m_retry, &QTimer::timeout, this, [this] { centreOnceFramed(); });
    }

    static constexpr char kName[] = "frameCentring";

    // Shown, and the frame not yet known and centred on.
    bool pending() const { return m_retry.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            centreFrame(m_window, m_area); // a first guess, before the frame is known
            m_retry.start();
            if (QWindow *handle = m_window->windowHandle())
                handle->installEventFilter(this);
        } else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose &&
                   pending()) {
            // Often the frame is known by the time the window is first exposed.
            centreOnceFramed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager frames a window around its mapping and says how large the frame is a
    // moment later; without a window manager nothing comes, and the first guess stands. Its
    // word (_NET_FRAME_EXTENTS) is asked first: Qt's own idea of the frame can stay empty when
    // the window was framed before Qt first looked, as happens on a slow start.
    void centreOnceFramed()
    {
        const QWindow *handle = m_window->windowHandle();
        bool reported = false;
        const bool framed = handle && handle->isExposed() &&
                            (!frameMargins(m_window, &reported).isNull() || reported);
        if (!framed && ++m_tries < kMaxTries)
            return;
        m_retry.stop();
        if (framed)
            centreFrame(m_window, m_area);
    }

    static constexpr int kMaxTries = 200; // five seconds, for a busy machine
    QWidget *m_window;
    QRect m_area;
    QTimer m_retry;
    int m_tries = 0;
    bool m_shown = false;
};

} // namespace

MotifHints motifHintsFor(FrameButtons buttons)
{
    MotifHints hints;
    hints.flags = kHintsFunctions | kHintsDecorations;
    hints.functions = kFuncMove;
    hints.decorations = kDecorBorder | kDecorTitle;
    if (buttons & FrameButton::SystemMenu)
        hints.decorations |= kDecorMenu;
    if (buttons & FrameButton::Minimize) {
        hints.functions |= kFuncMinimize;
        hints.decorations |= kDecorMinimize;
    }
    if (buttons & FrameButton::Maximize) {
        hints.functions |= kFuncMaximize;
        hints.decorations |= kDecorMaximize;
    }
    if (buttons & FrameButton::Close)
        hints.functions |= kFuncClose;
    if (buttons & FrameButton::Resize) {
        hints.functions |= kFuncResize;
        hints.decorations |= kDecorResizeHandle;
    }
    return hints;
}

void setFrameButtons(QWidget *window, FrameButtons buttons)
{
    if (!window)
        return;
    // Found by name: these helpers have no meta-object of their own for findChild to tell apart.
    if (auto *keeper = dynamic_cast<FrameButtonsKeeper *>(window->findChild<QObject *>(
            QLatin1String(FrameButtonsKeeper::kName), Qt::FindDirectChildrenOnly)))
        keeper->setButtons(buttons);
    else
        window->installEventFilter(new FrameButtonsKeeper(window, buttons));
    if (window->isVisible())
        writeMotifHints(window, buttons);
}

QPoint centredOver(const QRect &area, const QSize &size)
{
    // Built-in division truncates toward zero, also for a frame larger than the area.
    return {area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2};
}

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreFrame(QWidget *window, const QRect &area)
{
    if (!window || compositorPlacesWindows())
        return;
    QRect target = area;
    if (target.isEmpty()) {
        const QScreen *screen =
            window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        target = screen->availableGeometry();
    }
    bool reported = false;
    QMargins margins = frameMargins(window, &reported);
    if (!reported && margins.isNull()) {
        // Not framed yet: most likely it will be framed like the window the user works in.
        if (QWidget *active = QApplication::activeWindow(); active && active != window)
            margins = frameMargins(active);
    }
    const QRect client = window->geometry();
    const QPoint frameTopLeft = centredOver(target, client.marginsAdded(margins).size());
    // Placed by the client area, whose position the window manager keeps as asked; a frame
    // position would be turned into a client position with Qt's idea of the frame.
    const QPoint clientTopLeft = frameTopLeft + QPoint(margins.left(), margins.top());
    if (clientTopLeft != client.topLeft())
        window->setGeometry(QRect(clientTopLeft, client.size()));
}

bool frameCentringPending(const QWidget *window)
{
    // Only centreFrameWhenShown makes a child of that name.
    const QObject *centring =
        window ? window->findChild<QObject *>(QLatin1String(FrameCentring::kName),
                                              Qt::FindDirectChildrenOnly)
               : nullptr;
    return centring && static_cast<const FrameCentring *>(centring)->pending();
}

void centreFrameWhenShown(QWidget *window, const QRect &area)
{
    if (window && !compositorPlacesWindows() &&
        !window->findChild<QObject *>(QLatin1String(FrameCentring::kName),
                                      Qt::FindDirectChildrenOnly))
        window->installEventFilter(new FrameCentring(window, area));
}

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

void writeMotifHints(QWidget *window, FrameButtons buttons)
{
    Display *display = X11Display();
    if (!display || !window->windowHandle())
        return;
    const MotifHints hints = motifHintsFor(buttons);
    // Five words: flags, functions, decorations, input mode, status.
    long data[5] = {static_cast<long>(hints.flags), static_cast<long>(hints.functions),
                    static_cast<long>(hints.decorations), 0, 0};
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, static_cast<Window>(window->winId()), property, property, 32,
                    PropModeReplace, reinterpret_cast<unsigned char *>(data), 5);
    // Before the window is mapped through Qt's own connection.
    XFlush(display);
}

bool reportedFrameExtents(QWidget *window, QMargins &extents)
{
    Display *display = X11Display();
    if (!display || !window->windowHandle())
        return false;
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (property == 0)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const int status =
        XGetWindowProperty(display, static_cast<Window>(window->winId()), property, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data);
    const bool ok = status == Success && type == XA_CARDINAL && format == 32 && count == 4;
    if (ok) {
        const auto *v = reinterpret_cast<const long *>(data);           // format 32 comes as longs
        extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left right top bottom
    }
    if (data)
        XFree(data);
    return ok;
}

} // namespace
