#pragma once

#include "ProductionEntryReport.h"
#include "TF_Print_Form5.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPrinter;
class QRadioButton;

// "Impressão Pesagens Desossa": the production-entry report of the entry
// selected in the list, analytic or summary, previewed or printed.
class TF_PesagemDesossaImpressao : public TF_Print_Form5
{
    Q_OBJECT

public:
    TF_PesagemDesossaImpressao(db::Database &database, const QVariant &codigoEmpresa,
                               const QDate &dataDesossa, const QVariant &ordemProducao,
                               QWidget *parent = nullptr);

    QGroupBox *RadioGroup1;
    QRadioButton *rbAnalitico;
    QRadioButton *rbSintetico;
    QCheckBox *ckBoxQuebra;

    ProductionEntryReport &relatorio() { return m_report; }

    // Where "&Imprime" prints; null asks the operator for a printer. Tests
    // point it at a PDF file.
    QPrinter *printer = nullptr;
    // Pages printed by the last "&Imprime"; 0 when nothing was printed.
    int paginasImpressas = 0;

protected:
    void retranslateUi() override;
    void B_VisualizaClick(QToolButton *sender) override;

private:
    db::Database *m_db;
    ProductionEntryReport m_report;
};
