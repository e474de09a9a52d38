/*
 * Tests TStringAlignGrid as it is set up before each test: an 8-column, 12-row grid between two
 * line edits in a shown window, with one heading row and one heading column, 69-pixel columns,
 * 20-pixel rows, a white body, silver headings and yellow selection. The checks cover cell texts
 * and the model behind them, out-of-range errors, size arithmetic, the precedence of cell, column,
 * row and grid colours, painted pixels, single-cell selection, the OnClick callback raised by
 * clicks and keyboard moves, read-only cells, tab order and accessibility. The grid's own calls
 * take (column, row), while its model and accessible table take (row, column).
 */
#include "stringaligngrid.h"
#include "watchdog.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Silver is the heading colour and yellow the selected-cell colour, as set in initTest. The tests
// compare painted pixels against these values.
const QColor clSilver(192, 192, 192);
const QColor clYellow(255, 255, 0);

} // namespace

// A shown 8 x 12 grid laid out like the payment chart: heading row and column, 69 x 20 cells.
class TestStringAlignGrid : public WatchedTest
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The window owns the grid through the layout, so resetting m_window also destroys the grid.
    TStringAlignGrid *m_grid = nullptr;
    // Counts OnClick calls. It is zeroed in initTest so each test starts from nothing.
    int m_clicks = 0;

    // Converts the grid's (column, row) order to the model's (row, column) index before asking the
    // view for the cell's rectangle.
    QPoint cellCentre(int col, int row) const
    {
        return m_grid->visualRect(m_grid->model()->index(row, col)).center();
    }
    void clickCell(int col, int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Clicks go to the viewport, because that is the widget of an item view that receives
        // mouse events.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, cellCentre(col, row));
    }

protected:
    void initTest() override
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(m_window.get());
        // The two line edits, one on each side of the grid, give tabSkipsTheGrid a widget before
        // the grid and one after it.
        layout->addWidget(new QLineEdit(m_window.get()));
        m_grid = new TStringAlignGrid(8, 12, m_window.get());
        layout->addWidget(m_grid);
        layout->addWidget(new QLineEdit(m_window.get()));
        m_grid->setFixedCols(1);
        m_grid->setFixedRows(1);
        // All eight columns, the heading column included, get the same 69-pixel width.
        for (int col = 0; col < 8; ++col)
            m_grid->setColWidths(col, 69);
        m_grid->setDefaultRowHeight(20);
        m_grid->setColor(Qt::white);
        m_grid->setFixedColor(clSilver);
        m_grid->setSelectedCellColor(clYellow);
        m_grid->setSelectedFontColor(Qt::black);
        m_clicks = 0;
        // Each call also checks that the sender is the grid itself.
        m_grid->OnClick = [this](QObject *sender) {
            QCOMPARE(sender, m_grid);
            ++m_clicks;
        };
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanupTest() override { m_window.reset(); }

private slots:
    void cellTextsReadBackAndReachTheScreenModel()
    {
        m_grid->setCells(0, 0, QStringLiteral(" Amount/Rate"));
        m_grid->setCells(4, 6, QStringLiteral("$786.70"));
        QCOMPARE(m_grid->Cells(0, 0), QStringLiteral(" Amount/Rate"));
        QCOMPARE(m_grid->Cells(4, 6), QStringLiteral("$786.70"));
        // A cell never set reads back as a null QString.
        QCOMPARE(m_grid->Cells(5, 6), QString());
        // Model index (6, 4) is the same cell as Cells(4, 6), which shows the order swap.
        QCOMPARE(m_grid->model()->index(6, 4).data().toString(), QStringLiteral("$786.70"));
        QCOMPARE(m_grid->model()->index(6, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
    }

    void addressesOutsideTheGridThrow()
    {
        // Column 8 and row 12 are each one past the last valid index, and -1 is below the first.
        // All of them must throw rather than clamp.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_grid->Cells(8, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_grid->setCells(0, 12, QString()));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_grid->setCells(-1, 0, QString()));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_grid->setColorCol(8, clYellow));
    }

    void cellSizesExcludeTheGridLine()
    {
        QCOMPARE(m_grid->ColWidths(3), 69);
        QCOMPARE(m_grid->DefaultRowHeight(), 20);
        // The set sizes exclude the one-pixel grid line, so each column takes 70 pixels and each
        // row 21. Column 1 therefore starts at 70, and row 6 at 6 * 21 = 126.
        QCOMPARE(m_grid->columnViewportPosition(1), 70);
        QCOMPARE(m_grid->rowViewportPosition(6), 6 * 21);
        // The size hint is 8 * 70 = 560 by 12 * 21 = 252, plus the frame on both sides. The whole
        // grid therefore fits without the scroll bars, which are always off.
        QCOMPARE(m_grid->sizeHint(),
                 QSize(8 * 70, 12 * 21) + 2 * QSize(m_grid->frameWidth(), m_grid->frameWidth()));
        QCOMPARE(m_grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void backgroundPrecedence_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("expected");
        // Column 4 yellow, rows 6 green and 8 blue, cell (4, 6) red, cell (2, 0) red.
        QTest::newRow("cell beats column and row") << 4 << 6 << QColor(Qt::red);
        QTest::newRow("column beats row") << 4 << 8 << clYellow;
        QTest::newRow("column alone") << 4 << 3 << clYellow;
        QTest::newRow("row alone") << 2 << 6 << QColor(Qt::green);
        QTest::newRow("nothing set: grid colour") << 2 << 3 << QColor(Qt::white);
        // Heading cells stay silver whatever column, row or cell colour is set on them.
        QTest::newRow("heading row ignores its column") << 4 << 0 << clSilver;
        QTest::newRow("heading column ignores its row") << 0 << 6 << clSilver;
        QTest::newRow("heading ignores its own colour") << 2 << 0 << clSilver;
    }

    void backgroundPrecedence()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QColor, expected);
        // Every data row sets the same colours and then reads back a single cell.
        m_grid->setColorCol(4, clYellow);
        m_grid->setColorRow(6, Qt::green);
        m_grid->setColorRow(8, Qt::blue);
        m_grid->setColorCell(4, 6, Qt::red);
        m_grid->setColorCell(2, 0, Qt::red);
        QCOMPARE(m_grid->CellBackground(col, row), expected);
    }

    void clearedCellColourFallsBackToColumn()
    {
        m_grid->setColorCol(4, clYellow);
        m_grid->setColorCell(4, 6, Qt::red);
        // An invalid QColor clears the cell's own colour, and the cell falls back to its column's
        // colour.
        m_grid->setColorCell(4, 6, QColor());
        QCOMPARE(m_grid->CellBackground(4, 6), clYellow);
    }

    // The colours must reach the screen, the selected cell in the selection colour.
    void paintsBackgroundsAndTheSelectedCell()
    {
        m_grid->setColorCol(4, clYellow);
        m_grid->setSelectedCellColor(Qt::cyan);
        m_grid->setSelection(2, 3);
        // The grab is made without focus, so the checks do not depend on how a focused cell is
        // drawn.
        m_grid->clearFocus();
        const QImage shot = m_grid->viewport()->grab().toImage();
        const auto pixel = [&](int col, int row) {
            const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
            // Sampling three pixels in from the top-left corner stays off the grid line and away
            // from centred text.
            return QColor(shot.pixel(cell.topLeft() + QPoint(3, 3)));
        };
        QCOMPARE(pixel(3, 3), QColor(Qt::white));
        QCOMPARE(pixel(4, 3), clYellow);
        QCOMPARE(pixel(0, 3), clSilver);
        QCOMPARE(pixel(2, 3), QColor(Qt::cyan));
    }

    // A number wider than its cell is drawn smaller and whole, with white on both sides, not cut
    // into another number; a number that fits keeps the grid's font.
    void tooWideATextIsDrawnSmallerAndWhole()
    {
        // A fixed family and pixel size make the text widths the same whatever the desktop font
        // is.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        m_grid->setFont(font);
        m_grid->setCells(2, 3, QStringLiteral("801\u202f594\u202f233,00\u00a0$"));
        m_grid->setCells(3, 3, QStringLiteral("$999,994,999.00"));
        m_grid->setCells(4, 3, QStringLiteral("$1.00"));
        // Moving the selection to (1, 1) keeps the selection colour off the three checked cells.
        m_grid->setSelection(1, 1);
        const QImage shot = m_grid->viewport()->grab().toImage();
        // Returns the blank margin on each side of the ink in row 3 of a column. The first and
        // last x holding any pixel darker than gray 128 are measured from the cell's left and
        // right edges.
        const auto inkColumns = [&](int col) {
            const QRect cell = m_grid->visualRect(m_grid->model()->index(3, col));
            int first = -1, last = -1;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    if (qGray(shot.pixel(x, y)) < 128) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
                }
            }
            // A cell without ink leaves first and last at -1, which gives a negative left margin
            // and fails the checks.
            return std::pair{first - cell.left(), cell.right() - last};
        };
        for (const int col : {2, 3}) {
            const auto [left, right] = inkColumns(col);
            QVERIFY2(left > 0 && right > 0,
                     qPrintable(QStringLiteral("column %1: %2, %3").arg(col).arg(left).arg(right)));
        }
        const auto [left, right] = inkColumns(4);
        // "$1.00" fits at its normal size, and since it is centred it leaves more than 15 clear
        // pixels on each side.
        QVERIFY(left > 15 && right > 15);
    }

    void setSelectionMakesOneCurrentCell()
    {
        m_grid->setSelection(4, 6);
        QCOMPARE(m_grid->Col(), 4);
        QCOMPARE(m_grid->Row(), 6);
        // Exactly one selected index shows that setSelection replaces the selection rather than
        // adding to it.
        QCOMPARE(m_grid->selectionModel()->selectedIndexes(),
                 QModelIndexList{m_grid->model()->index(6, 4)});
    }

    void oneClickRaisesOneOnClick()
    {
        clickCell(2, 3);
        QCOMPARE(m_clicks, 1);
        QCOMPARE(m_grid->Col(), 2);
        QCOMPARE(m_grid->Row(), 3);
        clickCell(5, 9);
        QCOMPARE(m_clicks, 2);
    }

    // The recalculation puts the selection back in its handler: that must be where it stays.
    void selectionSetInOnClickStays()
    {
        m_grid->OnClick = [this](QObject *) {
            ++m_clicks;
            // Sets the selection from inside the handler, after the click has already moved it to
            // (2, 3).
            m_grid->setSelection(4, 6);
        };
        clickCell(2, 3);
        QCOMPARE(m_clicks, 1);
        QCOMPARE(m_grid->Col(), 4);
        QCOMPARE(m_grid->Row(), 6);
        QCOMPARE(m_grid->selectionModel()->selectedIndexes().size(), 1);
    }

    void headingClickRaisesOnClickButKeepsSelection()
    {
        m_grid->setSelection(4, 6);
        // Clicks on the heading column and on the heading row each call OnClick, but the current
        // cell stays at (4, 6).
        clickCell(0, 3);
        clickCell(3, 0);
        QCOMPARE(m_clicks, 2);
        QCOMPARE(m_grid->Col(), 4);
        QCOMPARE(m_grid->Row(), 6);
    }

    void selectionStaysSingleCell()
    {
        clickCell(2, 3);
        // Shift-click, Ctrl-click, Shift+Right and Ctrl+A are each ways an item view can widen a
        // selection. None of them may widen this one.
        clickCell(5, 7, Qt::ShiftModifier);
        clickCell(6, 8, Qt::ControlModifier);
        QTest::keyClick(m_grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(m_grid, Qt::Key_A, Qt::ControlModifier);
        // A drag from one cell to another moves the selection, it does not widen it.
        QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
        // The move event is built by hand with the left button held, because QTest::mouseMove
        // carries no pressed button.
        QMouseEvent move(QEvent::MouseMove, cellCentre(4, 4),
                         m_grid->viewport()->mapToGlobal(cellCentre(4, 4)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_grid->viewport(), &move);
        QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(4, 4));
        QCOMPARE(m_grid->selectionModel()->selectedIndexes().size(), 1);
        // Nor can Ctrl+click take it away.
        clickCell(4, 4, Qt::ControlModifier);
        // A Ctrl-click on the selected cell leaves it selected instead of toggling it off.
        QCOMPARE(m_grid->selectionModel()->selectedIndexes(),
                 QModelIndexList{m_grid->model()->index(4, 4)});
    }

    void arrowKeysStopAtTheHeadings()
    {
        // (1, 1) is the top-left non-heading cell, so Up and Left have nowhere to go.
        clickCell(1, 1);
        QTest::keyClick(m_grid, Qt::Key_Up);
        QTest::keyClick(m_grid, Qt::Key_Left);
        QCOMPARE(m_grid->Col(), 1);
        QCOMPARE(m_grid->Row(), 1);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(m_grid->Row(), 2);
    }

    // State: the current cell at (2, 3), the grid focused. Action: keys that move the current
    // cell and keys that cannot. Expected: one OnClick per move, after the move; none otherwise.
    void keyboardMoveOfTheCurrentCellIsAClick()
    {
        clickCell(2, 3);
        m_clicks = 0;
        int col = -1, row = -1;
        // The handler records the current cell at the moment of each call, which shows OnClick
        // runs after the move.
        m_grid->OnClick = [&](QObject *) {
            ++m_clicks;
            col = m_grid->Col();
            row = m_grid->Row();
        };
        QTest::keyClick(m_grid, Qt::Key_Right);
        QCOMPARE(m_clicks, 1);
        QCOMPARE(col, 3);
        QCOMPARE(row, 3);
        QTest::keyClick(m_grid, Qt::Key_Down);
        QCOMPARE(m_clicks, 2);
        QCOMPARE(row, 4);
        // Home lands on column 1, the first non-heading column, not on column 0.
        QTest::keyClick(m_grid, Qt::Key_Home);
        QCOMPARE(m_clicks, 3);
        QCOMPARE(col, 1);
        // Already against the headings: no move, no click.
        QTest::keyClick(m_grid, Qt::Key_Left);
        QTest::keyClick(m_grid, Qt::Key_A);
        QCOMPARE(m_clicks, 3);
    }

    void cellsCannotBeEdited()
    {
        m_grid->setCells(2, 3, QStringLiteral("text"));
        clickCell(2, 3);
        // A double click, F2 and typing are each ways an item view can start an editor. None of
        // them may create one here.
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 3));
        QTest::keyClick(m_grid, Qt::Key_F2);
        QTest::keyClicks(m_grid, QStringLiteral("x"));
        QCOMPARE(m_grid->findChildren<QLineEdit *>().size(), 0);
        QCOMPARE(m_grid->Cells(2, 3), QStringLiteral("text"));
        QVERIFY(!(m_grid->model()->flags(m_grid->model()->index(3, 2)) & Qt::ItemIsEditable));
    }

    void tabSkipsTheGrid()
    {
        auto edits = m_window->findChildren<QLineEdit *>();
        QCOMPARE(edits.size(), 2);
        // Tab from the first edit lands on the second, and Backtab comes back, so the grid never
        // takes tab focus.
        edits[0]->setFocus();
        QTest::keyClick(edits[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edits[1]);
        QTest::keyClick(edits[1], Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), edits[0]);
    }

    void accessibilityExposesCellTexts()
    {
        m_grid->setCells(4, 6, QStringLiteral("$786.70"));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_grid);
        QVERIFY(table);
        QVERIFY(table->tableInterface());
        // The accessible table takes (row, column), so cellAt(6, 4) is the cell set as (4, 6).
        QAccessibleInterface *cell = table->tableInterface()->cellAt(6, 4);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("$786.70"));
    }
};

QTEST_MAIN(TestStringAlignGrid)
#include "tst_stringaligngrid.moc"
