/*
 * Adds the list window's buttons, its print dialog and the sort by column title to the window it
 * inherits. The buttons are created without text, and retranslateUi() fills them in.
 */
#include "TF_Consult_Form5.h"

#include "FormUtils.h"
#include "QuerySort.h"
#include "ToolBarBand.h"

#include "core/ExceptionHandler.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QString(), QString(), B_Sair);
    b_detalhe = Panel_ToolBar->addButton(QStringLiteral("b_detalhe"), QString(), QString(), B_Sair);
    b_imprime = Panel_ToolBar->addButton(QStringLiteral("b_imprime"), QString(), QString(), B_Sair);
    b_grafico = Panel_ToolBar->addButton(QStringLiteral("b_grafico"), QString(), QString(), B_Sair);
    b_grafico->hide();
    // During construction a derived override cannot be reached yet, so only this class's texts are
    // set here; a derived window has to set its own from its own constructor.
    TF_Consult_Form5::retranslateUi();
    // Derived list windows search here; their errors go to the error dialog.
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_LocalizaClick(); }); });
}

void TF_Consult_Form5::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ToolBarBand::setCaption(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    ToolBarBand::setCaption(b_detalhe, tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    ToolBarBand::setCaption(b_imprime, tr("&Imprime"), tr("Imprimir os dados da consulta"));
    ToolBarBand::setCaption(b_grafico, tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog goes first because it was built on m_printer. Deleting it also takes it off this
    // window's child list, so the base destructor does not delete it again. Both pointers are null
    // when nothing was printed, and delete then does nothing.
    delete PrintDialog1;
    delete m_printer;
}

void TF_Consult_Form5::CliqueTitulo(db::SqlQuery &query, const QString &fieldName)
{
    QuerySort::sortByField(query, fieldName);
}

QPrintDialog *TF_Consult_Form5::printDialog()
{
    // Created on demand: looking up the printers is slow and most list
    // windows never print.
    if (!PrintDialog1) {
        // The printer has no Qt parent, so the destructor has to delete it.
        m_printer = new QPrinter;
        PrintDialog1 = new QPrintDialog(m_printer, this);
        PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return PrintDialog1;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    FormUtils::clearActiveControl(this);
}
