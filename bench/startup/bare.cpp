// The floor the start-up benchmark compares against: a Qt Widgets program that shows one label.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("A bare Qt Widgets window"));
    label.setWindowTitle(QStringLiteral("startup-bare"));
    label.show();
    return QApplication::exec();
}
