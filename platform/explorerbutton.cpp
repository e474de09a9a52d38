/*
 * A flat tool button that paints its own bevel, picture and caption instead of the style's tool
 * button drawing, and reports clicks through OnClick. The setters map onto QToolButton's icon,
 * text, tool button style, auto-raise and tooltip. sizeHint and paintEvent share shownCaption and
 * captionExtent, so the measured size and the drawn layout agree.
 */
#include "explorerbutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {

// A picture-only button measures nothing, so it loads no font.
QSize captionExtent(const QFontMetrics &metrics, const QString &caption)
{
    return caption.isEmpty() ? QSize(0, 0) : metrics.size(Qt::TextShowMnemonic, caption);
}

constexpr int kBevelWidth = 1;
constexpr int kPictureCaptionGap = 4;

} // namespace

TExplorerButton::TExplorerButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QAbstractButton::clicked, this, [this] { raiseNotifyEvent(OnClick, this); });
}

void TExplorerButton::setPicture(const QIcon &picture)
{
    setIcon(picture);
}

void TExplorerButton::setCaption(const QString &caption)
{
    setText(caption);
}

void TExplorerButton::setIconOnly(bool iconOnly)
{
    setToolButtonStyle(iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    updateGeometry();
    update();
}

bool TExplorerButton::IconOnly() const
{
    return toolButtonStyle() == Qt::ToolButtonIconOnly;
}

void TExplorerButton::setShowBevel(bool showBevel)
{
    m_showBevel = showBevel;
    // A permanent bevel turns auto-raise off; paintEvent draws the bevel itself in either case.
    setAutoRaise(!showBevel);
    update();
}

void TExplorerButton::setHint(const QString &hint)
{
    setToolTip(hint);
}

QString TExplorerButton::shownCaption() const
{
    return IconOnly() ? QString() : text();
}

QSize TExplorerButton::sizeHint() const
{
    const QString caption = shownCaption();
    const QSize captionSize = captionExtent(fontMetrics(), caption);
    // With a 20x20 picture and a 40x15 caption: width 20 + 4 + 40 = 64, height max(20, 15) = 20.
    // Adding the margin of 2 * (1 + 2) = 6 on each axis gives 70x26.
    int width = icon().isNull() ? 0 : iconSize().width();
    if (!caption.isEmpty())
        width += (width > 0 ? kPictureCaptionGap : 0) + captionSize.width();
    const int height = std::max(icon().isNull() ? 0 : iconSize().height(), captionSize.height());
    const int margin = 2 * (kBevelWidth + 2);
    return {width + margin, height + margin};
}

QSize TExplorerButton::minimumSizeHint() const
{
    // The minimum equals the preferred size, so a layout never squeezes the picture or caption.
    return sizeHint();
}

void TExplorerButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    // The repaint follows hover changes, because paintEvent draws the hot bevel and the Active
    // picture mode only while the enabled button is under the mouse.
    update();
}

void TExplorerButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    update();
}

void TExplorerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown() || isChecked();
    const bool hot = isEnabled() && underMouse();
    if (sunken || m_showBevel || hot) {
        // A disabled button keeps its whole bevel; only the picture and caption turn grey.
        QPalette bevel = palette();
        // The Active colour group also keeps the bevel's colours unchanged while the window is
        // inactive.
        bevel.setCurrentColorGroup(QPalette::Active);
        qDrawShadePanel(&painter, rect(), bevel, sunken, kBevelWidth);
    }

    // Picture and caption are centred as one group; pressed, they move one pixel down right.
    const QString caption = shownCaption();
    const QSize captionSize = captionExtent(fontMetrics(), caption);
    const bool hasPicture = !icon().isNull();
    const QSize pictureSize = hasPicture ? iconSize() : QSize(0, 0);
    const int gap = hasPicture && !caption.isEmpty() ? kPictureCaptionGap : 0;
    const int groupWidth = pictureSize.width() + gap + captionSize.width();
    const int shift = sunken ? 1 : 0;
    // x is the left edge of the whole group. For example, a 70-pixel-wide button with a 64-pixel
    // group starts at 3, or at 4 when sunken.
    int x = (width() - groupWidth) / 2 + shift;

    if (hasPicture) {
        const QIcon::Mode mode =
            !isEnabled() ? QIcon::Disabled : (hot ? QIcon::Active : QIcon::Normal);
        const QRect pictureRect(QPoint(x, (height() - pictureSize.height()) / 2 + shift),
                                pictureSize);
        icon().paint(&painter, pictureRect, Qt::AlignCenter, mode);
        x += pictureSize.width() + gap;
    }
    if (!caption.isEmpty()) {
        // The rectangle spans the full height offset by shift, so AlignVCenter centres the text
        // and still moves it down one pixel when pressed.
        const QRect captionRect(x, shift, captionSize.width(), height());
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        // With underlines hidden by the style, TextHideMnemonic still drops the & markers without
        // drawing the underline.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, captionRect, flags, palette(), isEnabled(), caption,
                              QPalette::ButtonText);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Inset by 3 pixels, the focus frame sits inside the one-pixel bevel.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
