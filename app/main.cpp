// The program's entry point: the splash screen, the title, the main window, the preview window,
// the report and the event loop.

#include "Main.h"
#include "About.h"
#include "Preview.h"
#include "Qrchart.h"
#include "application.h"
#include "display.h"
#include "language.h"
#include "splash.h"
#include "urlopener.h"
#include "windowframe.h"

#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // Qt would abort with a message about reinstalling the program.
    DisplayCheck display;
    if (!display.problem().empty()) {
        std::fprintf(stderr, "ratewright: %s\n", display.problem().c_str());
        return 1;
    }

    // The platform found is handed to Qt as an option, not through QT_QPA_PLATFORM, which the
    // programs started from here (the browser, the mail program) would inherit. A -platform
    // given on the command line comes later and wins.
    std::vector<char *> arguments(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform = display.platform();
    if (!platform.empty())
        arguments.insert(arguments.begin() + std::min(argc, 1),
                         {platformOption.data(), platform.data()});
    arguments.push_back(nullptr);
    int argumentCount = int(arguments.size()) - 1;
    TApplication application(argumentCount, arguments.data());
    display.release();
    installUserLanguage();
    UrlOpener::install();

    SplashScreen = new TSplashScreen;
    SplashScreen->setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing the main window ends the program, also while the splash screen is still shown.
    SplashScreen->setAttribute(Qt::WA_QuitOnClose, false);
    SplashScreen->Timer1->start();
    SplashScreen->show();
    // The event loop is not running yet: paint the splash now, before the other windows are made.
    SplashScreen->repaint();
    QCoreApplication::processEvents();

    application.setTitle(kProgramTitle);

    TfrmMain mainWindow;
    mainWindow.CreateAboutBox = [] { return std::make_unique<TAboutBox>(); };
    mainWindow.show();
    if (compositorPlacesWindows() && SplashScreen->isVisible() && SplashScreen->windowHandle()) {
        // Wayland has no windows that stay on top: shown again as the main window's child, the
        // splash screen stays above it, as the compositor keeps a child above its parent.
        SplashScreen->hide();
        SplashScreen->windowHandle()->setTransientParent(mainWindow.windowHandle());
        SplashScreen->show();
    }

    // The preview window and the report, once each for the whole run; the report reads the
    // chart the main window shows.
    TFmPreview previewWindow;
    TQRPaymentChart chart;
    QRPaymentChart = &chart;
    chart.setSource(&mainWindow);

    const int status = TApplication::exec();
    delete SplashScreen;
    SplashScreen = nullptr;
    return status;
}
