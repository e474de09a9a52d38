#pragma once

#include <QObject>
#include <QUrl>

// Opens web and mail addresses with the desktop's opener (xdg-open), the way Qt itself would,
// but sends the opener's own output to the null device: on a desktop without a browser or a
// mail program it explains its failure at length on the program's console.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~UrlOpener() override;

    // Makes QDesktopServices::openUrl use the opener for http, https and mailto. Does nothing on
    // a platform without a desktop (offscreen, minimal), where nothing could be opened.
    static void install();

    // Starts the opener detached; false when it is not there or cannot start.
    static bool open(const QUrl &url);

public slots:
    void openUrl(const QUrl &url);
};
