/*
 * Shows the graphics packages and the layouts that use them, lets the operator tick packages and
 * opens the dialog that sends them to the printer. The upload object holds the lists and the
 * rules; this window mirrors them in two grids. Ticks live in the grid until they are read back,
 * so an action on the selection first copies them into the upload object, and the grid is filled
 * again after the selection changes there. Loading waits for the first time the window is shown.
 */
#include "TF_ImpressaoEtiquetaInternaGRF.h"

#include "TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "TF_PortaImpressao.h"
#include "core/ExceptionHandler.h"
#include "forms/ToolBarBand.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(db::Database &database,
                                                               const QList<qlonglong> &layouts,
                                                               const PrinterPort::Options &options,
                                                               QWidget *parent)
    : TF_Global_Form5(parent), m_upload(database, options), m_layouts(layouts)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setSizeable(true);
    // Buttons, tabs and headers are created without captions; retranslateUi gives them their texts
    // at the end of the constructor.
    B_Arquivos = Panel_ToolBar->addButton(QStringLiteral("B_Arquivos"), QString(), QString());
    B_Porta = Panel_ToolBar->addButton(QStringLiteral("B_Porta"), QString(), QString());
    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QString(), QString());
    // The guard catches errors inside the slot, because an exception must not travel out through
    // Qt's event loop.
    connect(B_Arquivos, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_ArquivosClick(); }); });
    connect(B_Porta, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_PortaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { ExceptionHandler::guard([this] { B_SairClick(); }); });

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent because addTab takes the page over, as it does with the layouts
    // grid below.
    auto *pacotes = new QWidget;
    GridPacotes = new QTableWidget(0, 3, pacotes);
    GridPacotes->setObjectName(QStringLiteral("GridPacotes"));
    GridPacotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPacotes->verticalHeader()->hide();
    GridPacotes->horizontalHeader()->setStretchLastSection(true);
    B_SelecionarTodos = new QPushButton(pacotes);
    B_SelecionarTodos->setObjectName(QStringLiteral("B_SelecionarTodos"));
    B_DesmarcarTodos = new QPushButton(pacotes);
    B_DesmarcarTodos->setObjectName(QStringLiteral("B_DesmarcarTodos"));
    B_InverterSelecao = new QPushButton(pacotes);
    B_InverterSelecao->setObjectName(QStringLiteral("B_InverterSelecao"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(B_SelecionarTodos);
    buttons->addWidget(B_DesmarcarTodos);
    buttons->addWidget(B_InverterSelecao);
    buttons->addStretch();
    auto *pacotesLayout = new QVBoxLayout(pacotes);
    pacotesLayout->addWidget(GridPacotes);
    pacotesLayout->addLayout(buttons);
    PageControl1->addTab(pacotes, QString());

    GridLayouts = new QTableWidget(0, 2);
    GridLayouts->setObjectName(QStringLiteral("GridLayouts"));
    GridLayouts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLayouts->verticalHeader()->hide();
    GridLayouts->horizontalHeader()->setStretchLastSection(true);
    PageControl1->addTab(GridLayouts, QString());
    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(PageControl1);
    resize(620, 420);

    // These three buttons share one sequence: read the ticks, change the selection, show it.
    // Without the first step, inverting would work on the old selection: a package ticked by hand
    // but still stored as unselected would come out ticked instead of cleared.
    connect(B_SelecionarTodos, &QPushButton::clicked, this, [this] {
        lePacotes();
        m_upload.selecionarTodos();
        mostraPacotes();
    });
    connect(B_DesmarcarTodos, &QPushButton::clicked, this, [this] {
        lePacotes();
        m_upload.desmarcarTodos();
        mostraPacotes();
    });
    connect(B_InverterSelecao, &QPushButton::clicked, this, [this] {
        lePacotes();
        m_upload.inverterSelecao();
        mostraPacotes();
    });
    // Has to come after the widgets exist, since it uses them all. The class name makes it a
    // direct call, as virtual dispatch in a constructor would not reach a derived class anyway.
    TF_ImpressaoEtiquetaInternaGRF::retranslateUi();
}

void TF_ImpressaoEtiquetaInternaGRF::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    ToolBarBand::setCaption(B_Arquivos, tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    ToolBarBand::setCaption(B_Porta, tr("&Porta"), tr("Porta Impressora"));
    ToolBarBand::setCaption(B_Sair, tr("&Sair"), QString());
    // The indexes follow the order of the addTab calls in the constructor; swapping those calls
    // would swap the titles.
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    GridPacotes->setHorizontalHeaderLabels({QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    GridLayouts->setHorizontalHeaderLabels({tr("Código"), tr("Descrição")});
    B_SelecionarTodos->setText(tr("Selecionar Todos"));
    B_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    B_InverterSelecao->setText(tr("Inverter Seleção"));
}

void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    // A window can be shown again after being hidden, and loading twice would replace the
    // operator's ticks. The flag is set before the work, so a load that failed is not repeated on
    // the next show either.
    if (m_shown)
        return;
    m_shown = true;
    ExceptionHandler::guard([this] {
        // An explicit list of layouts has to be handed over before FormShow; with an empty list
        // the upload object keeps its own choice.
        if (!m_layouts.isEmpty())
            m_upload.defineLayouts(m_layouts);
        m_upload.FormShow();
        mostraPacotes();
        GridLayouts->setRowCount(int(m_upload.layouts.size()));
        for (int r = 0; r < m_upload.layouts.size(); ++r) {
            GridLayouts->setItem(r, 0, new QTableWidgetItem(QString::number(m_upload.layouts.at(r).id)));
            GridLayouts->setItem(r, 1, new QTableWidgetItem(m_upload.layouts.at(r).descricao));
        }
        // Asked only now, after FormShow has run.
        B_Arquivos->setEnabled(m_upload.arquivosHabilitado());
        PageControl1->setCurrentIndex(0);
    });
}

// Row r shows package r, and lePacotes relies on this when it reads the ticks back, so the grid
// must not be sorted or filtered on its own. setItem hands each new item to the table, which
// deletes the one it replaces.
void TF_ImpressaoEtiquetaInternaGRF::mostraPacotes()
{
    GridPacotes->setRowCount(int(m_upload.pacotes.size()));
    for (int r = 0; r < m_upload.pacotes.size(); ++r) {
        const PrinterGraphicsUpload::Pacote &p = m_upload.pacotes.at(r);
        auto *check = new QTableWidgetItem;
        // These flags leave out selecting and editing, yet the box can still be ticked, because
        // the grid's edit triggers do not govern check boxes.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(p.selecionado ? Qt::Checked : Qt::Unchecked);
        GridPacotes->setItem(r, 0, check);
        GridPacotes->setItem(r, 1, new QTableWidgetItem(QString::number(p.id)));
        GridPacotes->setItem(r, 2, new QTableWidgetItem(p.descricao));
    }
}

// The operator's ticks back into the package list.
void TF_ImpressaoEtiquetaInternaGRF::lePacotes()
{
    // The row count is checked as well because the grid is empty until mostraPacotes has run;
    // within the filled rows column 0 has an item, so it can be used directly.
    for (int r = 0; r < m_upload.pacotes.size() && r < GridPacotes->rowCount(); ++r)
        m_upload.pacotes[r].selecionado = GridPacotes->item(r, 0)->checkState() == Qt::Checked;
}

void TF_ImpressaoEtiquetaInternaGRF::B_ArquivosClick()
{
    // The ticks must be in the package list before the upload object decides whether there is
    // something to send; when it answers false, the sending dialog is not opened.
    lePacotes();
    if (!m_upload.B_ArquivosClick(m_settingsFolder))
        return;
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(m_upload, this);
    enviar.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::B_PortaClick()
{
    TF_PortaImpressao porta(this);
    porta.exec();
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    // The upload object is told before the window closes.
    m_upload.B_SairClick();
    close();
}
