// The main window in-process: Copy Chart from the menu and the copy keys, and the copy keys in an
// entry field.

#include "main_fixture.h"

class MainWindowCopyTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Copy Chart from the menu and from the copy keys in the grid: the grid's texts without
    // their padding as tab-separated lines, and an HTML table with the entered values' row and
    // column in yellow, in the window's regional formats.
    void copyChart_data()
    {
        QTest::addColumn<bool>("frenchCanadian");
        QTest::addColumn<QString>("how");
        for (const bool fr : {false, true})
            for (const char *how : {"menu", "Ctrl+C", "Ctrl+Insert"})
                QTest::addRow("%s, %s", fr ? "fr_CA" : "C", how) << fr << QString::fromLatin1(how);
    }

    void copyChart()
    {
        QFETCH(bool, frenchCanadian);
        QFETCH(QString, how);
        if (frenchCanadian)
            m_window->setRegionalSettings(frenchCanadianSettings());
        showWindow();
        TfrmMain &w = *m_window;
        QClipboard *clipboard = QGuiApplication::clipboard();
        const auto copy = [&] {
            if (how == QLatin1String("menu")) {
                w.mnuPopCopy->trigger();
                return;
            }
            w.grdPayment->setFocus(Qt::MouseFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.grdPayment));
            QTest::keyClick(w.grdPayment,
                            how == QLatin1String("Ctrl+C") ? Qt::Key_C : Qt::Key_Insert,
                            Qt::ControlModifier);
        };

        // Before the first chart the command is off. (The grid cannot take the focus before it:
        // the click or the field left on the way there computes the chart.)
        clipboard->setText(QStringLiteral("before"));
        w.mnuPopCopy->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        recalculate();
        copy();
        const QMimeData *data = clipboard->mimeData();
        QVERIFY(data->hasText());
        QVERIFY(data->hasHtml());
        QString expectedText;
        for (int row = 0; row < 12; ++row) {
            QStringList cells;
            for (int col = 0; col < 8; ++col)
                cells << w.grdPayment->Cells(col, row).trimmed();
            expectedText += cells.join(u'\t') + u'\n';
        }
        QCOMPARE(data->text(), expectedText);
        const QStringList lines = data->text().split(u'\n');
        if (frenchCanadian) {
            QCOMPARE(lines[1].split(u'\t')[0], QStringLiteral("95\u202f000,00 $"));
            QCOMPARE(lines[1].split(u'\t')[1], QStringLiteral("725,05 $"));
        } else {
            QCOMPARE(lines[0].split(u'\t')[0], QStringLiteral("Amount/Rate"));
            QCOMPARE(lines[defaultChartRows().size() - 1].split(u'\t').size(), 8);
            QStringList first = defaultChartRows()[1].split(u'|');
            for (QString &cell : first)
                cell = cell.trimmed();
            QCOMPARE(lines[1], first.join(u'\t'));
        }
        const QString html = data->html();
        QCOMPARE(html.count(QStringLiteral("<table")), 1);
        QCOMPARE(html.count(QStringLiteral("<tr>")), 12);
        QCOMPARE(html.count(QStringLiteral("bgcolor=\"#ffff00\"")), 7 + 11 - 1);
        QVERIFY(html.contains(QStringLiteral(">%1</td>").arg(lines[6].split(u'\t')[4])));
    }

    // In an entry field the copy keys copy the field's selection.
    void ctrlCInAFieldCopiesItsText()
    {
        showWindow();
        TfrmMain &w = *m_window;
        recalculate();
        w.edtLoan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.edtLoan));
        w.edtLoan->selectAll();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w.edtLoan, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.edtLoan->text());
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    MainWindowCopyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_copy.moc"
