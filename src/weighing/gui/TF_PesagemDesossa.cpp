/*
 * Builds the filter bar, the order grid and the toolbar, and keeps them in step with m_list, which
 * holds the queries and the rules. Each filter writes its value into m_list and then calls
 * B_LocalizaClick, which searches and ends in renderList. renderList reloads the model, picks the
 * visible columns, selects the first order and calls currentRowChanged, which moves the record of
 * Q_PesagemDesossa to the selected row. The button handlers read that record, so the grid and the
 * query must not drift apart. The first show runs FormShow once, and that fills the lookups before
 * the first search.
 */
#include "TF_PesagemDesossa.h"

#include "weighing/ProductionEntryModel.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/Translations.h"
#include "forms/GuardedConnect.h"
#include "forms/TF_LoginLiberacaoPesagemDesossa.h"
#include "forms/ToolBarBand.h"
#include "reports/TF_PesagemDesossaImpressao.h"
#include "stops/TF_ControleParadaProducao.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using ExceptionHandler::guard;

namespace {
// Navy selection of the plant's grids (red 10, green 36, blue 106).
const QColor SelectionColour(10, 36, 106);

// Reads the current record of Q_Linha, so a caller that changes the line must move that record
// first, as selectLine does. Returns 0 when the query is closed or has no rows.
qint64 idLinhaAtual(const ProductionEntryList &list)
{
    const db::SqlQuery &lines = list.Q_Linha;
    return lines.isActive() && !lines.isEmpty()
               ? lines.value(QStringLiteral("ID_LINHA_PRODUCAO")).toLongLong()
               : 0;
}
} // namespace

// Creates the widgets first, connects them next and sets the captions last, because retranslateUi
// writes to almost all of them. No query is read into the window here; that waits for FormShow.
TF_PesagemDesossa::TF_PesagemDesossa(db::Database &database, QWidget *parent)
    : TF_Consult_Form5(parent), m_list(database)
{
    setObjectName(QStringLiteral("TF_PesagemDesossa"));
    resize(1000, 620);

    // Toolbar: start, stop, (separator), close, (separator), search, print.
    btnIniciar = Panel_ToolBar->addButton(QStringLiteral("btnIniciar"), QString(), QString(), B_Localiza);
    // This panel gets no content and no place in a layout here. Its hidden flag records whether
    // stops apply: FormShow sets it, and selectLine reads it before telling the stop control about
    // a new line.
    pnlParar = new QWidget(this);
    pnlParar->setObjectName(QStringLiteral("pnlParar"));
    btnParar = Panel_ToolBar->addButton(QStringLiteral("btnParar"), QString(), QString(), B_Localiza);
    B_Encerra = Panel_ToolBar->addButton(QStringLiteral("B_Encerra"), QString(), QString(), B_Localiza);
    B_EncerrarOP = Panel_ToolBar->addButton(QStringLiteral("B_EncerrarOP"), QString(), QString(), B_Localiza);
    b_detalhe->hide();

    // One stop control serves both windows: btnIniciarClick hands this same object to the weighing
    // station, so both act on the same stop state.
    m_controleParada = new TF_ControleParadaProducao(database, this);

    // Filters.
    m_filterPanel = new QWidget(clientArea());
    auto *filters = new QHBoxLayout(m_filterPanel);
    DBLookupComboBox2 = new QComboBox(m_filterPanel);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    AdrockDateTimeEdit1 = new QDateEdit(m_filterPanel);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(Formats::shortDate());
    // The pop-up must be switched on before aplicaIdiomaCalendario and the calendar connections
    // below, since calendarWidget() returns null for a field without one.
    AdrockDateTimeEdit1->setCalendarPopup(true);
    aplicaIdiomaCalendario();
    m_processPanel = new QWidget(m_filterPanel);
    auto *processLayout = new QHBoxLayout(m_processPanel);
    processLayout->setContentsMargins(0, 0, 0, 0);
    cmbProcessos = new QComboBox(m_processPanel);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    m_processoLabel = new QLabel(m_processPanel);
    processLayout->addWidget(m_processoLabel);
    processLayout->addWidget(cmbProcessos);
    pnlSituacao = new QWidget(m_filterPanel);
    auto *situationLayout = new QHBoxLayout(pnlSituacao);
    situationLayout->setContentsMargins(0, 0, 0, 0);
    chkProgramada = new QCheckBox(pnlSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(pnlSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    chkEncerrada = new QCheckBox(pnlSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    // The boxes start from the flags in m_list, so the first search uses the same situations the
    // operator sees ticked.
    chkProgramada->setChecked(m_list.chkProgramada);
    chkIniciado->setChecked(m_list.chkIniciado);
    chkEncerrada->setChecked(m_list.chkEncerrada);
    for (QCheckBox *box : {chkProgramada, chkIniciado, chkEncerrada})
        situationLayout->addWidget(box);
    lblTerminal = new QLabel(m_filterPanel);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    m_linhaLabel = new QLabel(m_filterPanel);
    filters->addWidget(m_linhaLabel);
    filters->addWidget(DBLookupComboBox2);
    m_dataLabel = new QLabel(m_filterPanel);
    filters->addWidget(m_dataLabel);
    filters->addWidget(AdrockDateTimeEdit1);
    filters->addWidget(m_processPanel);
    filters->addWidget(pnlSituacao);
    filters->addStretch();
    filters->addWidget(lblTerminal);

    // The list.
    cxGrid1DBBandedTableView1 = new QTableView(clientArea());
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    m_model = new ProductionEntryModel(m_list, this);
    cxGrid1DBBandedTableView1->setModel(m_model);
    cxGrid1DBBandedTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBBandedTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBBandedTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBBandedTableView1->verticalHeader()->hide();
    cxGrid1DBBandedTableView1->setWordWrap(false);
    cxGrid1DBBandedTableView1->horizontalHeader()->setSectionsClickable(true);
    cxGrid1DBBandedTableView1->horizontalHeader()->setStretchLastSection(true);
    // The selection colour is set for the inactive group too; otherwise the chosen order would
    // change colour whenever another window is in front.
    QPalette palette = cxGrid1DBBandedTableView1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, SelectionColour);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1DBBandedTableView1->setPalette(palette);
    lblRodape = new QLabel(clientArea());
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    lblRodape->setAlignment(Qt::AlignRight);
    DBMemo1 = new QPlainTextEdit(clientArea());
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(60);

    auto *layout = new QVBoxLayout(clientArea());
    layout->addWidget(m_filterPanel);
    layout->addWidget(cxGrid1DBBandedTableView1, 1);
    layout->addWidget(lblRodape);
    layout->addWidget(DBMemo1);

    // activated fires only when the operator picks an item, so fillLines and fillProcesses can set
    // the current index without starting a search.
    connect(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) { selectLine(index); });
    connect(cmbProcessos, &QComboBox::activated, this, [this](int index) {
        guard([&] {
            // The item data is the ID_PROCESSO that fillProcesses stored with the description.
            m_list.idProcesso = cmbProcessos->itemData(index);
            B_LocalizaClick();
        });
    });
    // A typed date counts once it is complete and left (Enter or leaving the
    // field), never at each keystroke; a date picked in the calendar at once.
    auto dataEscolhida = [this] {
        // One choice can arrive through several signals: a click in the calendar, its activation,
        // and later editingFinished when the field is left. The first stores the date and
        // searches; the others find it equal to m_list.data and return, so the search runs once.
        const QDate date = AdrockDateTimeEdit1->date();
        if (m_filling || date == m_list.data)
            return;
        m_list.data = date;
        B_LocalizaClick();
    };
    connect(AdrockDateTimeEdit1, &QDateEdit::editingFinished, this, dataEscolhida);
    connect(AdrockDateTimeEdit1->calendarWidget(), &QCalendarWidget::clicked, this, dataEscolhida);
    connect(AdrockDateTimeEdit1->calendarWidget(), &QCalendarWidget::activated, this, dataEscolhida);
    for (QCheckBox *box : {chkProgramada, chkIniciado, chkEncerrada}) {
        // clicked is used instead of toggled so that setting a box from code starts no search. All
        // three flags are copied whichever box was clicked.
        connect(box, &QCheckBox::clicked, this, [this] {
            m_list.chkProgramada = chkProgramada->isChecked();
            m_list.chkIniciado = chkIniciado->isChecked();
            m_list.chkEncerrada = chkEncerrada->isChecked();
            B_LocalizaClick();
        });
    }
    connect(cxGrid1DBBandedTableView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { titleClicked(column); });
    // setModel gives the view a new selection model, so this connection has to come after it and
    // must be made again if the model is ever replaced.
    connect(cxGrid1DBBandedTableView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    connect(cxGrid1DBBandedTableView1, &QTableView::doubleClicked, this, [this] { btnIniciarClick(); });
    connect(btnIniciar, &QToolButton::clicked, this, &TF_PesagemDesossa::btnIniciarClick);
    connect(b_detalhe, &QToolButton::clicked, this, &TF_PesagemDesossa::btnIniciarClick);
    connect(B_EncerrarOP, &QToolButton::clicked, this, &TF_PesagemDesossa::B_EncerrarOPClick);
    connect(btnParar, &QToolButton::clicked, this, &TF_PesagemDesossa::btnPararClick);
    // B_EncerraClick has no guard of its own, unlike the three slots connected just above, so the
    // guard comes from the connection.
    connectGuarded(B_Encerra, &QToolButton::clicked, this, [this] { B_EncerraClick(); });

    connect(b_imprime, &QToolButton::clicked, this, &TF_PesagemDesossa::b_imprimeClick);

    // Both stay disabled until currentRowChanged finds an order under the selection.
    B_Encerra->setEnabled(false);
    b_imprime->setEnabled(false);
    TF_PesagemDesossa::retranslateUi();
}

// Runs at the end of the constructor and can run again when the language changes, so it may only
// set texts, never create widgets or connections.
void TF_PesagemDesossa::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Entrada Produção"));
    ToolBarBand::setCaption(btnIniciar, tr("I&niciar"), tr("Abrir a pesagem da ordem selecionada"));
    ToolBarBand::setCaption(btnParar, tr("&Parar"), tr("Registrar uma parada"));
    ToolBarBand::setCaption(B_Encerra, tr("Encerrar Ordem"), tr("Encerrar a ordem manualmente"));
    ToolBarBand::setCaption(B_EncerrarOP, tr("Finalizar"), tr("Desativar a entrada da produção da O.P."));
    B_Sair->setToolTip(tr("Fechar a janela"));
    m_processoLabel->setText(tr("Processo"));
    m_linhaLabel->setText(tr("Linha"));
    m_dataLabel->setText(tr("Data"));
    chkProgramada->setText(tr("Programada"));
    chkIniciado->setText(tr("Ativa"));
    chkEncerrada->setText(tr("Desativada"));
    // The model names its columns in the current language when asked.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
    // The footer shows totals of the search, and before the first show there has been none.
    if (m_shown)
        renderRodape();
}

TF_PesagemDesossa::~TF_PesagemDesossa() = default;

void TF_PesagemDesossa::showEvent(QShowEvent *event)
{
    TF_Consult_Form5::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow runs, so that a second show event, for example after the window was
    // hidden, does not reload the lookups or reset the date to today.
    m_shown = true;
    guard([this] { FormShow(); });
}

// The order matters: m_list.FormShow() comes before fillLines and renderFilters, which read its
// queries and answers, and the date is stored before the search. The visibility of the stop panel
// is settled before the test at the end, which starts the stop control only where stops apply.
void TF_PesagemDesossa::FormShow()
{
    m_list.FormShow();
    fillLines();
    renderFilters();
    // Setting the date runs the search.
    m_list.data = QDate::currentDate();
    // setDate from code must not count as the operator's choice; m_filling makes dataEscolhida
    // return. The search is the explicit call to B_LocalizaClick that follows.
    m_filling = true;
    AdrockDateTimeEdit1->setDate(m_list.data);
    m_filling = false;
    B_LocalizaClick();
    B_Encerra->setVisible(m_list.encerrarVisible());
    pnlParar->setVisible(m_list.paradaVisible());
    btnParar->setVisible(m_list.paradaVisible());
    if (!pnlParar->isHidden())
        m_controleParada->gerenciarParada(TPrograma::EntradaProducao, idLinhaAtual(m_list));
}

// Adds one item for each record, in query order, so that a combo index is also a row of Q_Linha;
// selectLine relies on this. Sorting or filtering the combo alone would select the wrong line.
void TF_PesagemDesossa::fillLines()
{
    m_filling = true;
    DBLookupComboBox2->clear();
    db::SqlQuery &lines = m_list.Q_Linha;
    const int description = lines.fieldIndex(QStringLiteral("DESCRICAO"));
    for (int row = 0; row < lines.recordCount(); ++row)
        DBLookupComboBox2->addItem(lines.value(row, description).toString());
    DBLookupComboBox2->setCurrentIndex(lines.recNo());
    m_filling = false;
}

// Rebuilds the combo each time renderFilters finds the process selector in use, so the choice goes
// back to the first process. A closed query leaves the combo empty, and an open one without rows
// sets the index to -1.
void TF_PesagemDesossa::fillProcesses()
{
    cmbProcessos->clear();
    db::SqlQuery &processes = m_list.Q_Processo;
    if (!processes.isActive())
        return;
    const int id = processes.fieldIndex(QStringLiteral("ID_PROCESSO"));
    const int description = processes.fieldIndex(QStringLiteral("DESCRICAO"));
    for (int row = 0; row < processes.recordCount(); ++row)
        cmbProcessos->addItem(processes.value(row, description).toString(), processes.value(row, id));
    cmbProcessos->setCurrentIndex(processes.isEmpty() ? -1 : 0);
}

// Moves the line in m_list first, because idLinhaAtual reads the new record. The filters are drawn
// again before the search, since the line can decide whether processes, situations and the unit
// column are shown.
void TF_PesagemDesossa::selectLine(int index)
{
    guard([&] {
        m_list.selectLine(index);
        if (!pnlParar->isHidden())
            m_controleParada->atualizaLinhaProducao(idLinhaAtual(m_list));
        renderFilters();
        B_LocalizaClick();
    });
}

void TF_PesagemDesossa::renderFilters()
{
    const bool processes = m_list.processSelectorVisible();
    m_processPanel->setVisible(processes);
    // The bar is 78 pixels high with the process selector and 52 without it. The height is fixed,
    // so a taller control added here needs new numbers.
    m_filterPanel->setFixedHeight(processes ? 78 : 52);
    if (processes)
        fillProcesses();
    pnlSituacao->setVisible(m_list.situationPanelVisible());
    cxGrid1DBBandedTableView1->setColumnHidden(ProductionEntryModel::ColUnidade,
                                               !m_list.unidadeColumnVisible());
}

// Runs the base form's part and then the search. When Localizar returns false the focus goes to
// the date field, but the list is drawn all the same, so rows of an earlier search do not stay on
// screen.
void TF_PesagemDesossa::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    guard([this] {
        const bool found = m_list.Localizar();
        if (!found)
            AdrockDateTimeEdit1->setFocus();
        renderList();
    });
}

// Can be called after a search, a sort or a finished order, without knowing which. It rebuilds all
// that depends on the rows and puts the selection back on the first order, so an earlier selection
// is lost.
void TF_PesagemDesossa::renderList()
{
    m_model->reload();
    QTableView *grid = cxGrid1DBBandedTableView1;
    // Spans belong to the view and not to the model, so those of the last list would stay on rows
    // that are now ordinary orders.
    grid->clearSpans();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->isGroupHeading(row))
            grid->setSpan(row, 0, 1, ProductionEntryModel::ColumnCount);
    }
    const bool grouped = m_model->grouped();
    const bool abate = m_list.abatePlacaVisible();
    // Grouped and ungrouped lists show different columns: when grouped, the three TabelaPcp
    // columns go and ColSituacaoOp appears. Ungrouped, ColSituacaoTabelaPcp is still hidden where
    // encerrarVisible() is true.
    grid->setColumnHidden(ProductionEntryModel::ColIdTabelaPcp, grouped);
    grid->setColumnHidden(ProductionEntryModel::ColDescricaoTabelaPcp, grouped);
    grid->setColumnHidden(ProductionEntryModel::ColSituacaoTabelaPcp, grouped || m_list.encerrarVisible());
    grid->setColumnHidden(ProductionEntryModel::ColSituacaoOp, !grouped);
    grid->setColumnHidden(ProductionEntryModel::ColSituacao, true);
    grid->setColumnHidden(ProductionEntryModel::ColDescQuebra, true);
    grid->setColumnHidden(ProductionEntryModel::ColDataAbate, !abate);
    grid->setColumnHidden(ProductionEntryModel::ColPlaca, !abate);
    grid->setColumnHidden(ProductionEntryModel::ColQuantidade, !m_list.programadaColumnVisible());
    grid->setColumnHidden(ProductionEntryModel::ColUnidade, !m_list.unidadeColumnVisible());
    B_EncerrarOP->setVisible(grouped);
    grid->resizeColumnsToContents();

    lblTerminal->setVisible(m_list.terminalCaptionVisible());
    renderRodape();
    btnIniciar->setEnabled(m_list.iniciarEnabled());

    // The first order becomes current, as after opening a data set.
    const int first = m_model->gridRow(0);
    if (first >= 0)
        grid->selectRow(first);
    // Called directly because the selection signal fires only when the current row changes. After
    // an empty search no row is selected, and the memo and buttons would otherwise keep the
    // previous order's state.
    currentRowChanged();
}

void TF_PesagemDesossa::renderRodape()
{
    lblTerminal->setText(tr("Terminal") + QStringLiteral(": ") + m_list.AliasTerminal);
    lblRodape->setText(tr("Programada") + QStringLiteral(": ") +
                       Formats::quantity(m_model->total(ProductionEntryModel::ColQuantidade)) +
                       QStringLiteral("    ") + tr("Realizada") + QStringLiteral(": ") +
                       Formats::quantity(m_model->total(ProductionEntryModel::ColPesadas)));
}

// Copies the grid selection into the query's current record, which printing and closing work on.
// On a grid row without an order, queryRow is negative: the record stays where it was, the memo is
// cleared and the three buttons are disabled.
void TF_PesagemDesossa::currentRowChanged()
{
    db::SqlQuery &list = m_list.Q_PesagemDesossa;
    const int row = m_model->queryRow(cxGrid1DBBandedTableView1->currentIndex().row());
    if (list.isActive() && row >= 0)
        list.setRecNo(row);
    const bool hasRow = list.isActive() && !list.isEmpty() && row >= 0;
    DBMemo1->setPlainText(hasRow ? list.value(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString()
                                 : QString());
    b_imprime->setEnabled(hasRow && m_list.imprimeEnabled());
    B_EncerrarOP->setEnabled(hasRow);
    B_Encerra->setEnabled(hasRow);
}

// The slot is public, so it tests the button state and the query again instead of relying on a
// click.
void TF_PesagemDesossa::b_imprimeClick()
{
    const db::SqlQuery &list = m_list.Q_PesagemDesossa;
    if (!list.isActive() || list.isEmpty() || !b_imprime->isEnabled())
        return;
    TF_PesagemDesossaImpressao window(m_list.database(), list.value(QStringLiteral("CODIGO_EMPRESA")),
                                      m_list.data, list.value(QStringLiteral("ID_ORDEM_PRODUCAO")), this);
    // Emitted before exec, which blocks until the report is closed. The window lives on the stack,
    // so a receiver must not keep the pointer.
    Q_EMIT reportOpened(&window);
    window.exec();
}

// Turns the clicked column into a query field and sorts by it. A column with no matching field
// does nothing. The list is then drawn again, which selects the first order.
void TF_PesagemDesossa::titleClicked(int column)
{
    const db::SqlQuery &lista = m_list.Q_PesagemDesossa;
    if (!lista.isActive())
        return;
    // The column as the server names it: the statement's aliases are
    // unquoted, so the server holds them in lower case, and the sort quotes
    // the name it is given.
    const int indice = lista.fieldIndex(ProductionEntryModel::fieldName(column));
    const QString field = indice >= 0 ? lista.fieldName(indice) : QString();
    if (field.isEmpty())
        return;
    guard([&] {
        CliqueTitulo(m_list.Q_PesagemDesossa, field);
        renderList();
    });
}

void TF_PesagemDesossa::btnIniciarClick()
{
    guard([this] {
        if (!m_list.iniciarEnabled())
            return;
        // The station is released and the list searched again whether it
        // was shown or refused.
        {
            // Building the window already runs the station's FormCreate. If podeIniciar then
            // refuses, the window is destroyed without being shown; the inner block ends its life
            // before the new search.
            TF_PesagemDesossaDetalhe detalhe(m_list, m_controleParada, this);
            if (m_list.podeIniciar())
                detalhe.exec();
        }
        B_LocalizaClick();
    });
}

void TF_PesagemDesossa::B_EncerrarOPClick()
{
    guard([this] {
        if (!m_list.iniciarEnabled())
            return;
        // Only the list is drawn again here, with no new search, so what Finalizar leaves in
        // m_list is what appears.
        m_list.Finalizar();
        renderList();
    });
}

void TF_PesagemDesossa::btnPararClick()
{
    guard([this] {
        const db::SqlQuery &list = m_list.Q_PesagemDesossa;
        const bool hasRow = list.isActive() && !list.isEmpty();
        // The stop control needs the order before it is activated; 0 stands for no order when the
        // list is closed or empty.
        m_controleParada->setIdTabelaPCP(hasRow ? list.value(QStringLiteral("ID_TABELA_PCP")).toLongLong()
                                                : 0);
        m_controleParada->ativaParadaProducao();
    });
}

// Closes the order only if the login window ends with Conected set; leaving it without a login
// changes nothing.
void TF_PesagemDesossa::B_EncerraClick()
{
    if (!m_list.iniciarEnabled())
        return;
    TF_LoginLiberacaoPesagemDesossa login(m_list.database(), this);
    login.exec();
    if (login.Conected)
        m_list.EncerraOrdem();
}

// The calendar names months and days in the station's language.
void TF_PesagemDesossa::aplicaIdiomaCalendario()
{
    // Brazilian Portuguese also serves any language other than Spanish and English.
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    if (Translations::current() == Translations::Spanish)
        locale = QLocale(QLocale::Spanish);
    else if (Translations::current() == Translations::English)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    AdrockDateTimeEdit1->setLocale(locale);
    AdrockDateTimeEdit1->calendarWidget()->setLocale(locale);
}

void TF_PesagemDesossa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        aplicaIdiomaCalendario();
    // Back from the station or another window after the connection was
    // reset: the rows on screen came from the lost session. A failure here
    // leaves them as they are; the operator's next action reports it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // A try block of its own instead of guard, so that merely returning to the window raises
        // no message. renderList runs only when atualizaAposReconexao answers true, which keeps
        // the operator's selection on an ordinary return.
        try {
            if (m_list.atualizaAposReconexao())
                renderList();
        } catch (const std::exception &) {
        }
    }
    TF_Consult_Form5::changeEvent(event);
}
