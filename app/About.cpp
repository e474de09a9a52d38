/*
 * Builds the fixed about dialog: a silver form with a drawn name strip at the left, a white
 * bevelled panel holding the maker's lines, a maroon rule, two links and a logo, and a close
 * button below the panel. Each label and link is made by a helper that sets its font first and
 * then sizes it from that font, so text wider than its design rectangle widens the widget instead
 * of being cut off. Every widget is parented to the form or its panel and is destroyed with the
 * form. Both the close button's OnClick and the Escape, Return and Enter keys in keyPressEvent go
 * through BtnCloseClick, which closes the form.
 */
#include "About.h"

#include "Main.h"
#include "explorerbutton.h"
#include "image.h"
#include "label.h"
#include "mainpictures.h"
#include "panel.h"
#include "shellpictures.h"
#include "textstyle.h"
#include "urllabel.h"
#include "windowframe.h"

#include <QKeyEvent>

namespace {

const QColor clSilver(192, 192, 192);
const QColor clMaroon(128, 0, 0);
const QColor clBlue(0, 0, 255);

// Used as the second link's caption and, after "mailto:", as its target.
const QString kMakerMail = QStringLiteral("quindle@example.com");

// The label keeps its place; where the font needs more room than the layout gives, it grows
// away from the edge it is aligned to (around its centre when centred) instead of clipping.
QRect fitted(const QWidget *label, QRect geometry, Qt::Alignment alignment)
{
    // The text's pixel width in the label's current font, plus one. The cast requires every widget
    // passed in to be a QLabel.
    const int needed =
        label->fontMetrics().horizontalAdvance(static_cast<const QLabel *>(label)->text()) + 1;
    const int extra = needed - geometry.width();
    if (extra <= 0)
        return geometry;
    if (alignment & Qt::AlignRight)
        geometry.adjust(-extra, 0, 0, 0);
    else if (alignment & Qt::AlignHCenter)
        geometry.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        geometry.adjust(0, 0, extra, 0);
    return geometry;
}

TLabel *makeLabel(QWidget *parent, const QString &caption, const QRect &geometry,
                  Qt::Alignment alignment)
{
    auto *label = new TLabel(caption, parent);
    // The font must be set before fitted runs, because fitted measures the text with it.
    label->setFont(Arial(11));
    setTextColor(label, Qt::black);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(fitted(label, geometry, alignment));
    return label;
}

TUrlLabel *makeLink(QWidget *parent, const QString &caption, const QString &url,
                    const QRect &geometry, const QString &name)
{
    auto *link = new TUrlLabel(parent);
    link->setCaption(caption);
    link->setUrl(url);
    QFont font = Arial(11);
    font.setUnderline(true);
    link->setFont(font);
    setTextColor(link, clBlue);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Links are always fitted as left-aligned, so a long address grows rightwards from its fixed
    // left edge.
    link->setGeometry(fitted(link, geometry, Qt::AlignLeft));
    link->setAccessibleName(name);
    return link;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    // A dialog frame with the caption and no title-bar buttons.
    : TForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setCaption(tr("Compliments of Quindle Software"));
    setFixedSize(412, 268);
    // No title-bar buttons, together with the window flags above, so the box closes only through
    // BtnCloseClick.
    setFrameButtons(this, {});
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, clSilver);
    setPalette(palette);

    Image3 = new TImage(this);
    Image3->setPicture(DrawnPicture(ShellPictures::NameStrip));
    Image3->setGeometry(5, 12, 23, 170);
    Image3->setAccessibleName(QStringLiteral("Quindle Software"));

    Panel1 = new TPanel(this);
    Panel1->setColor(Qt::white);
    Panel1->setBevelOuter(TBevelCut::Lowered);
    Panel1->setBevelInner(TBevelCut::Raised);
    Panel1->setGeometry(35, 8, 369, 220);

    Label8 = makeLabel(Panel1, QStringLiteral("Quindle Software"), QRect(11, 6, 139, 16),
                       Qt::AlignHCenter);
    Label8->setFont(Arial(13, true));
    // Refitted from the same design rectangle, because makeLabel measured the text in the smaller
    // 11-pixel font.
    Label8->setGeometry(fitted(Label8, QRect(11, 6, 139, 16), Qt::AlignHCenter));
    Label9 = makeLabel(Panel1, QStringLiteral("PO Box 0000, Anytown, Canada"),
                       QRect(12, 23, 160, 14), Qt::AlignLeft);

    // A plain widget used as a 2-pixel maroon rule; its colour comes from the palette and is
    // painted because autoFillBackground is set.
    Shape1 = new QWidget(Panel1);
    Shape1->setAutoFillBackground(true);
    QPalette rule = Shape1->palette();
    rule.setColor(QPalette::Window, clMaroon);
    Shape1->setPalette(rule);
    Shape1->setGeometry(11, 43, 346, 2);

    Label4 =
        makeLabel(Panel1, tr("Quindle Software creates highly customized financial calculators"),
                  QRect(12, 52, 344, 14), Qt::AlignHCenter);
    Label5 = makeLabel(
        Panel1, tr("which enhance the visibility of our clients in the banking, real estate,"),
        QRect(28, 67, 328, 14), Qt::AlignRight);
    Label6 = makeLabel(Panel1, tr("mortgage and financial services industries."),
                       QRect(149, 83, 207, 14), Qt::AlignRight);
    Label3 = makeLabel(Panel1, tr("We invite you to visit our website at,"),
                       QRect(24, 113, 180, 14), Qt::AlignRight);
    UrlLabel1 = makeLink(Panel1, MakerWebAddress(), MakerWebAddress(), QRect(208, 113, 148, 14),
                         tr("Quindle Software web site"));
    Label7 = makeLabel(Panel1, tr("to download other free financial calculators like this one."),
                       QRect(84, 130, 272, 14), Qt::AlignRight);
    Label10 = makeLabel(Panel1, tr("You may contact Quindle Software by email to"),
                        QRect(106, 146, 250, 14), Qt::AlignRight);
    UrlLabel2 = makeLink(Panel1, kMakerMail, QStringLiteral("mailto:") + kMakerMail,
                         QRect(199, 161, 157, 14), tr("Quindle Software e-mail"));

    // Created after the text, so it stacks above any label that has grown over its area.
    Image1 = new TImage(Panel1);
    Image1->setPicture(DrawnPicture(MainPictures::Logo));
    Image1->setGeometry(3, 122, 68, 93);
    Image1->setAccessibleName(tr("Quindle Software logo"));

    BtnClose = new TExplorerButton(this);
    BtnClose->setPicture(DrawnPicture(MainPictures::Exit));
    BtnClose->setIconSize(QSize(18, 18));
    BtnClose->setShowBevel(true);
    BtnClose->setGeometry(111, 235, 216, 29);
    BtnClose->setAccessibleName(tr("Close"));
    // The lambda captures this. That holds because the button is the form's child and is destroyed
    // with it.
    BtnClose->OnClick = [this](QObject *sender) { BtnCloseClick(sender); };
}

void TAboutBox::BtnCloseClick(QObject *)
{
    close();
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // The close button takes no focus: Escape and Enter close the box from the keyboard.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return, Enter and Escape are all handled here and never reach TForm. Every other key
        // goes to TForm's own handling.
        BtnCloseClick(this);
        return;
    default:
        TForm::keyPressEvent(event);
    }
}
