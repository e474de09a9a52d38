// Save PDF without a window: the file proposed, the ".pdf" added, the question before a file is
// replaced, cancelling, the folder remembered, and failures that name the file and leave
// nothing behind.

#include "fakepages.h"
#include "pdfsave.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A missing or unreadable file reads as "(missing)", so a comparison shows it in the failure text
// instead of an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Hidden and System are included so that leftover dotfiles or FIFOs count too. On Unix, Qt lists
// FIFOs only with System.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// Runs PdfSaveCommand with scripted answers instead of dialogs. The queues set by each test supply
// the answers, and the lists record what the command asked.
class PdfSaveTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_folder; // the home's Documents

    // What the scripted user answered and was asked.
    QStringList m_names;
    // One reply is consumed per replace question. An empty queue answers No.
    QList<bool> m_replies;
    QStringList m_proposed, m_asked, m_failures;

    // The lambdas capture this, so the Questions must not outlive the test object. An exhausted
    // name queue returns an empty string, which the command treats as a cancelled dialog.
    PdfSaveCommand::Questions scripted()
    {
        PdfSaveCommand::Questions questions;
        questions.fileName = [this](const QString &proposed) {
            m_proposed << proposed;
            return m_names.isEmpty() ? QString() : m_names.takeFirst();
        };
        questions.replace = [this](const QString &path) {
            m_asked << path;
            return !m_replies.isEmpty() && m_replies.takeFirst();
        };
        questions.failed = [this](const QString &message) { m_failures << message; };
        return questions;
    }

    QString inFolder(const QString &name) const { return QDir(m_folder).filePath(name); }

private slots:
    // HOME points at the temporary folder for the whole run. With XDG_CONFIG_HOME unset, Qt's
    // configuration location on Unix also falls under that home.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        m_folder = m_home.filePath(QStringLiteral("Documents"));
    }

    // Documents is recreated empty before each test, so entries() sees only what the test itself
    // made.
    void init()
    {
        QVERIFY(QDir(m_folder).removeRecursively());
        QVERIFY(QDir().mkpath(m_folder));
        m_names.clear();
        m_replies.clear();
        m_proposed.clear();
        m_asked.clear();
        m_failures.clear();
    }

    // Documents is proposed while it exists. Once it is removed, the home folder is proposed
    // instead.
    void proposesTheDocumentsFolderOrHome()
    {
        PdfSaveCommand command;
        QCOMPARE(command.proposedPath(), inFolder(QStringLiteral("Ratewright Chart.pdf")));
        QVERIFY(QDir(m_folder).removeRecursively());
        QCOMPARE(command.proposedPath(), m_home.filePath(QStringLiteral("Ratewright Chart.pdf")));
    }

    // ".pdf" is added only when the file name has no extension. An existing extension of any case
    // is kept, a dot in a folder name does not count, and an empty name stays empty.
    void pdfSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/d/chart"
                                      << "/d/chart.pdf";
        QTest::newRow(".pdf") << "/d/chart.pdf"
                              << "/d/chart.pdf";
        QTest::newRow(".PDF kept") << "/d/chart.PDF"
                                   << "/d/chart.PDF";
        QTest::newRow("another extension kept") << "/d/chart.txt"
                                                << "/d/chart.txt";
        QTest::newRow("a dot in the folder only") << "/d.x/chart"
                                                  << "/d.x/chart.pdf";
        QTest::newRow("blanks") << "/d/Ratewright Chart"
                                << "/d/Ratewright Chart.pdf";
        QTest::newRow("cancelled") << ""
                                   << "";
    }

    void pdfSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(PdfSaveCommand::withPdfSuffix(typed), saved);
    }

    // The scripted answers, what is asked and what ends up on disk.
    void answers_data()
    {
        QTest::addColumn<bool>("existing");     // "chart.pdf" is there before, holding "old"
        QTest::addColumn<QStringList>("names"); // file names typed into the dialog, in turn
        QTest::addColumn<QList<bool>>("replies");
        QTest::addColumn<int>("questions"); // how often replacing was asked
        QTest::addColumn<int>("dialogs");   // how often the dialog was shown
        QTest::addColumn<bool>("written");

        const QStringList chart{QStringLiteral("chart")};
        QTest::newRow("new file, .pdf added") << false << chart << QList<bool>{} << 0 << 1 << true;
        QTest::newRow("cancel") << false << QStringList{} << QList<bool>{} << 0 << 1 << false;
        QTest::newRow("replace: yes") << true << chart << QList<bool>{true} << 1 << 1 << true;
        // After No, the dialog is shown again. The queue is then empty, so this second showing
        // counts as cancelling.
        QTest::newRow("replace: no, then cancel")
            << true << chart << QList<bool>{false} << 1 << 2 << false;
        QTest::newRow("replace: no, then another name")
            << true << QStringList{QStringLiteral("chart"), QStringLiteral("other.pdf")}
            << QList<bool>{false} << 1 << 2 << true;
    }

    void answers()
    {
        QFETCH(bool, existing);
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, replies);
        QFETCH(int, questions);
        QFETCH(int, dialogs);
        QFETCH(bool, written);
        const QString target = inFolder(QStringLiteral("chart.pdf"));
        if (existing) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // The typed names become full paths in Documents, as the dialog would return them.
        for (const QString &name : names)
            m_names << inFolder(name);
        m_replies = replies;

        FakePages pages(3);
        PdfSaveCommand command;
        const QString result = command.run(pages, scripted());

        QCOMPARE(m_asked.size(), questions);
        if (questions)
            QCOMPARE(m_asked[0], target);
        QCOMPARE(m_proposed.size(), dialogs);
        // The first dialog always proposes the default file name in Documents.
        QCOMPARE(m_proposed[0], inFolder(QStringLiteral("Ratewright Chart.pdf")));
        if (dialogs > 1) // asked again after No: the name just refused is proposed
            QCOMPARE(m_proposed[1], target);
        // run returns the saved path, or an empty string when nothing was written.
        QCOMPARE(!result.isEmpty(), written);
        QCOMPARE(pages.pdfWrites, written ? 1 : 0);
        if (written)
            QCOMPARE(contents(result), QByteArray("fake PDF of 3 pages\n"));
        // The old file stays untouched whenever it was not the one written.
        if (existing && result != target)
            QCOMPARE(contents(target), QByteArray("old"));
        QVERIFY(m_failures.isEmpty());
        // The expected listing is the old file plus the written one. Duplicates are removed when
        // chart.pdf was replaced in place, and the list is sorted to match the listing's name
        // order.
        QStringList expected;
        if (existing)
            expected << QStringLiteral("chart.pdf");
        if (written)
            expected << QFileInfo(result).fileName();
        expected.removeDuplicates();
        expected.sort();
        QCOMPARE(entries(m_folder), expected);
    }

    // Each failure is reported once, names the file and the reason, leaves no file behind and
    // the file that was there as it was.
    void failures_data()
    {
        // reason is a substring looked for case-insensitively in the message.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("writerFails");
        QTest::newRow("a folder that does not exist") << "gone/chart.pdf"
                                                      << "/gone does not exist" << false;
        QTest::newRow("a folder by that name") << "folder.pdf"
                                               << "a directory" << false;
        QTest::newRow("a FIFO") << "fifo.pdf"
                                << "FIFO" << false;
        QTest::newRow("the writing fails") << "chart.pdf"
                                           << "disk full" << true;
    }

    void failures()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(bool, writerFails);
        // Each run prepares a folder named folder.pdf, a FIFO named fifo.pdf and an existing
        // chart.pdf holding "old".
        QVERIFY(QDir(m_folder).mkdir(QStringLiteral("folder.pdf")));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(inFolder(QStringLiteral("fifo.pdf"))).constData(), 0600), 0);
        {
            QFile file(inFolder(QStringLiteral("chart.pdf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        const QStringList before = entries(m_folder);

        FakePages pages(1);
        if (writerFails)
            pages.failure = [] { throw std::runtime_error("disk full"); };
        // One name and one Yes are queued, so names that already exist get past the replace
        // question and reach the writing step.
        m_names << inFolder(name);
        m_replies << true;
        PdfSaveCommand command;
        QCOMPARE(command.run(pages, scripted()), QString());
        QCOMPARE(m_failures.size(), 1);
        const QString message = m_failures[0];
        // The message begins with a fixed sentence, a blank line and the full path.
        QVERIFY2(
            message.startsWith(QStringLiteral("The PDF could not be saved.\n\n") + inFolder(name)),
            qPrintable(message));
        QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
        // An unchanged listing shows that no temporary or partial file was left behind.
        QCOMPARE(entries(m_folder), before);
        QCOMPARE(contents(inFolder(QStringLiteral("chart.pdf"))), QByteArray("old"));
        // Nothing was saved: the dialog starts where it did.
        QCOMPARE(command.proposedPath(), inFolder(QStringLiteral("Ratewright Chart.pdf")));
    }

    // The folder saved into is proposed again by the same command; another command (another
    // run of the program) starts in Documents.
    void theFolderUsedLastIsProposedAgain()
    {
        const QString elsewhere = m_home.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const auto removeIt = qScopeGuard([&] { QDir(elsewhere).removeRecursively(); });
        FakePages pages(1);
        PdfSaveCommand command;
        // The name "a" is saved as a.pdf in the other folder, which then becomes the proposed
        // folder.
        m_names << QDir(elsewhere).filePath(QStringLiteral("a"));
        QVERIFY(!command.run(pages, scripted()).isEmpty());
        QCOMPARE(command.proposedPath(),
                 QDir(elsewhere).filePath(QStringLiteral("Ratewright Chart.pdf")));
        // With the name queue empty, the second run cancels, and the remembered folder is still
        // proposed.
        QVERIFY(command.run(pages, scripted()).isEmpty()); // cancelled: still there
        QCOMPARE(m_proposed.last(),
                 QDir(elsewhere).filePath(QStringLiteral("Ratewright Chart.pdf")));
        // A new command has no remembered folder and proposes Documents again.
        QCOMPARE(PdfSaveCommand().proposedPath(), inFolder(QStringLiteral("Ratewright Chart.pdf")));
    }
};

// A GUI-less main is enough, because every question is answered by the scripted callbacks.
QTEST_GUILESS_MAIN(PdfSaveTest)

#include "tst_pdfsave.moc"
