/*
 * Shows the files of an upload, takes the operator's marks and follows the sending. The
 * constructor fills the grid from the shared upload object and then listens to its signals, so log
 * lines and changed rows appear while files are still going out. Marks go back to the upload only
 * when a sending starts. The upload is held by reference and must outlive the window, which
 * interrupts it both on closing and on destruction.
 */
#include "TF_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "core/ExceptionHandler.h"
#include "forms/ToolBarBand.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(PrinterGraphicsUpload &upload,
                                                                             QWidget *parent)
    : TF_Global_Form5(parent), m_upload(upload)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    setSizeable(true);
    B_Enviar = Panel_ToolBar->addButton(QStringLiteral("B_Enviar"), QString(), QString());
    connect(B_Enviar, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_EnviarClick(); }); });
    GridArquivos = new QTableWidget(0, 5, clientArea());
    GridArquivos->setObjectName(QStringLiteral("GridArquivos"));
    GridArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridArquivos->verticalHeader()->hide();
    GridArquivos->horizontalHeader()->setStretchLastSection(true);
    Memo1 = new QPlainTextEdit(clientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(GridArquivos, 3);
    layout->addWidget(Memo1, 1);
    resize(640, 420);
    // Runs after the widgets exist, because it sets captions on the button and on the grid header.
    // The qualified name spells out that a constructor reaches this class's version, not a later
    // override.
    TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi();
    mostraArquivos();

    connect(&m_upload, &PrinterGraphicsUpload::linhaAdicionada, this,
            [this](const QString &linha) { Memo1->appendPlainText(linha); });
    connect(&m_upload, &PrinterGraphicsUpload::arquivoAtualizado, this,
            &TF_ImpressaoEtiquetaInternaGRF_Enviar::mostraArquivo);
    // The button stays disabled during a sending that outlasts B_EnviarClick; this signal gives it
    // back.
    connect(&m_upload, &PrinterGraphicsUpload::envioConcluido, this, [this] { B_Enviar->setEnabled(true); });
}

TF_ImpressaoEtiquetaInternaGRF_Enviar::~TF_ImpressaoEtiquetaInternaGRF_Enviar()
{
    // Covers a window destroyed without passing through done(), for instance together with its
    // parent.
    m_upload.interromper();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::done(int result)
{
    // Interrupts before the base class closes the window, whatever the result code.
    m_upload.interromper();
    TF_Global_Form5::done(result);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Arquivos"));
    ToolBarBand::setCaption(B_Enviar, tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    GridArquivos->setHorizontalHeaderLabels(
        {QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostraArquivos()
{
    GridArquivos->setRowCount(int(m_upload.arquivos.size()));
    for (int r = 0; r < m_upload.arquivos.size(); ++r)
        mostraArquivo(r);
    if (GridArquivos->rowCount() > 0)
        GridArquivos->setCurrentCell(0, 1);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostraArquivo(int r)
{
    // The index also arrives by signal, while the row count is set only in mostraArquivos, so an
    // index outside either one is ignored.
    if (r < 0 || r >= m_upload.arquivos.size() || r >= GridArquivos->rowCount())
        return;
    const PrinterGraphicsUpload::Arquivo &a = m_upload.arquivos.at(r);
    auto *check = new QTableWidgetItem;
    // Without the editable and selectable flags the cell can still be ticked. setItem deletes the
    // item it replaces, so each refresh rebuilds the row, and its mark then comes from the list
    // and not from the grid.
    check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    check->setCheckState(a.selecionado ? Qt::Checked : Qt::Unchecked);
    GridArquivos->setItem(r, 0, check);
    GridArquivos->setItem(r, 1, new QTableWidgetItem(a.nome));
    GridArquivos->setItem(r, 2, new QTableWidgetItem(QString::number(a.id)));
    GridArquivos->setItem(r, 3, new QTableWidgetItem(a.pacote));
    GridArquivos->setItem(r, 4, new QTableWidgetItem(a.status));
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::leArquivos()
{
    // Column 0 has an item in each row because mostraArquivos filled them all; the double bound
    // keeps both indexes in range.
    for (int r = 0; r < m_upload.arquivos.size() && r < GridArquivos->rowCount(); ++r)
        m_upload.arquivos[r].selecionado = GridArquivos->item(r, 0)->checkState() == Qt::Checked;
}

// Starts the sending; the lines and statuses follow as files are done.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::B_EnviarClick()
{
    // The slot is public, so a call can come in while the button is disabled; a second sending
    // must not clear the log of the first.
    if (m_upload.enviando())
        return;
    // Must come before the sending starts, since the upload works from its own list and not from
    // the grid.
    leArquivos();
    Memo1->clear();
    B_Enviar->setEnabled(false);
    m_upload.B_EnviarClick();
    // If nothing is under way after the call, the button returns at once; otherwise it waits for
    // envioConcluido.
    B_Enviar->setEnabled(!m_upload.enviando());
}
