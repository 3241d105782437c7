#pragma once

#include "forms/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;

// "Impressora": the weighing station's label printer port (ComboBox1).
// Created with the station window, it starts from the port stored for it
// in PORT.INI of the working folder and stores the chosen one there when
// it closes (only its own key: the file's other choices stay).
class TF_PesagemQuarteioImpressora : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;

    // The ports this window and its twin of the return window offer.
    static QStringList portas();
    // The group and editable list of those windows, in parent's client area.
    static QComboBox *criaListaPortas(TF_Global_Form5 *window, const QString &comboName, QGroupBox **group);

protected:
    void retranslateUi() override;
    // However it closes (Sair, Esc, closed by its owner).
    void hideEvent(QHideEvent *event) override;
};
