/*
 * Gives a report window two toolbar buttons and passes a click on either to one virtual handler,
 * which tells them apart by the sender. Clicks go through runGuarded, so one run has to end before
 * another can start.
 */
#include "TF_Print_Form5.h"

#include "core/ExceptionHandler.h"
#include "forms/ToolBarBand.h"

#include <QToolButton>

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("TF_Print_Form5"));
    B_Visualiza = Panel_ToolBar->addButton(QStringLiteral("B_Visualiza"), QString(), QString(), B_Sair);
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QString(), QString(), B_Sair);
    for (QToolButton *button : {B_Visualiza, B_Imprime}) {
        connect(button, &QToolButton::clicked, this,
                [this, button] { runGuarded([this, button] { B_VisualizaClick(button); }); });
    }
    // Runs after both buttons exist, because it sets their captions. A derived window's override
    // is not reached from this constructor.
    TF_Print_Form5::retranslateUi();
}

void TF_Print_Form5::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Relatorio"));
    ToolBarBand::setCaption(B_Visualiza, tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    ToolBarBand::setCaption(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
}

void TF_Print_Form5::runGuarded(const std::function<void()> &work)
{
    // Catches a click delivered by an event loop that the work itself runs, such as a modal
    // dialog's.
    if (m_running)
        return;
    // A pending field edit is committed before the report reads the fields.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    m_running = true;
    B_Visualiza->setEnabled(false);
    B_Imprime->setEnabled(false);
    ExceptionHandler::guard(work);
    B_Visualiza->setEnabled(true);
    B_Imprime->setEnabled(true);
    m_running = false;
}
