/*
 * Lists accounting inconsistencies in a read-only grid with a row count, and prints the same rows
 * as a banded report. The constructor prepares the query and the heading texts;
 * abreInconsistencias then opens the query, which the grid, the count and the report share.
 * Printing does nothing until that has happened and rows were found. The function registered by
 * instala follows this order and shows the window only for a list with rows.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "AccountingInconsistencyReport.h"
#include "forms/QueryTableModel.h"
#include "forms/TF_Erro.h"
#include "forms/ToolBarBand.h"

#include "core/Clock.h"
#include "core/ExceptionHandler.h"

#include "core/Formats.h"
#include "core/SqlHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(db::Database &database,
                                                                                   QWidget *parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(database)
{
    setObjectName(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
    resize(900, 450);

    // DESCRICAO holds the first 250 characters of DESCRICAO_ERRO and is what the grid shows; I.*
    // still brings the whole text along.
    Q_Inconsistencia.setSql(
        QStringList{QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"),
                    QStringLiteral("  FROM ZELTA_FIS.INCONSISTENCIA_CONTABILIZACAO I"),
                    QStringLiteral(" ORDER BY I.DATA, I.ESPECIE")});

    cxGrid1 = new QTableView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new QueryTableModel(this);
    // The model receives the address of the member query, not rows of its own to keep in step, so
    // a reload has to follow when the query is opened.
    m_model->setQuery(&Q_Inconsistencia, {{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")},
                                          {QStringLiteral("DATA"), tr("Data")},
                                          {QStringLiteral("CHAVE"), tr("Chave")},
                                          {QStringLiteral("ESPECIE"), tr("Espécie")},
                                          {QStringLiteral("DOCUMENTO"), tr("Documento")},
                                          {QStringLiteral("DESCRICAO"), tr("Descrição")}});
    cxGrid1->setModel(m_model);
    // The footer count of the "Empresa" column.
    lblTotal = new QLabel(clientArea());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));

    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QString(), QString(), B_Sair);
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_ImprimeClick(); }); });

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(lblTotal);

    sEmpresaContabil = NomeEmpresa(database, EmpresaAtual(database));
    const QString hoje = DataHoraServidor(database).date().toString(Formats::shortDate());
    // Both ends are the server's current day, for example "05/03/2024 a 05/03/2024" with a
    // day/month/year format. The text only fills the report's heading; the query takes no dates.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    ToolBarBand::setCaption(B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // This is a public slot and can be called without a click, so the button's state is tested
    // too: disabled means that a print is already under way.
    if (!Q_Inconsistencia.isActive() || Q_Inconsistencia.isEmpty() || !B_Imprime->isEnabled())
        return;
    B_Imprime->setEnabled(false);
    // Enables the button again on leaving by any path, including a cancelled dialog or an
    // exception from the report.
    const auto enable = qScopeGuard([this] { B_Imprime->setEnabled(true); });
    AccountingInconsistencyReport report;
    report.empresa = sEmpresaContabil;
    report.periodo = sPeriodoContabil;
    report.emissao = localNow();
    const reports::BandReport bands = report.relatorio();
    // Laid out once, before the output is chosen, so a printer set by the caller and one picked in
    // the dialog get the same pages.
    const reports::BandReport::Layout layout =
        bands.layout(AccountingInconsistencyReport::linhas(Q_Inconsistencia));
    if (printer) {
        bands.paint(*printer, layout);
    } else {
        QPrinter device(QPrinter::HighResolution);
        // Puts the painting origin at the corner of the paper instead of the corner of the
        // printable area.
        device.setFullPage(true);
        QPrintDialog dialog(&device, this);
        if (dialog.exec() == QDialog::Accepted)
            bands.paint(device, layout);
    }
}

bool TF_ProcessarContabilizacaoInconsistencia::abreInconsistencias()
{
    // The order matters: the model and the count both read the query, so it must be open first.
    Q_Inconsistencia.open();
    m_model->reload();
    lblTotal->setText(tr("Total: %1").arg(Q_Inconsistencia.recordCount()));
    return !Q_Inconsistencia.isEmpty();
}

void TF_ProcessarContabilizacaoInconsistencia::instala()
{
    TF_Erro::setJanelaInconsistencias([](db::Database &database, QWidget *parent) {
        // The window lives on the stack and exec blocks until it is closed, so its query and grid
        // last exactly as long as the dialog. With an empty list it is destroyed without ever
        // being shown.
        TF_ProcessarContabilizacaoInconsistencia window(database, parent);
        if (window.abreInconsistencias())
            window.exec();
    });
}
