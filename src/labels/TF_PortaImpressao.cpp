/*
 * Lets the operator choose or type the printing port and stores it on confirmation. The stored
 * port is read at each showing and not in the constructor, so a window that is opened again picks
 * up a change made in between. Confirming checks the text, writes it and only then accepts, so an
 * accepted window means that the port was stored.
 */
#include "TF_PortaImpressao.h"

#include "PrinterPortSettings.h"

#include "core/ExceptionHandler.h"
#include "core/OperatorPrompt.h"
#include "forms/ToolBarBand.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QString(), QString());
    connect(B_OK, &QToolButton::clicked, this, [this] { ExceptionHandler::guard([this] { B_OKClick(); }); });

    GroupBox1 = new QGroupBox(clientArea());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                         QStringLiteral("LPT4"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                         QStringLiteral("COM3"), QStringLiteral("COM4")});
    ComboBox1->setMinimumWidth(220);
    // Filling an empty list selects its first entry. Clearing index and text undoes that, so with
    // no stored port the operator has to choose instead of confirming PRN unnoticed.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(ComboBox1);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GroupBox1);
    TF_PortaImpressao::retranslateUi();
}

void TF_PortaImpressao::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Porta Impressão"));
    GroupBox1->setTitle(tr("Porta"));
    ToolBarBand::setCaption(B_OK, tr("&OK"), tr("Confirma a Porta de Impressão"));
}

void TF_PortaImpressao::showEvent(QShowEvent *event)
{
    const QString port = PrinterPortSettings().portaImpressao();
    // With no stored port the field keeps what it had: empty at first, or the earlier text on a
    // later showing.
    if (!port.isEmpty())
        ComboBox1->setEditText(port);
    TF_Global_Form5::showEvent(event);
}

void TF_PortaImpressao::B_OKClick()
{
    // Blanks around the name are not stored, and a text of blanks alone counts as no choice.
    const QString port = ComboBox1->currentText().trimmed();
    if (port.isEmpty()) {
        OperatorPrompt::instance().error(tr("A porta de impressão não foi selecionada!"));
        return;
    }
    QString error;
    // When writing fails, the window stays open with the text in place for another try.
    if (!PrinterPortSettings().gravaPortaImpressao(port, &error)) {
        OperatorPrompt::instance().error(error);
        return;
    }
    accept();
}
