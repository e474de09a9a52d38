// The chart's two clipboard forms from a table of cells: the plain text a spreadsheet pastes cell
// for cell, and the HTML table with the headings and the entered values' row and column marked.

#include "chartcopy.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A 12 x 8 table whose cell (c, r) reads "c,r" unless the test puts another text there.
std::vector<QStringList> table()
{
    // Rows are the outer vector and columns the inner list, so rows[2][3] reads "3,2"; each test
    // gives ChartForClipboard this 12 x 8 shape.
    std::vector<QStringList> rows(12);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 8; ++col)
            rows[std::size_t(row)] << QStringLiteral("%1,%2").arg(col).arg(row);
    return rows;
}

// The cells of the HTML table, row by row: tag, background and text.
struct HtmlCell
{
    QString tag, background, text;
};
// A cell is matched only with a blank before its bgcolor attribute and a text free of '<', so a
// cell lacking either drops out of its row and the size checks catch it. The back-reference makes
// the closing tag match the opening one. For <td bgcolor="#ffff00">$1,226.34</td> the result is
// {td, #ffff00, $1,226.34}.
std::vector<std::vector<HtmlCell>> htmlCells(const QString &html)
{
    std::vector<std::vector<HtmlCell>> rows;
    // The lazy match takes each <tr> only up to its own </tr>; since QRegularExpression's dot does
    // not match a newline by default, a row is found only if it sits on one line.
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cellPattern(
        QStringLiteral("<(t[hd])[^>]* bgcolor=\"([^\"]*)\"[^>]*>([^<]*)</\\1>"));
    for (const auto &row : rowPattern.globalMatch(html)) {
        // A row is added even when none of its cells match, so a row with unmatched cells shows up
        // as too short rather than vanishing.
        rows.emplace_back();
        for (const auto &cell : cellPattern.globalMatch(row.captured(1)))
            rows.back().push_back({cell.captured(1), cell.captured(2), cell.captured(3)});
    }
    return rows;
}

} // namespace

class ChartCopyTest : public QObject
{
    Q_OBJECT

private slots:
    // Column 4 and row 6 are passed as the marked column and row, the same cell that cells_data
    // calls the entered values' cell.
    void shape()
    {
        const ChartClipboardTexts texts = ChartForClipboard(table(), 4, 6);
        QVERIFY(texts.plain.endsWith(u'\n'));
        // The trailing newline is cut before splitting, so twelve lines give twelve parts and not
        // a thirteenth empty one.
        const QStringList lines = texts.plain.chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 12);
        for (int row = 0; row < 12; ++row) {
            const QStringList cells = lines[row].split(u'\t');
            QCOMPARE(cells.size(), 8);
            // Column 3 of row r must read "3,r", which shows that rows and cells keep their order
            // from the table to the plain text.
            QCOMPARE(cells[3], QStringLiteral("3,%1").arg(row));
        }
        // One table, and twelve matched rows of eight matched cells each, which also requires
        // every cell to carry a bgcolor attribute.
        QCOMPARE(texts.html.count(QStringLiteral("<table")), 1);
        const auto rows = htmlCells(texts.html);
        QCOMPARE(rows.size(), std::size_t(12));
        for (const auto &row : rows)
            QCOMPARE(row.size(), std::size_t(8));
        QVERIFY(texts.html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    }

    // One cell's text and place: its plain form, its HTML text, tag and background.
    void cells_data()
    {
        // Each row names a cell, the text put there, what the plain and HTML forms must show for
        // it, and the tag and background expected.
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("background");

        // Grey marks headings, yellow the marked row and column, white every other body cell.
        const QString grey = QStringLiteral("#c0c0c0"), yellow = QStringLiteral("#ffff00"),
                      white = QStringLiteral("#ffffff");
        // Row 0 and column 0 are headings, th and grey even where they meet the marked column 4 or
        // row 6, and padding is trimmed from both ends.
        QTest::newRow("heading corner, padded") << 0 << 0 << " Amount/Rate"
                                                << "Amount/Rate"
                                                << "Amount/Rate"
                                                << "th" << grey;
        QTest::newRow("rate heading, padded both sides") << 3 << 0 << "  8.50%  "
                                                         << "8.50%"
                                                         << "8.50%"
                                                         << "th" << grey;
        QTest::newRow("rate heading above the marked column") << 4 << 0 << "8.75%"
                                                              << "8.75%"
                                                              << "8.75%"
                                                              << "th" << grey;
        QTest::newRow("amount beside the marked row") << 0 << 6 << " $100,000.00"
                                                      << "$100,000.00"
                                                      << "$100,000.00"
                                                      << "th" << grey;
        // Only the ends are trimmed: the narrow no-break space between thousands stays inside the
        // text.
        QTest::newRow("fr_CA amount: narrow no-break space kept") << 0 << 1 << " 95\u202f000,00 $"
                                                                  << "95\u202f000,00 $"
                                                                  << "95\u202f000,00 $"
                                                                  << "th" << grey;
        // Cell (4, 6) lies on both the marked row and column, (4, 1) only on the column and (7, 6)
        // only on the row; all three are yellow td cells.
        QTest::newRow("the entered values' cell") << 4 << 6 << " $1,226.34"
                                                  << "$1,226.34"
                                                  << "$1,226.34"
                                                  << "td" << yellow;
        QTest::newRow("marked column") << 4 << 1 << " $1,1"
                                       << "$1,1"
                                       << "$1,1"
                                       << "td" << yellow;
        QTest::newRow("marked row") << 7 << 6 << " x "
                                    << "x"
                                    << "x"
                                    << "td" << yellow;
        QTest::newRow("elsewhere") << 1 << 1 << " 725,05 $"
                                   << "725,05 $"
                                   << "725,05 $"
                                   << "td" << white;
        QTest::newRow("empty") << 2 << 2 << ""
                               << ""
                               << ""
                               << "td" << white;
        // A cell of blanks alone trims to an empty text in both forms.
        QTest::newRow("only blanks") << 2 << 3 << "   "
                                     << ""
                                     << ""
                                     << "td" << white;
        // The plain form keeps the characters as they are, while the HTML escapes <, >, & and the
        // double quote.
        QTest::newRow("markup escaped") << 5 << 5 << " <b>&\"x\" "
                                        << "<b>&\"x\""
                                        << "&lt;b&gt;&amp;&quot;x&quot;"
                                        << "td" << white;
    }

    void cells()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, grid);
        QFETCH(QString, plain);
        QFETCH(QString, html);
        QFETCH(QString, tag);
        QFETCH(QString, background);

        std::vector<QStringList> rows = table();
        // Only this one cell gets the row's text; every other cell keeps its "col,row" text.
        rows[std::size_t(row)][col] = grid;
        const ChartClipboardTexts texts = ChartForClipboard(rows, 4, 6);
        // The cell is found in the plain form by splitting on newlines, then on tabs; nothing is
        // trimmed here, so the plain text must already be trimmed.
        QCOMPARE(texts.plain.split(u'\n')[row].split(u'\t')[col], plain);
        // The index relies on every row yielding all eight cells; a cell that failed to match
        // would shift the ones after it.
        const HtmlCell cell = htmlCells(texts.html)[std::size_t(row)][std::size_t(col)];
        QCOMPARE(cell.text, html);
        QCOMPARE(cell.tag, tag);
        QCOMPARE(cell.background, background);
    }
};

// No QApplication is created: the tested function takes plain strings and no widget is made.
QTEST_APPLESS_MAIN(ChartCopyTest)

#include "tst_chartcopy.moc"
