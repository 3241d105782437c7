#pragma once

#include "forms/TF_Single_Form5.h"

class QComboBox;
class QGroupBox;

// "Impressora" of the return window: the same list as the station's
// printer window (cmbPortaImpressora). The return window reads and stores
// its port (PORTIMPRESSORA.INI); this window keeps nothing itself.
class TF_QuarteioImpressora : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_QuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *cmbPortaImpressora;

protected:
    void retranslateUi() override;
};
