/*
 * Builds its group and port list through the static helper of the other printer window, so a
 * change to the ports there reaches both. PRN, the first entry, stays selected until someone sets
 * another.
 */
#include "TF_QuarteioImpressora.h"

#include "TF_PesagemQuarteioImpressora.h"

#include <QComboBox>
#include <QGroupBox>

TF_QuarteioImpressora::TF_QuarteioImpressora(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_QuarteioImpressora"));
    cmbPortaImpressora =
        TF_PesagemQuarteioImpressora::criaListaPortas(this, QStringLiteral("cmbPortaImpressora"), &GroupBox1);
    cmbPortaImpressora->setCurrentIndex(0);
    // Sets the group's title, so it has to follow the helper that creates GroupBox1.
    TF_QuarteioImpressora::retranslateUi();
}

void TF_QuarteioImpressora::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}
