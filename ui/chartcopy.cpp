/*
 * Turns the grid's texts into both clipboard forms in one pass. Each cell is stripped of its
 * padding blanks once, and that same text goes into the tab-separated line and, HTML-escaped, into
 * a table cell. The cell's tag and background depend only on its position. Cells in the first row
 * or column become th headings and the rest td.
 */
#include "chartcopy.h"

namespace {

// Only blanks pad a cell; any other space (a thousands separator) belongs to the text.
QString withoutPadding(const QString &cell)
{
    qsizetype first = 0;
    qsizetype last = cell.size();
    // For example, " $95,000.00" gives "$95,000.00". A cell of only blanks gives an empty string,
    // because first reaches last.
    while (first < last && cell[first] == u' ')
        ++first;
    while (last > first && cell[last - 1] == u' ')
        --last;
    return cell.mid(first, last - first);
}

const char *background(int column, int row, int markColumn, int markRow)
{
    // Headings are tested first, so a heading cell in the marked column or row stays grey.
    if (column == 0 || row == 0)
        return "#c0c0c0";
    // A cell in either the marked column or the marked row is yellow, which draws a cross through
    // the centre cell.
    return column == markColumn || row == markRow ? "#ffff00" : "#ffffff";
}

} // namespace

ChartClipboardTexts ChartForClipboard(const std::vector<QStringList> &rows, int markColumn,
                                      int markRow)
{
    ChartClipboardTexts texts;
    texts.html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"></head><body>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
        "style=\"border-collapse: collapse; font-family: Arial, sans-serif; font-size: 8pt\">\n");
    // Each row emits only as many cells as it holds. An empty vector yields the bare table and an
    // empty plain text.
    for (int row = 0; row < int(rows.size()); ++row) {
        QStringList plainCells;
        texts.html += QLatin1String("<tr>");
        for (int column = 0; column < rows[row].size(); ++column) {
            const QString text = withoutPadding(rows[row][column]);
            plainCells << text;
            const char *tag = column == 0 || row == 0 ? "th" : "td";
            texts.html +=
                QStringLiteral(
                    "<%1 align=\"center\" bgcolor=\"%2\" "
                    "style=\"background-color: %2; font-weight: normal; white-space: nowrap\">")
                    .arg(QLatin1String(tag),
                         QLatin1String(background(column, row, markColumn, markRow)));
            texts.html += text.toHtmlEscaped();
            texts.html += QStringLiteral("</%1>").arg(QLatin1String(tag));
        }
        texts.html += QLatin1String("</tr>\n");
        // Every row, the last included, ends with a newline.
        texts.plain += plainCells.join(u'\t') + u'\n';
    }
    texts.html += QLatin1String("</table>\n</body></html>\n");
    return texts;
}
