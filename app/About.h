#pragma once

#include "form.h"

class QWidget;
class TExplorerButton;
class TImage;
class TLabel;
class TPanel;
class TUrlLabel;

// A small fixed dialog about the program's maker: its web and e-mail addresses as links and one
// close button. Made afresh for each showing, which places and destroys it.
class TAboutBox : public TForm
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    TImage *Image3;
    TPanel *Panel1;
    TLabel *Label8;
    TLabel *Label9;
    QWidget *Shape1;
    TLabel *Label4;
    TLabel *Label5;
    TLabel *Label6;
    TLabel *Label3;
    TUrlLabel *UrlLabel1;
    TLabel *Label7;
    TLabel *Label10;
    TUrlLabel *UrlLabel2;
    TImage *Image1;
    TExplorerButton *BtnClose;

    void BtnCloseClick(QObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
