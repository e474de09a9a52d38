/*
 * Runs Save PDF: run() asks for a name starting at the proposed path, adds ".pdf" when the name
 * has no extension, asks before replacing anything at that path, then has the pages write the file
 * and remembers its folder.
 */
#include "pdfsave.h"

#include "pagesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace {

const QLatin1String kProposedName("Ratewright Chart.pdf");

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Documents is unknown or is not an existing folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// A dangling symbolic link counts: the writer would follow it and make the file it names.
bool somethingAt(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString PdfSaveCommand::proposedPath() const
{
    return QDir(m_lastFolder.isEmpty() ? startFolder() : m_lastFolder).filePath(kProposedName);
}

QString PdfSaveCommand::withPdfSuffix(const QString &path)
{
    // Example: "chart" becomes "chart.pdf", while "chart.txt" passes unchanged; a cancelled, empty
    // answer stays empty, so run() still sees the cancel.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1String(".pdf");
}

QString PdfSaveCommand::run(const report::PageSource &pages, const Questions &questions)
{
    QString proposed = proposedPath();
    QString path;
    for (;;) {
        path = withPdfSuffix(questions.fileName(proposed));
        if (path.isEmpty())
            return {};
        if (!somethingAt(path) || questions.replace(path))
            break;
        // After a No, the dialog reopens at the name just refused rather than at the first
        // proposal.
        proposed = path;
    }
    try {
        pages.writePdf(path);
    } catch (const std::exception &e) {
        // The writer's message starts with the file's name as the system spells it.
        questions.failed(
            QCoreApplication::translate("PdfSaveCommand", "The PDF could not be saved.\n\n%1")
                .arg(QFile::decodeName(QByteArray(e.what()))));
        return {};
    }
    // Set only after a successful write, so a cancelled or failed save keeps the earlier proposal.
    m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}
