#pragma once

#include "ErrorSound.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "Mensagem": a refused weighing's text (Label1, word-wrapped, at the size
// the station asks) with "&Continuar" (hidden where the station only
// refuses) and "Cancela&r". Showing it clears Cancelou; closing it in any
// way sets it; only "Cancela&r" sets CanceladoPeloBotao, which the station
// logs. The error sound plays when it shows.
class TF_MensagensPesagemDesossa : public QDialog
{
    Q_OBJECT

public:
    explicit TF_MensagensPesagemDesossa(QWidget *parent = nullptr);

    void setMensagem(const QString &texto, int fonte);

    QLabel *Label1;
    QPushButton *BtnContinuar;
    QPushButton *BtnCancelar;
    bool Cancelou = false;
    bool CanceladoPeloBotao = false;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    ErrorSound m_somErro;
};
