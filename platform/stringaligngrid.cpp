/*
 * Implements a read-only grid widget as a QTableView over a private table model that keeps cell
 * texts and layered background colours in row-major vectors. The view's public methods check each
 * (column, row) address and forward to the model, whose dataChanged signals repaint only the cells
 * touched. Column widths and row heights live in the hidden headers, each section one grid line
 * larger than the size the methods report. A delegate draws the selected cell in the grid's own
 * colours and shrinks overflowing texts, while the mouse, key and selection overrides keep the
 * selection to one cell, off headings, and raise OnClick after each move.
 */
#include "stringaligngrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Holds the texts and colours; the view asks it for everything it draws, so the accessibility
// layer sees the same texts as the screen.
class StringAlignGridModel : public QAbstractTableModel
{
public:
    // The text and cell-colour vectors get one entry per cell, and the column and row vectors one
    // per column or row. Every colour starts as an invalid QColor, which means no colour is set at
    // that level.
    StringAlignGridModel(int cols, int rows, QObject *parent)
        : QAbstractTableModel(parent), m_cols(cols), m_rows(rows),
          m_texts(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows)),
          m_cellColors(m_texts.size()), m_colColors(static_cast<std::size_t>(cols)),
          m_rowColors(static_cast<std::size_t>(rows))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent would be a child of a cell; answering 0 keeps the table flat for the
        // view.
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }

    // Only the display, alignment and background roles are answered. Other roles get an empty
    // QVariant, so the view falls back to the delegate's palette and font.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return text(index.column(), index.row());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::BackgroundRole:
            return background(index.column(), index.row());
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Headings stay enabled, so they are drawn in normal colours. They lack ItemIsSelectable,
        // so clicks and keys cannot select them.
        if (isFixed(index.column(), index.row()))
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    bool contains(int col, int row) const
    {
        return col >= 0 && col < m_cols && row >= 0 && row < m_rows;
    }
    // Any cell in the first m_fixedCols columns or the first m_fixedRows rows is a heading. With
    // one of each, (0, 3) and (3, 0) are headings and (1, 1) is not. Since -1 is less than any
    // count of 0 or more, the address (-1, -1) of a missing current cell also counts as a heading.
    bool isFixed(int col, int row) const { return col < m_fixedCols || row < m_fixedRows; }

    QString text(int col, int row) const { return m_texts[slot(col, row)]; }
    void setText(int col, int row, const QString &text)
    {
        QString &cell = m_texts[slot(col, row)];
        // An unchanged text sends no dataChanged. Note that index() takes (row, column), the
        // reverse of this class's order.
        if (cell == text)
            return;
        cell = text;
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }

    QColor background(int col, int row) const
    {
        // Precedence is: the heading colour outright, then the first valid of the cell, column and
        // row colours, then the grid colour. With column 2 red and row 1 blue, cell (2, 1) with no
        // colour of its own is red; an invalid QColor on column 2 turns it blue.
        if (isFixed(col, row))
            return m_fixedColor;
        for (const QColor &c : {m_cellColors[slot(col, row)], m_colColors[std::size_t(col)],
                                m_rowColors[std::size_t(row)]}) {
            if (c.isValid())
                return c;
        }
        return m_color;
    }

    void setFixed(int cols, int rows)
    {
        // The whole table is repainted because any cell may move into or out of the heading area.
        // A count of at least the grid's size turns every cell in that direction into a heading.
        m_fixedCols = cols;
        m_fixedRows = rows;
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
    }
    int fixedCols() const { return m_fixedCols; }
    int fixedRows() const { return m_fixedRows; }

    // The grid and heading colours can show in any cell, so the whole table is repainted; the
    // column, row and cell setters repaint only their own strip or cell.
    void setColor(const QColor &c) { setAndRepaint(m_color, c, 0, m_cols - 1, 0, m_rows - 1); }
    void setFixedColor(const QColor &c)
    {
        setAndRepaint(m_fixedColor, c, 0, m_cols - 1, 0, m_rows - 1);
    }
    void setColColor(int col, const QColor &c)
    {
        setAndRepaint(m_colColors[std::size_t(col)], c, col, col, 0, m_rows - 1);
    }
    void setRowColor(int row, const QColor &c)
    {
        setAndRepaint(m_rowColors[std::size_t(row)], c, 0, m_cols - 1, row, row);
    }
    void setCellColor(int col, int row, const QColor &c)
    {
        setAndRepaint(m_cellColors[slot(col, row)], c, col, col, row, row);
    }

private:
    std::size_t slot(int col, int row) const
    {
        // Row-major order: with 5 columns, cell (2, 3) is at 3 × 5 + 2 = 17. The sum is computed
        // in size_t, like the vector sizes.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
               static_cast<std::size_t>(col);
    }

    void setAndRepaint(QColor &target, const QColor &c, int col0, int col1, int row0, int row1)
    {
        // The colour is stored only if it changed, and then only the rectangle from (col0, row0)
        // to (col1, row1) is reported. An empty grid has no valid index, so nothing is emitted.
        if (target == c)
            return;
        target = c;
        if (m_cols > 0 && m_rows > 0)
            emit dataChanged(index(row0, col0), index(row1, col1), {Qt::BackgroundRole});
    }

    int m_cols;
    int m_rows;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    // Indexed by slot(); m_cellColors has the same layout, and an invalid QColor in any colour
    // vector means unset.
    std::vector<QString> m_texts;
    std::vector<QColor> m_cellColors;
    std::vector<QColor> m_colColors;
    std::vector<QColor> m_rowColors;
    // Used when a normal cell has no cell, column or row colour. m_fixedColor paints every
    // heading.
    QColor m_color = Qt::white;
    QColor m_fixedColor = QColor(192, 192, 192);
};

namespace {

// Draws the selected cell in the grid's own selection colours, whether or not the grid has the
// focus, and never a focus frame: the grid shows one selected cell, not a keyboard cursor.
class CellDelegate : public QStyledItemDelegate
{
public:
    // Parented to the grid, so it is deleted with the grid. The grid pointer is kept to read the
    // selected colours.
    explicit CellDelegate(TStringAlignGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A disabled grid still shows its chart as it is: it only stops taking clicks.
        option->state |= QStyle::State_Enabled;
        // The Active colour group is forced, so an unfocused grid or an inactive window draws the
        // same colours.
        option->palette.setCurrentColorGroup(QPalette::Active);
        if (option->state & QStyle::State_Selected) {
            // The colours are read from the grid on every paint, so the setters only need to
            // trigger a repaint.
            option->backgroundBrush = m_grid->SelectedCellColor();
            option->palette.setColor(QPalette::Text, m_grid->SelectedFontColor());
        }
        // Both states are cleared after the brush is chosen, so the style draws neither its own
        // highlight nor a focus frame over it.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        fitText(option);
    }

    // A text too wide for its cell is drawn in a smaller size of its font: cutting it off at
    // both ends would show another number.
    static void fitText(QStyleOptionViewItem *option)
    {
        const QWidget *widget = option->widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        // The usable width is the cell minus the style's focus-frame margin plus one pixel, taken
        // off each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int width = option->rect.width() - 2 * margin;
        QFont font = option->font;
        while (QFontMetricsF(font).horizontalAdvance(option->text) > width) {
            // A font sized in pixels shrinks one pixel per step. A font sized in points has
            // pixelSize() of -1 and shrinks half a point per step instead. A text that still does
            // not fit at size 1 is drawn at that size.
            if (font.pixelSize() > 1)
                font.setPixelSize(font.pixelSize() - 1);
            else if (font.pointSizeF() > 1)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            else
                break;
        }
        option->font = font;
        // The metrics must match the shrunk font, because the style measures the text with
        // option->fontMetrics.
        option->fontMetrics = QFontMetrics(font);
    }

private:
    TStringAlignGrid *m_grid;
};

// Each header section is one pixel larger than the reported size, to hold the grid line. After
// setColWidths(c, 50), the section is 51 and ColWidths(c) is 50.
constexpr int kGridLineWidth = 1;

} // namespace

TStringAlignGrid::TStringAlignGrid(int colCount, int rowCount, QWidget *parent)
    : QTableView(parent), m_model(new StringAlignGridModel(colCount, rowCount, this)),
      m_selectedCellColor(palette().color(QPalette::Highlight)),
      m_selectedFontColor(palette().color(QPalette::HighlightedText))
{
    // The headers are hidden before the model arrives: a shown header measures its sections in
    // a bold font, which loads a font file the grid never draws with.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        // Fixed sections cannot be resized by dragging. A one-pixel minimum lets setColWidths(c,
        // 0) leave just the grid line.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(kGridLineWidth);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setDefaultSectionSize(64 + kGridLineWidth);
    verticalHeader()->setDefaultSectionSize(24 + kGridLineWidth);

    // The model goes in before the selection is set, because setModel creates the selection model
    // that setSelection uses.
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));

    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    // A text wider than its cell is clipped on both sides of the centre, not shortened with "...".
    setTextElideMode(Qt::ElideNone);
    // Display only: no editing, one cell at a time, no scroll bars or auto-scrolling, and focus
    // only by click, so Tab never reaches the grid.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::ClickFocus);
    setDragEnabled(false);

    // The first cell starts selected; setFixedCols and setFixedRows later move the selection off
    // headings.
    if (colCount > 0 && rowCount > 0)
        setSelection(0, 0);
}

TStringAlignGrid::~TStringAlignGrid() = default;

int TStringAlignGrid::ColCount() const
{
    return m_model->columnCount();
}

int TStringAlignGrid::RowCount() const
{
    return m_model->rowCount();
}

void TStringAlignGrid::checkAddress(int col, int row) const
{
    // Setters for only a column or only a row pass 0 for the other coordinate, so they also throw
    // on a grid with no rows, or no columns.
    if (!m_model->contains(col, row))
        throw std::out_of_range("Grid index out of range");
}

QString TStringAlignGrid::Cells(int col, int row) const
{
    checkAddress(col, row);
    return m_model->text(col, row);
}

void TStringAlignGrid::setCells(int col, int row, const QString &text)
{
    checkAddress(col, row);
    m_model->setText(col, row, text);
}

void TStringAlignGrid::setColWidths(int col, int px)
{
    checkAddress(col, 0);
    horizontalHeader()->resizeSection(col, px + kGridLineWidth);
    // Makes layouts read sizeHint again, which sums the section sizes.
    updateGeometry();
}

int TStringAlignGrid::ColWidths(int col) const
{
    checkAddress(col, 0);
    return horizontalHeader()->sectionSize(col) - kGridLineWidth;
}

void TStringAlignGrid::setDefaultRowHeight(int px)
{
    QHeaderView *rows = verticalHeader();
    rows->setDefaultSectionSize(px + kGridLineWidth);
    // Every existing row is also resized explicitly, so rows sized earlier follow the new height
    // as well.
    for (int row = 0; row < RowCount(); ++row)
        rows->resizeSection(row, px + kGridLineWidth);
    updateGeometry();
}

int TStringAlignGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize() - kGridLineWidth;
}

void TStringAlignGrid::setFixedCols(int count)
{
    // The other count is kept as it is; the selection is then moved off any new heading.
    m_model->setFixed(count, m_model->fixedRows());
    moveOffFixedCells();
}

void TStringAlignGrid::setFixedRows(int count)
{
    m_model->setFixed(m_model->fixedCols(), count);
    moveOffFixedCells();
}

int TStringAlignGrid::FixedCols() const
{
    return m_model->fixedCols();
}

int TStringAlignGrid::FixedRows() const
{
    return m_model->fixedRows();
}

bool TStringAlignGrid::isFixedCell(int col, int row) const
{
    return m_model->isFixed(col, row);
}

// Headings cannot hold the selection: it moves to the first normal cell.
void TStringAlignGrid::moveOffFixedCells()
{
    if (!isFixedCell(Col(), Row()))
        return;
    // Each coordinate is pushed just past the headings. With one fixed column, (0, 2) becomes (1,
    // 2). If every column is a heading, the target falls outside the grid and the selection is
    // cleared. With no current cell, (-1, -1) counts as a heading, so the first normal cell gets
    // selected.
    const int col = std::max(Col(), FixedCols());
    const int row = std::max(Row(), FixedRows());
    if (m_model->contains(col, row))
        setSelection(col, row);
    else
        selectionModel()->clearSelection();
}

void TStringAlignGrid::setSelection(int col, int row)
{
    checkAddress(col, row);
    // ClearAndSelect drops any other selected cell. Setting the current index is what Col() and
    // Row() report.
    selectionModel()->setCurrentIndex(m_model->index(row, col),
                                      QItemSelectionModel::ClearAndSelect);
}

int TStringAlignGrid::Col() const
{
    // Returns -1 when there is no current cell, and likewise for Row().
    return currentIndex().column();
}

int TStringAlignGrid::Row() const
{
    return currentIndex().row();
}

void TStringAlignGrid::setColor(const QColor &color)
{
    m_model->setColor(color);
}

void TStringAlignGrid::setFixedColor(const QColor &color)
{
    m_model->setFixedColor(color);
}

void TStringAlignGrid::setColorCol(int col, const QColor &color)
{
    checkAddress(col, 0);
    m_model->setColColor(col, color);
}

void TStringAlignGrid::setColorRow(int row, const QColor &color)
{
    checkAddress(0, row);
    m_model->setRowColor(row, color);
}

void TStringAlignGrid::setColorCell(int col, int row, const QColor &color)
{
    checkAddress(col, row);
    m_model->setCellColor(col, row, color);
}

QColor TStringAlignGrid::CellBackground(int col, int row) const
{
    checkAddress(col, row);
    return m_model->background(col, row);
}

void TStringAlignGrid::setSelectedCellColor(const QColor &color)
{
    m_selectedCellColor = color;
    // The delegate reads the colour at paint time, so a repaint of the viewport is enough.
    viewport()->update();
}

void TStringAlignGrid::setSelectedFontColor(const QColor &color)
{
    m_selectedFontColor = color;
    viewport()->update();
}

QSize TStringAlignGrid::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // All sections plus the frame on both sides, so the grid asks for exactly enough room to show
    // every cell.
    return {horizontalHeader()->length() + frame, verticalHeader()->length() + frame};
}

void TStringAlignGrid::mousePressEvent(QMouseEvent *event)
{
    // Remembers whether this press was a left press; mouseMoveEvent and mouseReleaseEvent act only
    // after one.
    m_pressed = event->button() == Qt::LeftButton;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press on a normal cell moves the selection; headings and the right button
    // leave it alone.
    if (!m_pressed || !index.isValid() || isFixedCell(index.column(), index.row())) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a click of its own.
    mousePressEvent(event);
}

void TStringAlignGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging moves the selection along, but never onto a heading.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!m_pressed || !index.isValid() || isFixedCell(index.column(), index.row())) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Base handling comes first, so the selection is final when OnClick runs. m_pressed is cleared
    // before raising, so a second release cannot raise it again.
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!indexAt(event->position().toPoint()).isValid())
        return;
    raiseNotifyEvent(OnClick, this);
}

void TStringAlignGrid::keyPressEvent(QKeyEvent *event)
{
    // A key that moves the current cell is a click on the cell it moves to.
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    // No event is raised when the key left the current cell unchanged or there is no current cell.
    if (currentIndex() == before || !currentIndex().isValid())
        return;
    raiseNotifyEvent(OnClick, this);
}

QModelIndex TStringAlignGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || !isFixedCell(next.column(), next.row()))
        return next;
    // A target inside the headings is pushed down and right past them. With one fixed row, Up from
    // (2, 1) gives (2, 0), which is returned as (2, 1); the cell stays, so keyPressEvent raises no
    // OnClick.
    return m_model->index(std::max(next.row(), FixedRows()), std::max(next.column(), FixedCols()));
}

// One cell is always selected: Ctrl+click must not take the selection away.
QItemSelectionModel::SelectionFlags TStringAlignGrid::selectionCommand(const QModelIndex &index,
                                                                       const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    // NoUpdate and invalid indexes pass through unchanged. Anything else, including Ctrl's Toggle,
    // becomes ClearAndSelect.
    if (command == QItemSelectionModel::NoUpdate || !index.isValid())
        return command;
    return QItemSelectionModel::ClearAndSelect;
}
