// The windows in French (run under fr_CA, at scale 1 and 2): their texts are French, every text
// is whole in its control and clear of its neighbours, the messages are French, Qt's own buttons
// too, and an Alt accelerator of a French caption presses its button.

#include "About.h"
#include "Preview.h"
#include "explorerbutton.h"
#include "language.h"
#include "main_fixture.h"
#include "splash.h"

#include <QAbstractButton>
#include <QStyle>

#include <functional>

namespace {

// Where a label's text is drawn, in its parent's coordinates.
QRect textExtent(const QLabel *label)
{
    // Wrapped text is measured by boundingRect inside the contents rect; single-line text gets its
    // one-line advance and line height, placed in the contents rect by the label's alignment. The
    // result is then moved by the label's position, so a 40 x 12 text, aligned left and top in a
    // label at (10, 20) whose contents start at (0, 0), comes out as 10,20 40x12.
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    QRect text;
    if (label->wordWrap())
        text =
            metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    else
        text = QStyle::alignedRect(
            Qt::LeftToRight, label->alignment(),
            QSize(metrics.horizontalAdvance(label->text()), metrics.height()), room);
    return text.translated(label->pos());
}

// Formats a rectangle as "x,y wxh", for example "10,20 40x12".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Only labels and buttons with a non-empty text count; every other widget is passed over by the
// checks.
bool showsText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().isEmpty();
    return false;
}

// What is wrong with the texts of `window`'s visible controls: a text that does not fit its
// control, runs out of its parent, or overlaps a neighbour.
QStringList textProblems(const QWidget *window)
{
    QStringList problems;
    // All descendants, not just direct children, so controls inside panels are checked too; the
    // same list serves the sibling pass below.
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (const QWidget *widget : all) {
        if (!widget->isVisibleTo(window) || !showsText(widget))
            continue;
        // For buttons the geometry is the extent; for labels it is replaced by where the text is
        // actually drawn.
        QRect extent = widget->geometry();
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
            extent = textExtent(label);
            const QRect room = label->contentsRect().translated(label->pos());
            // Both rectangles are in the parent's coordinates, so the drawn text must lie wholly
            // inside the label's contents.
            if (!room.contains(extent))
                problems << QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                .arg(text)
                                .arg(extent.width())
                                .arg(extent.height())
                                .arg(room.width())
                                .arg(room.height());
        } else if (const auto *button = qobject_cast<const TExplorerButton *>(widget)) {
            text = button->Caption();
            // A TExplorerButton fails when its size hint is wider than the width it was given.
            if (button->sizeHint().width() > button->width())
                problems << QStringLiteral("\"%1\" needs %2 px, has %3")
                                .arg(text)
                                .arg(button->sizeHint().width())
                                .arg(button->width());
        } else {
            // Buttons other than TExplorerButton are not measured and skip the remaining checks.
            continue;
        }
        // The parent's rect starts at 0,0 in its own coordinates, the same coordinates the extent
        // is in.
        if (!widget->parentWidget()->rect().contains(extent))
            problems << QStringLiteral("\"%1\" at %2 runs out of its parent")
                            .arg(text, rectText(extent));
        // Siblings drawn over or under it; a panel that holds it whole is its background.
        for (const QWidget *other : all) {
            // Only visible siblings of the same parent count; one whose geometry holds this widget
            // entirely is taken as its background and ignored.
            if (other == widget || other->parentWidget() != widget->parentWidget() ||
                !other->isVisibleTo(window) || other->geometry().contains(widget->geometry()))
                continue;
            const auto *otherLabel = qobject_cast<const QLabel *>(other);
            // A sibling label with text is compared by its drawn text, so the empty part of a
            // label may lie under another control; any other sibling by its whole geometry.
            const QRect otherExtent = otherLabel && !otherLabel->text().isEmpty()
                                          ? textExtent(otherLabel)
                                          : other->geometry();
            // Two text controls that overlap are reported twice, once from each side.
            if (extent.intersects(otherExtent))
                problems << QStringLiteral("\"%1\" at %2 overlaps a %3 at %4")
                                .arg(text, rectText(extent),
                                     QLatin1String(other->metaObject()->className()),
                                     rectText(otherExtent));
        }
    }
    return problems;
}

// Every text a person reads or hears of the window's visible controls.
QStringList textsOf(const QWidget *window)
{
    // Empty tooltips and accessible names are added as well; they do no harm, since the test only
    // asks whether each expected text is present.
    QStringList texts{window->windowTitle()};
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        texts << widget->toolTip() << widget->accessibleName();
    }
    return texts;
}

// One window under test: name tags its data row, make builds a fresh instance only when called,
// and texts lists what must be among textsOf() of it.
struct Window
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    QStringList texts;
};

// A chart is computed first and the disclaimer panel then opened, so the panel's text and its
// button are visible when the window is checked.
std::unique_ptr<QWidget> mainWindowWithDisclaimer()
{
    auto window = std::make_unique<TfrmMain>();
    window->CalculatePaymentTable(window.get());
    window->btnDisclaimClick(window.get());
    return window;
}

const std::vector<Window> &windows()
{
    // Built once, on the first call from a test, after the application exists. The no-break space
    // before each colon follows French typography, and the preview captions keep their leading
    // blank and their & accelerators exactly as the buttons carry them.
    static const std::vector<Window> all{
        {"main window",
         [] { return std::make_unique<TfrmMain>(); },
         {u"Écart entre les montants\u00a0:"_qs, u"Écart entre les taux\u00a0:"_qs,
          u"Prêt\u00a0:"_qs, u"Années\u00a0:"_qs, u"Taux\u00a0:"_qs, u"Montant du prêt"_qs,
          u"Amortissement (années)"_qs, u"Taux d'intérêt"_qs, u"Aperçu avant impression"_qs,
          u"Mise en garde"_qs, u"À propos…"_qs, u"Quitter"_qs}},
        {"disclaimer panel",
         mainWindowWithDisclaimer,
         {u"Malgré le soin apporté à ces calculs, AUCUNE GARANTIE, expresse ou implicite, n'est "
          u"donnée quant à leur exactitude ou à leur pertinence pour votre situation "
          u"financière."_qs,
          u"  J'accepte"_qs}},
        {"about box",
         [] { return std::make_unique<TAboutBox>(); },
         {u"Gracieuseté de Quindle Software"_qs, u"Visitez notre site Web,"_qs,
          u"Pour joindre Quindle Software par courriel\u00a0:"_qs, u"Fermer"_qs}},
        {"splash",
         [] { return std::make_unique<TSplashScreen>(); },
         {u"Gracieuseté de Quindle Software"_qs,
          u"Quindle Software conçoit des calculatrices financières"_qs}},
        {"preview",
         [] { return std::make_unique<TFmPreview>(); },
         {u"Aperçu avant impression"_qs, u" Zoom &arrière"_qs, u" Pleine &largeur"_qs,
          u" Zoom a&vant"_qs, u" &Enregistrer en PDF"_qs, u" &Imprimer"_qs, u" &Fermer"_qs}},
    };
    return all;
}

} // namespace

class FrenchTest : public MainWindowTest
{
    Q_OBJECT

private slots:
    void ourTextsAndQtsOwnAreFrench()
    {
        // One text from the program's own translation and one from Qt's standard button texts show
        // that both translations are in use.
        QCOMPARE(TfrmMain::tr("E&xit"), QStringLiteral("&Quitter"));
        QMessageBox box;
        QCOMPARE(box.addButton(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
    }

    void everyTextIsFrenchAndWhole_data()
    {
        QTest::addColumn<int>("index");
        // One data row per window, tagged with its name; the index finds the entry again in the
        // test.
        for (std::size_t i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].name) << int(i);
    }

    void everyTextIsFrenchAndWhole()
    {
        QFETCH(int, index);
        const Window &entry = windows()[std::size_t(index)];
        // A fresh window per data row, destroyed when the row ends.
        const std::unique_ptr<QWidget> window = entry.make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList texts = textsOf(window.get());
        // Each expected text must match exactly, accents and no-break spaces included; the failure
        // message names the missing one.
        for (const QString &expected : entry.texts)
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        const QStringList problems = textProblems(window.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void contextMenuIsFrenchWithOneAcceleratorEach()
    {
        QStringList captions;
        QString letters;
        // The lower-case letter after the first & of each caption is collected: a, c, p and q for
        // these captions, while "Mise en garde…" adds none.
        for (const QAction *action : m_window->mnuPop->actions()) {
            if (action->isSeparator())
                continue;
            captions << action->text();
            const qsizetype amp = action->text().indexOf(u'&');
            if (amp >= 0)
                letters += action->text().at(amp + 1).toLower();
        }
        QCOMPARE(captions, (QStringList{u"&Aperçu avant impression"_qs, u"&Copier le tableau"_qs,
                                        u"Mise en garde…"_qs, u"À &propos…"_qs, u"&Quitter"_qs}));
        // Each collected letter must occur once, so two captions sharing an accelerator fail.
        for (const QChar letter : letters)
            QCOMPARE(letters.count(letter), 1);
    }

    void messagesAreFrench()
    {
        showWindow();
        TfrmMain &w = *m_window;
        // The catcher reads and closes every box: the first two come from the direct calls below,
        // the third from the click's handler.
        MessageBoxCatcher boxes;
        // A term of 0 makes the recalculation show the term message, and edtTermInvalidEntry then
        // shows the range message.
        w.edtTerm->setValue(0);
        recalculate();
        w.edtTermInvalidEntry(&w);
        // The grid's click handler is replaced by one that throws EOverflow, which must be
        // reported with the French math message.
        w.grdPayment->OnClick = [](QObject *) { throw EOverflow(); };
        clickCell(w.grdPayment, 3, 3);
        // QTRY waits for the third box, which appears while the click is being handled.
        QTRY_COMPARE(boxes.texts.size(), 3);
        QCOMPARE(
            boxes.texts,
            (QStringList{u"Le nombre d'années doit être supérieur à 0."_qs,
                         u"Le nombre d'années doit être compris entre 1 et 999."_qs,
                         u"Les résultats de ce calcul ne peuvent pas\nêtre déterminés à partir "
                         u"des valeurs entrées.\n\nVeuillez réessayer avec des nombres plus "
                         u"petits."_qs}));
        // The title is "Information" in French too; value() returns an empty string instead of
        // failing if fewer titles were caught.
        QCOMPARE(boxes.titles.value(2), QStringLiteral("Information"));
    }

    void altAndTheUnderlinedLetterPressesAButton()
    {
        TFmPreview preview;
        preview.show();
        // The preview must be active so that the Alt key click reaches its buttons' shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        // " &Fermer": Alt+F closes the preview.
        QTest::keyClick(&preview, Qt::Key_F, Qt::AltModifier);
        // The close may not take effect at once, so the test waits for the preview to be hidden.
        QTRY_VERIFY(!preview.isVisible());
    }
};

int main(int argc, char **argv)
{
    // The application object comes first, since no window can be made without it.
    TApplication app(argc, argv);
    // installUserLanguage() must succeed before any test runs; otherwise the program stops,
    // printing the system's UI languages joined by colons.
    if (!installUserLanguage())
        qFatal("The environment does not ask for French: %s",
               qPrintable(QLocale::system().uiLanguages().join(u':')));
    FrenchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_french.moc"
