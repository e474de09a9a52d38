// The desktop's opener is started with the URL and its chatter never reaches the program's
// console. A stand-in xdg-open on the PATH records what it was given and talks on both streams.

#include "urlopener.h"
#include "watchdog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Sends this process's stderr to a file while it lives.
class StderrCapture
{
public:
    // The stderr descriptor itself is redirected, so child processes that inherit it also write
    // into the file.
    explicit StderrCapture(const QString &path)
    {
        // Flushing first keeps text buffered before the capture out of the file.
        std::fflush(stderr);
        // A duplicate of the original stderr, which the destructor puts back.
        m_saved = dup(STDERR_FILENO);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture()
    {
        // Flushing here pushes captured text into the file before stderr points back at the
        // console.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved;
};

} // namespace

class UrlOpenerTest : public WatchedTest
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds the PATH as it was before the test case. It is restored in cleanupTestCase and at the
    // end of noOpenerNoLaunch.
    QByteArray m_path;

    QString marker() const { return m_dir.filePath(QStringLiteral("opened")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile opener(m_dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The script writes to a .part file and then renames it, so the marker appears only with
        // the whole URL in it and the wait never reads half a URL.
        opener.write("#!/bin/sh\n"
                     "echo \"opener says: no browser\"\n"
                     "echo \"opener complains: no browser\" >&2\n"
                     "printf '%s' \"$1\" > \"$OPENER_MARKER.part\"\n"
                     "mv \"$OPENER_MARKER.part\" \"$OPENER_MARKER\"\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_path = qgetenv("PATH");
        // The temporary directory goes first on PATH, so this script is found before any other
        // xdg-open.
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
        qputenv("OPENER_MARKER", QFile::encodeName(marker()));
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    void opensQuietly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("web") << "https://www.example.com/";
        QTest::newRow("mail") << "mailto:quindle@example.com";
    }

    // Action: a URL opened. Expected: the opener gets it; nothing it says reaches stderr.
    void opensQuietly()
    {
        QFETCH(QString, url);
        // Removing the marker from the previous row means only this call can make it appear.
        QFile::remove(marker());
        const QString captured = m_dir.filePath(QStringLiteral("stderr.txt"));
        {
            StderrCapture capture(captured);
            QVERIFY(UrlOpener::open(QUrl(url)));
            // The wait stays inside the capture's scope, so anything the opener writes while it
            // runs is caught.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        }
        QFile given(marker());
        QVERIFY(given.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(given.readAll()), url);
        QFile console(captured);
        QVERIFY(console.open(QIODevice::ReadOnly));
        const QByteArray said = console.readAll();
        // Anything the opener wrote to stderr would be here, and it is shown as the failure
        // message.
        QVERIFY2(said.isEmpty(), said.constData());
    }

    void noOpenerNoLaunch()
    {
        const QTemporaryDir empty;
        // A PATH holding only an empty directory leaves no opener to find, so open must report
        // false.
        qputenv("PATH", QFile::encodeName(empty.path()));
        QVERIFY(!UrlOpener::open(QUrl(QStringLiteral("https://www.example.com/"))));
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
};

QTEST_MAIN(UrlOpenerTest)
#include "tst_urlopener.moc"
