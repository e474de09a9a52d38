#pragma once

#include <QString>

#include <functional>

namespace report {
class PageSource;
} // namespace report

// Save PDF without its window: the file proposed, what a chosen name becomes, when to ask
// before a file is replaced, and what a failure says. The dialog and the questions come in as
// functions, so that every step runs without a window. One object lives for the whole run and
// remembers the folder saved into last.
class PdfSaveCommand
{
public:
    struct Questions
    {
        // The save dialog, starting at `proposed` (a full path): the path chosen, or an empty
        // string when the user cancels.
        std::function<QString(const QString &proposed)> fileName;
        // Whether the file at `path`, which exists, may be replaced.
        std::function<bool(const QString &path)> replace;
        // Tells the user that nothing was saved and why.
        std::function<void(const QString &message)> failed;
    };

    // Asks for a file and writes `pages` to it with their own safe writer. Answering No to
    // replacing a file asks for a name again. Returns the file written, or an empty string when
    // nothing was: cancelled, or failed and reported through `failed`.
    QString run(const report::PageSource &pages, const Questions &questions);

    // "Ratewright Chart.pdf" in the folder saved into last during this run; before that in the
    // user's Documents folder, or the home folder when there is none.
    QString proposedPath() const;

    // `path` with ".pdf" added when its file name has no extension of its own.
    static QString withPdfSuffix(const QString &path);

private:
    QString m_lastFolder;
};
