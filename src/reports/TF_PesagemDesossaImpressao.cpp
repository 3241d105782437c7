/*
 * Lets the operator choose the kind of report and the quality break, then runs it to a printer or
 * to the preview window. The order, company and date are fixed at construction, while the choices
 * are read at each click. One handler serves both buttons: it opens the query, lays out all pages,
 * closes the query and then paints from the finished layout.
 */
#include "TF_PesagemDesossaImpressao.h"

#include "TF_Preview.h"
#include "core/Clock.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(db::Database &database, const QVariant &codigoEmpresa,
                                                       const QDate &dataDesossa,
                                                       const QVariant &ordemProducao, QWidget *parent)
    : TF_Print_Form5(parent), m_db(&database), m_report(database)
{
    setObjectName(QStringLiteral("TF_PesagemDesossaImpressao"));
    m_report.codigoEmpresa = codigoEmpresa;
    m_report.dataDesossa = dataDesossa;
    m_report.ordemProducao = ordemProducao;

    RadioGroup1 = new QGroupBox(clientArea());
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *columns = new QGridLayout(RadioGroup1);
    rbAnalitico = new QRadioButton(RadioGroup1);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbSintetico = new QRadioButton(RadioGroup1);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbAnalitico->setChecked(true);
    columns->addWidget(rbAnalitico, 0, 0);
    columns->addWidget(rbSintetico, 0, 1);
    ckBoxQuebra = new QCheckBox(clientArea());
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(RadioGroup1);
    layout->addWidget(ckBoxQuebra);
    layout->addStretch();
    resize(480, 200);
    // Has to follow the creation of the widgets, whose texts it sets. The qualified name states
    // which override runs, as virtual calls in a constructor do not reach derived classes.
    TF_PesagemDesossaImpressao::retranslateUi();
}

void TF_PesagemDesossaImpressao::retranslateUi()
{
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    RadioGroup1->setTitle(tr("Tipo de Impressão do Relatório"));
    rbAnalitico->setText(tr("&Analítico"));
    rbSintetico->setText(tr("&Sintético (Resumo)"));
    ckBoxQuebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

void TF_PesagemDesossaImpressao::B_VisualizaClick(QToolButton *sender)
{
    // Reset first, so that an empty report, a cancelled dialog or a preview leaves 0.
    paginasImpressas = 0;
    m_report.tipo = rbSintetico->isChecked() ? ProductionEntryReport::Tipo::Sintetico
                                             : ProductionEntryReport::Tipo::Analitico;
    m_report.quebraQualidade = ckBoxQuebra->isChecked();
    const bool temLinhas = m_report.abre();
    if (!temLinhas) {
        m_report.fecha();
        prompt().largeMessage(tr("Não há nada a ser impresso!!!"), 14);
        return;
    }
    // Loaded on the first run and kept for later ones. If none is found the image stays null, the
    // header omits it, and the next click tries again.
    if (m_report.logotipo.isNull())
        m_report.logotipo = LogotipoEmpresa(*m_db).value_or(QImage());
    m_report.emissao = localNow();
    const reports::BandReport bands = m_report.relatorio();
    // The rows come from the open query, so the layout must be finished before fecha(). The
    // heading survives the close because abre() copied it.
    const reports::BandReport::Layout layout = bands.layout(m_report.linhas());
    m_report.fecha();
    if (sender == B_Imprime) {
        // A preset printer skips the dialog and gets the whole report.
        if (printer) {
            if (bands.paint(*printer, layout))
                paginasImpressas = layout.pageCount;
            return;
        }
        QPrinter device(QPrinter::HighResolution);
        device.setFullPage(true);
        QPrintDialog dialog(&device, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setMinMax(1, layout.pageCount);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The dialog's page limits count only when the operator chose a range; otherwise 0 and 0
        // are passed for the whole report.
        const bool range = device.printRange() == QPrinter::PageRange;
        if (bands.paint(device, layout, range ? device.fromPage() : 0, range ? device.toPage() : 0))
            paginasImpressas = layout.pageCount;
        return;
    }
    // Execute() returns when the window is closed, so the local bands and layout outlive the
    // preview.
    TF_Preview preview(bands, layout, this);
    preview.Execute();
}
