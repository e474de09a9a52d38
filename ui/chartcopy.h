#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The chart as it goes onto the clipboard, in two forms of the same texts.
struct ChartClipboardTexts
{
    // Cells separated by a tab, each row ended by a newline, without the blanks that pad the
    // cells in the grid: a spreadsheet pastes it cell for cell.
    QString plain;
    // A <table> of the same texts, headings grey and the marked row and column yellow, as the
    // grid shows them: a mail program pastes a table that looks like the chart.
    QString html;
};

// `rows` holds the grid's texts row by row; the first row and the first column are headings.
// `markColumn` and `markRow` are the column and row of the entered values.
ChartClipboardTexts ChartForClipboard(const std::vector<QStringList> &rows, int markColumn,
                                      int markRow);
