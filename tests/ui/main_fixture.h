#pragma once

// What the main window's tests share: the window made afresh for every test, the messages it
// reports, the default chart, and the clicks and application states the tests send.

#include "FnpNumericEdit.h"
#include "Main.h"
#include "application.h"
#include "explorerbutton.h"
#include "form.h"
#include "label.h"
#include "matherrors.h"
#include "messageboxcatcher.h"
#include "panel.h"
#include "radiogroup.h"
#include "regional.h"
#include "stringaligngrid.h"
#include "testtable.h"
#include "urllabel.h"
#include "watchdog.h"

#include <QAction>
#include <QApplicationStateChangeEvent>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <memory>

inline const QColor kYellow(255, 255, 0);

inline const QString kMathMessage = QStringLiteral(
    "The results of this calculation cannot\nbe determined using the values you have "
    "entered.\n\nPlease try again with smaller numbers.");
inline const QString kOtherMessage =
    QStringLiteral("An unidentified error has occurred.\n\nPlease contact Quindle Software.");

inline QStringList gridRows(const TStringAlignGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < 12; ++row) {
        QStringList cells;
        for (int col = 0; col < 8; ++col)
            cells << grid->Cells(col, row);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The default chart (loan 100000, 25 years, rate 8.75, steps 1000 and .25), cell for cell.
inline QStringList defaultChartRows()
{
    QStringList rows;
    for (const std::vector<std::string> &row : ReadTestTable("default-chart.tsv")) {
        QStringList cells;
        for (const std::string &cell : row)
            cells << QString::fromStdString(cell);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The French Canadian layout: amount, space, symbol; "," decimals; a narrow no-break space
// between thousands.
inline RegionalSettings frenchCanadianSettings()
{
    RegionalSettings frCA;
    frCA.currencySymbol = "$";
    frCA.positiveCurrencyPattern = 3;
    frCA.negativeCurrencyPattern = 15;
    frCA.thousandsSeparator = "\u202f";
    frCA.decimalSeparator = ",";
    return frCA;
}

inline TFnpNumericEdit *fieldNamed(const TfrmMain &w, const QString &name)
{
    if (name == QLatin1String("edtLoan"))
        return w.edtLoan;
    return name == QLatin1String("edtTerm") ? w.edtTerm : w.edtInterest;
}

inline void clickCell(TStringAlignGrid *grid, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// What the platform sends when the program as a whole gains or loses the focus.
inline void setApplicationState(Qt::ApplicationState state)
{
    QApplicationStateChangeEvent event(state);
    QApplication::sendEvent(Application, &event);
}

inline void clickRadio(TRadioGroup *group, int index)
{
    QRadioButton *button = group->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Every test starts with a fresh main window, not yet shown.
class MainWindowTest : public WatchedTest
{
    Q_OBJECT

protected:
    std::unique_ptr<TfrmMain> m_window;

    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void recalculate() { m_window->CalculatePaymentTable(m_window.get()); }

    // As an event of the window would run it: an exception goes to the application's handler.
    void recalculateFromTheEventLoop()
    {
        TfrmMain *w = m_window.get();
        QTimer::singleShot(0, w, [w] { w->CalculatePaymentTable(w); });
    }

    void initTest() override { m_window = std::make_unique<TfrmMain>(); }

    void cleanupTest() override { m_window.reset(); }
};
