#pragma once

#include "forms/TF_Global_Form5.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// "Porta Impressão": the port the graphics upload sends to. Shows the port
// stored in PORT.INI of the working folder; "&OK" stores the chosen one
// (only its own line of the file) and closes the window.
class TF_PortaImpressao : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QToolButton *B_OK;

public slots:
    void B_OKClick();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
};
