/*
 * Shows the labels held by a LabelsRead and lets the operator add one by typing it. The window
 * keeps no count of its own: when the list signals alterada, the grid and the three figures are
 * rebuilt from it. Typed text goes out through the m_lerCodigo callback, and whether it was taken
 * is told by the list's count before and after. OK and Cancel go to the list's confirma and
 * cancela before the base form acts, while Esc and close events first ask the list whether closing
 * is refused.
 */
#include "TF_PesagemDesossaLeituraEtiqueta.h"

#include "weighing/LabelsRead.h"
#include "core/OperatorPrompt.h"
#include "forms/CaseLineEdit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Pads with zeros to at least three digits: 7 gives "007", while 1234 stays "1234".
QString tres(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

// The list is kept by reference, so it must outlive the window. lerCodigo must hold a function:
// calling an empty one throws.
TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(
    LabelsRead &lista, std::function<void(const QString &)> lerCodigo, bool manualObrigatorio,
    QWidget *parent)
    : TFilter5(parent), m_lista(lista), m_lerCodigo(std::move(lerCodigo))
{
    setObjectName(QStringLiteral("F_PesagemDesossaLeituraEtiqueta"));
    // With CustomizeWindowHint just the listed parts are drawn, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    resize(478, 404);

    auto *layout = new QVBoxLayout(clientArea());
    grdEtq = new QTableWidget(0, 2, clientArea());
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    // The grid mirrors the list; text edited in a cell would never reach it.
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEtq->verticalHeader()->hide();
    grdEtq->setColumnWidth(0, 92);
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdEtq);

    auto *manual = new QGridLayout;
    m_tituloManual = new QLabel(clientArea());
    edtCodBarManual = new CaseLineEdit(CaseLineEdit::Case::Upper, clientArea());
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    // Off until the box is ticked, by mouse or by F12.
    edtCodBarManual->setEnabled(false);
    cbCodBarManual = new QCheckBox(clientArea());
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    manual->addWidget(m_tituloManual, 0, 0);
    manual->addWidget(edtCodBarManual, 1, 0);
    manual->addWidget(cbCodBarManual, 1, 1);
    layout->addLayout(manual);

    auto *resumo = new QWidget(clientArea());
    resumo->setObjectName(QStringLiteral("pnlResumo"));
    auto *r = new QGridLayout(resumo);
    m_tituloGancheira = new QLabel(resumo);
    m_tituloLidas = new QLabel(resumo);
    m_tituloRestantes = new QLabel(resumo);
    lblGancheira = new QLabel(resumo);
    lblGancheira->setObjectName(QStringLiteral("lblGancheira"));
    lblLidas = new QLabel(resumo);
    lblLidas->setObjectName(QStringLiteral("lblLidas"));
    lblRestantes = new QLabel(resumo);
    lblRestantes->setObjectName(QStringLiteral("lblRestantes"));
    r->addWidget(m_tituloGancheira, 0, 0);
    r->addWidget(m_tituloLidas, 0, 1);
    r->addWidget(m_tituloRestantes, 0, 2);
    r->addWidget(lblGancheira, 1, 0);
    r->addWidget(lblLidas, 1, 1);
    r->addWidget(lblRestantes, 1, 2);
    layout->addWidget(resumo);

    // A keyboard reader types every scan here: the manual field stays on.
    if (manualObrigatorio) {
        // Done before the toggled signal is connected, so cbCodBarManualClick does not run and the
        // field has to be enabled here by hand. Disabling the box also stops F12, which checks
        // isEnabled.
        cbCodBarManual->setChecked(true);
        cbCodBarManual->setEnabled(false);
        edtCodBarManual->setEnabled(true);
    }
    connect(cbCodBarManual, &QCheckBox::toggled, this,
            &TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick);
    // Raised by Enter as well as by leaving the field, so the handler must put up with an empty
    // text.
    connect(edtCodBarManual, &QLineEdit::editingFinished, this,
            &TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit);
    connect(&m_lista, &LabelsRead::alterada, this,
            &TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas);

    // The labels were created without text, so this has to come after all of them exist. A virtual
    // call from the base constructor could not have reached this override.
    TF_PesagemDesossaLeituraEtiqueta::retranslateUi();
    // The list may already hold labels when the window opens; alterada reports only later changes.
    AtualizaResumoEtiquetas();
}

void TF_PesagemDesossaLeituraEtiqueta::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Etiquetas Lidas"));
    grdEtq->setHorizontalHeaderLabels({tr("Ordem"), tr("Código de Barras")});
    m_tituloManual->setText(tr("Etiqueta Manual"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    m_tituloGancheira->setText(tr("Gancheira"));
    m_tituloLidas->setText(tr("Lidas"));
    m_tituloRestantes->setText(tr("Restantes"));
}

// Rebuilds the whole grid. Shrinking the row count deletes surplus rows, and setItem deletes the
// item it replaces, so nothing is left over from a longer list.
void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas()
{
    const QList<LabelsRead::Etiqueta> &etiquetas = m_lista.etiquetas();
    grdEtq->setRowCount(int(etiquetas.size()));
    for (int i = 0; i < etiquetas.size(); ++i) {
        grdEtq->setItem(i, 0, new QTableWidgetItem(QString::number(etiquetas.at(i).idEtiqueta)));
        grdEtq->setItem(i, 1, new QTableWidgetItem(etiquetas.at(i).codBarra));
    }
    lblGancheira->setText(tres(m_lista.qtd_registros()));
    lblLidas->setText(tres(m_lista.lidas()));
    lblRestantes->setText(tres(m_lista.restantes()));
}

// Unticking drops a half-typed label, so it is not waiting when the field is turned on again.
void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick(bool checked)
{
    edtCodBarManual->setEnabled(checked);
    if (checked)
        edtCodBarManual->setFocus();
    else
        edtCodBarManual->clear();
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit()
{
    const QString texto = edtCodBarManual->text().trimmed();
    if (texto.isEmpty())
        return;
    const int antes = m_lista.lidas();
    // The callback returns nothing, so the list must be updated before it returns: 4 labels before
    // and 5 after means accepted, 4 and 4 means refused.
    m_lerCodigo(texto);
    // Accepted: the field is ready for the next label. Refused: the text
    // stays for the operator to see.
    if (m_lista.lidas() != antes) {
        edtCodBarManual->clear();
        if (edtCodBarManual->isEnabled())
            edtCodBarManual->setFocus();
    }
}

// confirma answers with the reason for refusing, empty when it agrees; a refusal leaves the window
// open.
void TF_PesagemDesossaLeituraEtiqueta::SpeedButton2Click()
{
    const QString recusa = m_lista.confirma();
    if (!recusa.isEmpty()) {
        prompt().largeMessage(recusa, 20);
        return;
    }
    TFilter5::SpeedButton2Click();
}

void TF_PesagemDesossaLeituraEtiqueta::SpeedButton1Click()
{
    // The list is cancelled first, so a close event raised by the base form would be judged on the
    // cancelled state.
    m_lista.cancela();
    TFilter5::SpeedButton1Click();
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent *event)
{
    const QString recusa = m_lista.fechamentoRecusado();
    if (!recusa.isEmpty()) {
        prompt().largeMessage(recusa, 20);
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    TFilter5::closeEvent(event);
}

void TF_PesagemDesossaLeituraEtiqueta::keyPressEvent(QKeyEvent *event)
{
    // F12 is consumed even when the box is locked.
    if (event->key() == Qt::Key_F12) {
        if (cbCodBarManual->isEnabled())
            cbCodBarManual->toggle();
        return;
    }
    // Esc closes only through Cancel.
    if (event->key() == Qt::Key_Escape) {
        const QString recusa = m_lista.fechamentoRecusado();
        if (!recusa.isEmpty()) {
            prompt().largeMessage(recusa, 20);
            return;
        }
    }
    TFilter5::keyPressEvent(event);
}
