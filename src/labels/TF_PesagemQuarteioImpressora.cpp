/*
 * Offers the printer ports in an editable list and remembers the choice for this window. The
 * constructor builds the list, selects the first entry and then puts the stored port over it;
 * hiding the window writes the current text back. Reading and writing both use objectName() as the
 * key, so the name must be set before the port is read and must not change afterwards.
 */
#include "TF_PesagemQuarteioImpressora.h"

#include "PrinterPortSettings.h"

#include "core/OperatorPrompt.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    ComboBox1 = criaListaPortas(this, QStringLiteral("ComboBox1"), &GroupBox1);
    TF_PesagemQuarteioImpressora::retranslateUi();
    ComboBox1->setCurrentIndex(0);
    // The text passed along with the key is PRN at this point, the entry selected just above.
    ComboBox1->setEditText(PrinterPortSettings().portaJanela(objectName(), ComboBox1->currentText()));
}

QStringList TF_PesagemQuarteioImpressora::portas()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
            QStringLiteral("LPT3"), QStringLiteral("COM1"),  QStringLiteral("COM2"), QStringLiteral("COM3")};
}

// Static, so another window can build the same list. Hands the group back through the pointer,
// which must not be null. The widgets belong to the window's client area, which must not have a
// layout yet.
QComboBox *TF_PesagemQuarteioImpressora::criaListaPortas(TF_Global_Form5 *window, const QString &comboName,
                                                         QGroupBox **group)
{
    *group = new QGroupBox(window->clientArea());
    (*group)->setObjectName(QStringLiteral("GroupBox1"));
    auto *combo = new QComboBox(*group);
    combo->setObjectName(comboName);
    combo->setEditable(true);
    // A port missing from the list can be typed, but Enter does not add it to the entries.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(portas());
    combo->setMinimumWidth(220);
    auto *inner = new QVBoxLayout(*group);
    inner->addWidget(combo);
    auto *layout = new QVBoxLayout(window->clientArea());
    layout->addWidget(*group);
    return combo;
}

void TF_PesagemQuarteioImpressora::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

void TF_PesagemQuarteioImpressora::hideEvent(QHideEvent *event)
{
    if (event->spontaneous()) { // minimised with its owner: still open
        TF_Single_Form5::hideEvent(event);
        return;
    }
    QString error;
    // A port that could not be stored only brings a warning; the window is hidden all the same.
    if (!PrinterPortSettings().gravaPortaJanela(objectName(), ComboBox1->currentText(), &error))
        OperatorPrompt::instance().warning(error, tr(".:: Advertência ::."));
    TF_Single_Form5::hideEvent(event);
}
