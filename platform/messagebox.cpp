#include "messagebox.h"

#include "windowframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QString normalizeLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    result.remove(QLatin1Char('\r'));
    return result;
}

void showInformation(const QString &text, const QString &title, const QString &details)
{
    // Parented for stacking and modality only: the box goes to the middle of the screen, not
    // over its parent.
    QMessageBox box(QMessageBox::Information,
                    title.isEmpty() ? QCoreApplication::translate("MessageBox", "Information")
                                    : title,
                    normalizeLineBreaks(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty())
        box.setDetailedText(details);
    // The family of the windows' own texts.
    QFont font = box.font();
    font.setFamily(QStringLiteral("Arial"));
    box.setFont(font);
    setFrameButtons(&box, FrameButton::SystemMenu | FrameButton::Close);
    centreFrameWhenShown(&box);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
