#pragma once

#include "ErrorSound.h"

#include <QDialog>

class CaptionPanel;
class QLabel;
class QToolButton;

// The label message: 896 x 130, no border, centred, the top label Label1
// and the caption of Panel1 in bold dark red, with the error sound when
// shown. SpeedButton2 ("&Sim") sets resultado 6 and ends Accepted,
// SpeedButton3 ("&Não", also Esc) sets 7 and ends Rejected, SpeedButton1
// ("&OK") sets 1 and ends Accepted.
class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT

public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    QLabel *Label1;
    CaptionPanel *Panel1;
    QToolButton *SpeedButton2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton1;
    int resultado = 0;

    ErrorSound &SomErro() { return m_somErro; }

public slots:
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The texts in the current language; again at each language change.
    void retranslateUi();
    ErrorSound m_somErro;
};
