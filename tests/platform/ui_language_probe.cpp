// Prints the language the windows speak in this process's environment, "fr" or "en", and the
// user's languages as Qt read them.

#include "language.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::printf("%s %s\n", installUserLanguage() ? "fr" : "en",
                qPrintable(QLocale::system().uiLanguages().join(u':')));
    return 0;
}
