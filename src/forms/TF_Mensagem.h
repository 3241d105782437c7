#pragma once

#include "ErrorSound.h"

#include <QDialog>

class CaptionPanel;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// The large message: 760 x 222, no border, always on top, centred, the text
// in bold dark red, and the error sound when shown. Two presentations:
//  - caption: Panel1's caption (27 pixels unless the caller changes the
//    font) with the buttons SpeedButton2 ("&Sim"), SpeedButton1 ("&Ok <F5>")
//    and SpeedButton3 ("&Não"), which the caller shows or hides;
//  - lines: pnlMsgLinhas with the word-wrapped label lblPnlMsg and btnOkMsg
//    ("&Ok <F5>"), as ExibeMensagem uses it.
// A caption hides the lines presentation. "&Sim" and "&Ok" end Accepted,
// "&Não" Rejected; F5 clicks SpeedButton1; Esc does nothing.
class TF_Mensagem : public QDialog
{
    Q_OBJECT

public:
    static const QColor DarkRed; // RGB(191, 0, 0)

    explicit TF_Mensagem(QWidget *parent = nullptr);

    CaptionPanel *Panel1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QFrame *pnlMsgLinhas;
    QLabel *lblPnlMsg;
    QPushButton *btnOkMsg;

    ErrorSound &somErro() { return m_somErro; }

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void btnOkMsgClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The texts in the current language; again at each language change.
    void retranslateUi();
    ErrorSound m_somErro;
};

// Shows text in the lines presentation of a new TF_Mensagem, in type of
// `size` points, and waits for OK.
void ExibeMensagem(const QString &text, int size);
