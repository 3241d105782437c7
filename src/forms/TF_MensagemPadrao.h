#pragma once

#include "ErrorSound.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The standard message: caption "Mensagem", 710 x 295, always on top, no
// close button, the text centred and word-wrapped in bold red in lblMsg
// (19 pixels by default), buttons btnOk ("Ok", the default; ends with
// ResultOk), btnSim ("&Sim", ResultYes) and btnNao ("&Não", ResultNo). Plays
// the error sound when shown if DisparaSomErro is set.
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT

public:
    enum Result
    {
        ResultOk = QDialog::Accepted,
        ResultYes = 6,
        ResultNo = 7,
    };

    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg;
    QLabel *lblMsg;
    QPushButton *btnOk;
    QPushButton *btnSim;
    QPushButton *btnNao;
    bool DisparaSomErro = false;

    ErrorSound &somErro() { return m_somErro; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The texts in the current language; again at each language change.
    void retranslateUi();
    ErrorSound m_somErro;
};

// Shows the trimmed text in a new TF_MensagemPadrao in type of `size`
// points, with the error sound when `sound` is set and only the "Ok"
// button, and waits for it.
void MostraMensagemPadrao(const QString &text, int size, bool sound);
