#include "radiogroup.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <qdrawutil.h>

namespace {

// The items of a classic radio group: the caption right beside its circle (the captions bring
// their own leading blank), so that in narrow columns each caption reads with its own circle
// and not with the next column's.
class CompactItemStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// An item as assistive technology sees it. Qt's own interface toggles a radio button without
// clicking it, so a choice made through it would not reach OnClick: here toggling is a click, as
// choosing the item with the mouse or the keyboard is.
class RadioItemAccessible : public QAccessibleWidget
{
public:
    explicit RadioItemAccessible(QRadioButton *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !item()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        // The caption without its mnemonic marks ("&&" stands for "&").
        QString name = item()->text();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name[i] == QLatin1Char('&'))
                name.remove(i, 1);
        }
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = item()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList(toggleAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name != toggleAction())
            QAccessibleWidget::doAction(name);
        else if (item()->isEnabled())
            item()->click();
    }

private:
    QRadioButton *item() const { return static_cast<QRadioButton *>(widget()); }
};

QAccessibleInterface *radioItemAccessible(const QString &className, QObject *object)
{
    auto *item = qobject_cast<QRadioButton *>(object);
    if (className != QLatin1String("QRadioButton") || !item ||
        !qobject_cast<TRadioGroup *>(item->parentWidget()))
        return nullptr;
    return new RadioItemAccessible(item);
}

} // namespace

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent), m_buttons(new QButtonGroup(this)), m_layout(new QGridLayout(this)),
      m_itemStyle(new CompactItemStyle)
{
    static const bool accessibleItems = (QAccessible::installFactory(radioItemAccessible), true);
    Q_UNUSED(accessibleItems);
    m_buttons->setExclusive(true);
    m_layout->setContentsMargins(6, 2, 2, 2);
    m_layout->setHorizontalSpacing(2);
    m_layout->setVerticalSpacing(0);
    connect(m_buttons, &QButtonGroup::idToggled, this, &TRadioGroup::updateTabStop);
    connect(m_buttons, &QButtonGroup::idClicked, this, [this] { raiseNotifyEvent(OnClick, this); });
}

TRadioGroup::~TRadioGroup()
{
    // The items use the style: they go first.
    qDeleteAll(m_buttons->buttons());
}

void TRadioGroup::setItems(const QStringList &items)
{
    const int chosen = ItemIndex();
    for (QAbstractButton *b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *b = new QRadioButton(m_items[i], this);
        b->setStyle(m_itemStyle.get());
        m_buttons->addButton(b, i);
    }
    arrange();
    if (chosen >= 0 && chosen < m_items.size())
        setItemIndex(chosen);
    updateTabStop();
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = std::max(columns, 1);
    arrange();
}

void TRadioGroup::arrange()
{
    for (QAbstractButton *b : m_buttons->buttons())
        m_layout->removeWidget(b);
    const int count = int(m_items.size());
    const int perColumn = std::max((count + m_columns - 1) / m_columns, 1);
    for (int i = 0; i < count; ++i)
        m_layout->addWidget(button(i), i % perColumn, i / perColumn);
    for (int row = 0; row < m_layout->rowCount(); ++row)
        m_layout->setRowStretch(row, 1);
    for (int col = 0; col < m_layout->columnCount(); ++col)
        m_layout->setColumnStretch(col, 1);
}

int TRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // No choice at all: an exclusive group cannot uncheck its last button by itself.
    if (QAbstractButton *checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    updateTabStop();
}

// Tab reaches the group through its chosen item (the first when none is chosen) only; the other
// items are reached with the arrow keys or the mouse.
void TRadioGroup::updateTabStop()
{
    QAbstractButton *stop = m_buttons->checkedButton();
    if (!stop && !m_buttons->buttons().isEmpty())
        stop = button(0);
    for (QAbstractButton *b : m_buttons->buttons())
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// The classic etched frame (a sunken line with a light one inside it), the caption
// (when there is one) over the top edge on the group's background. Drawn here rather than by the
// style, whose frame is a picture that brings the image-format plug-ins in at start-up.
void TRadioGroup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QString caption = title();
    const QFontMetrics fm(font());
    const int top = caption.isEmpty() ? 0 : fm.height() / 2;
    qDrawShadeRect(&p, QRect(0, top, width(), height() - top), palette(), true, 1, 0);
    if (caption.isEmpty())
        return;
    const QRect text(8, 0, fm.horizontalAdvance(caption) + 4, fm.height());
    p.fillRect(text, palette().color(backgroundRole()));
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

QRadioButton *TRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}
