/*
 * Puts the weighing station on screen: m_station holds the state and the rules, and this window
 * passes input to it and draws the result. Buttons, fields and keys call m_station, which answers
 * with signals; telaAlterada runs render, which copies the whole state to the controls. Live
 * weight takes a shorter path through mostraLeitura, so a reading does not redraw everything.
 * FormShow opens the station once and fills the combos, whose indexes match query rows. Function
 * keys are caught by eventFilter, reach keyPressEvent and mostly end as clicks on the same
 * buttons. An accepted close calls the station's FormClose.
 */
#include "TF_PesagemDesossaDetalhe.h"

#include "labels/PrinterPortSettings.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "weighing/StationDevicesRelease.h"
#include "returns/TF_PesagemDesossaRetorno.h"

#include "weighing/ProductSelection.h"
#include "weighing/StationProduct.h"
#include "weighing/StationReading.h"
#include "weighing/StationReversal.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "forms/TF_PesquisaGlobal5.h"

#include "weighing/ProductionEntryList.h"
#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "forms/ErrorSound.h"
#include "forms/GuardedConnect.h"
#include "forms/TNumEdit.h"
#include "forms/ToolBarBand.h"
#include "stops/TF_ControleParadaProducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSoundEffect>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using ExceptionHandler::guard;

namespace {

// Builds one line of totals from the columns that end in parte: with "OP" it reads PESAGENS_OP,
// PESO_OP, PREVISTO_KG_OP and RESTANTE_KG_OP, and with pecas also RESTANTE_PC_OP. Counts are
// padded to four digits, so 37 becomes 0037 while 12345 stays whole. A closed or empty query gives
// an empty text.
QString totais(const db::SqlQuery &total, const QString &parte, bool pecas)
{
    if (!total.isActive() || total.isEmpty())
        return QString();
    auto v = [&](const char *prefix) { return total.value(QLatin1String(prefix) + parte).toDouble(); };
    QString text = QObject::tr("Pesagens: %1  Kg: %2  Previsto: %3  Restante: %4")
                       .arg(QStringLiteral("%1").arg(qint64(v("PESAGENS_")), 4, 10, QLatin1Char('0')),
                            Formats::total(v("PESO_")), Formats::total(v("PREVISTO_KG_")),
                            Formats::total(v("RESTANTE_KG_")));
    if (pecas)
        text += QObject::tr("  Peças: %1")
                    .arg(QStringLiteral("%1").arg(qint64(v("RESTANTE_PC_")), 4, 10, QLatin1Char('0')));
    return text;
}

// A style is set only when it changes: setting one re-polishes the widget
// and its pixmap cache, which the state rendered after a reading must not do.
void defineEstilo(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

QString soundFile(const QString &name)
{
    return ErrorSound::soundsFolder() + QLatin1Char('/') + name;
}

} // namespace

// The station takes its context from the list as it stands now, so the wanted order must be
// current before this window is built. controleParada belongs to the caller and may be null; each
// use here tests it.
TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(ProductionEntryList &lista,
                                                   TF_ControleParadaProducao *controleParada, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent), m_dialogs(lista.database(), this),
      m_station(lista.database(), StationContext::fromList(lista), m_dialogs),
      m_controleParada(controleParada)
{
    // Runs before any signal is connected, so what the station emits during it does not reach the
    // window. FormShow draws the resulting state later.
    m_station.FormCreate();
    // Q_Principal is itself the grid's model, so new weighings reach the grid without any copying
    // here.
    cxGrid1DBTableView1->setModel(&m_station.Q_Principal);
    Label8->setText(QStringLiteral("0"));

    connect(&m_station, &WeighingStation::telaAlterada, this, &TF_PesagemDesossaDetalhe::render);
    connect(&m_station, &WeighingStation::etiquetasLidasAlteradas, this,
            &TF_PesagemDesossaDetalhe::mostraEtiquetasLidas);
    connect(&m_station, &WeighingStation::leituraExibida, this, &TF_PesagemDesossaDetalhe::mostraLeitura);
    connect(&m_station, &WeighingStation::leituraApagada, this, &TF_PesagemDesossaDetalhe::apagaLeitura);
    // Red, yellow and green with the word that says the same without colour.
    const QColor cores[] = {QColor(200, 0, 0), QColor(176, 128, 0), QColor(0, 140, 0)};
    // The palettes are prepared once and indexed by the colour value that mostraLeitura receives,
    // so the order of cores must follow WeightCapture::Cor.
    for (int i = 0; i < 3; ++i) {
        m_paletaPeso[i] = Label22->palette();
        m_paletaPeso[i].setColor(QPalette::WindowText, cores[i]);
    }
    // Fills the stability words that mostraLeitura needs. The printer and graphics buttons are
    // created further down, which is why retranslateUi tests both for null.
    TF_PesagemDesossaDetalhe::retranslateUi();
    connect(&m_station, &WeighingStation::estadoBalancaAlterado, this,
            &TF_PesagemDesossaDetalhe::mostraEstadoBalanca);
    connect(&m_station, &WeighingStation::focoSolicitado, this, &TF_PesagemDesossaDetalhe::focaControle);
    connect(&m_station, &WeighingStation::pesoCapturado, this,
            [this](double peso) { Edit2->setValue(peso); });
    connect(&m_station, &WeighingStation::gradesAtualizadas, this, [this] { renderTotais(); });
    connect(Timer1, &QTimer::timeout, Label28, &QWidget::hide);
    // "Peso Confirmado!" for three seconds after each recording.
    connect(&m_station, &WeighingStation::pesagemGravada, this, [this] { mostraPesoConfirmado(); });
    // The station knows fields only by object name. A name that matches no line edit is ignored,
    // so renaming a widget would quietly stop it from being cleared.
    connect(&m_station, &WeighingStation::campoLimpo, this, [this](const QString &name) {
        if (auto *edit = findChild<QLineEdit *>(name))
            edit->clear();
    });
    // Each confirmation is production activity for the stop control's idle time.
    connect(&m_station, &WeighingStation::atividadeOperador, this, [this] {
        if (m_controleParada)
            m_controleParada->controle().registraAtividade();
    });

    connectGuarded(SpeedButton10, &QToolButton::clicked, this, [this] { m_station.SpeedButton10Click(); });
    connectGuarded(B_Confirma, &QToolButton::clicked, this, [this] { B_ConfirmaClick(); });
    // The button passes true here and for B_Tara, while F8 and F9 pass false in teclaDeFuncao, so
    // the station can tell the two origins apart.
    connectGuarded(B_Gancheira, &QToolButton::clicked, this, [this] { m_station.B_GancheiraClick(true); });
    connectGuarded(B_Tara, &QToolButton::clicked, this, [this] { m_station.B_TaraClick(true); });
    connectGuarded(btnParar, &QToolButton::clicked, this, [this] { btnPararClick(); });
    connectGuarded(B_Ultima, &QToolButton::clicked, this,
                   [this] { m_station.estorno().SpeedButton11Click(); });
    connectGuarded(B_EstornoEtiqueta, &QToolButton::clicked, this,
                   [this] { m_station.estorno().btnEstornarEtiquetasClick(); });
    // These buttons only lead to a field. The station's desligaChave comes first, before the
    // operator can start changing the field. B_Peso, below, moves the focus without it.
    for (auto [button, target] : {std::pair{B_Produto, static_cast<QWidget *>(Edit3)},
                                  std::pair{B_Especie, static_cast<QWidget *>(DBLookupComboBox1)},
                                  std::pair{B_Tipificacao, static_cast<QWidget *>(DBLookupComboBox2)},
                                  std::pair{B_Qualidade, static_cast<QWidget *>(DBLookupComboBox3)},
                                  std::pair{B_Lote, static_cast<QWidget *>(Edit4)}}) {
        // The pointer is copied under its own name because a structured binding cannot be captured
        // directly in C++17.
        connectGuarded(button, &QToolButton::clicked, this, [this, target = target] {
            m_station.desligaChave();
            target->setFocus(Qt::OtherFocusReason);
        });
    }
    connect(B_Peso, &QToolButton::clicked, this, [this] { Edit2->setFocus(Qt::OtherFocusReason); });
    // idClicked, clicked and activated fire for the operator only, so render can set modes, boxes
    // and combos without calling the station back.
    connectGuarded(grupoModo, &QButtonGroup::idClicked, this,
                   [this](int id) { m_station.escolheModo(id); });
    connectGuarded(cmbBalanca, &QComboBox::activated, this,
                   [this](int row) { m_station.cmbBalancaClick(row); });
    connectGuarded(cmbOrdemProducao, &QComboBox::activated, this,
                   [this](int row) { m_station.selecionaOrdem(row); });
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { m_station.CheckBox1Click(on); });
    connectGuarded(ChkPesagemManual, &QCheckBox::clicked, this,
                   [this](bool on) { m_station.ChkPesagemManualClick(on); });
    connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { m_station.entradaManualEtiqueta(on); });
    connectGuarded(CheckGancheira, &QCheckBox::clicked, this,
                   [this](bool on) { m_station.marcaGancheira(on); });
    connectGuarded(chkBalancim, &QCheckBox::clicked, this,
                   [this](bool on) { m_station.chkBalancimClick(on); });
    // The check mark does not decide the state: render sets it again from tela.ligado, so a
    // refused change shows as soon as the screen is drawn.
    connectGuarded(b_Liga, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_station.ligaChave();
        else
            m_station.desligaChave();
    });
    // The lookups' chosen rows are the queries' current rows.
    for (auto [combo, query] : {std::pair{DBLookupComboBox1, &m_station.Q_Especie},
                                std::pair{DBLookupComboBox2, &m_station.Q_SiglaTipificacao},
                                std::pair{DBLookupComboBox3, &m_station.Q_QualidadeCarcaca}}) {
        // fillCombo adds one item per record, so the combo row is the query row. The range test
        // covers a query that has since been reopened with fewer rows.
        connectGuarded(combo, &QComboBox::activated, this, [query](int row) {
            if (row >= 0 && row < query->recordCount())
                query->setRecNo(row);
        });
    }
    // The opposite direction: the station has moved the queries' records and the combos follow
    // them.
    connectGuarded(&m_station, &WeighingStation::lookupsPreselecionados, this, [this] {
        for (auto [combo, query] : {std::pair{DBLookupComboBox1, &m_station.Q_Especie},
                                    std::pair{DBLookupComboBox2, &m_station.Q_SiglaTipificacao},
                                    std::pair{DBLookupComboBox3, &m_station.Q_QualidadeCarcaca}})
            combo->setCurrentIndex(query->recNo());
    });
    connectGuarded(cmbRecipienteIndustrial, &QComboBox::activated, this,
                   [this](int row) { m_station.escolheRecipiente(row); });
    // Unlike the signals above, valueChanged also fires when the value is set from code. Without
    // the m_rendering test, render would report its own value to the station as the operator's
    // change.
    connectGuarded(SpinGancheira, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_rendering)
            m_station.SpinGancheiraChange(value);
    });

    setOnExit(NumEdit1, [this](QWidget *) { m_station.NumEdit1Exit(NumEdit1->Value()); });
    setOnExit(edtTaraGancheira,
              [this](QWidget *) { m_station.edtTaraGancheiraExit(edtTaraGancheira->Value()); });
    setOnExit(edtVaras, [this](QWidget *) { m_station.edtVarasExit(edtVaras->value()); });
    // The weight is stored before Edit2Exit runs, since the station works on its own copy and not
    // on the field.
    setOnExit(Edit2, [this](QWidget *) {
        m_station.peso = Edit2->Value();
        m_station.Edit2Exit();
    });
    // The weight goes along with the quantity, so the station judges the pair that is on screen.
    setOnExit(nEdtQtdManual, [this](QWidget *) {
        m_station.peso = Edit2->Value();
        m_station.quantidade = nEdtQtdManual->Value();
        m_station.nEdtQtdManualExit();
    });
    // Only what the operator typed: a label may have brought another product
    // that the field does not show yet.
    setOnExit(Edit3, [this](QWidget *) {
        if (!Edit3->isModified())
            return;
        // Clearing the flag keeps a second exit without typing from applying the same product
        // again.
        Edit3->setModified(false);
        m_station.codigoProduto = Edit3->text().trimmed();
        m_station.aplicaProduto();
    });
    setOnExit(Edit6, [this](QWidget *) { m_station.Edit6Exit(Edit6->text()); });
    B_Impressora = Panel_ToolBar->addButton(QStringLiteral("B_Impressora"), tr("I&mpressora"),
                                            tr("Porta da impressora de etiquetas"), B_Sair);
    // Created here and not at the first click, because FormShow already uses its ComboBox1 to find
    // and show the port.
    F_PesagemQuarteioImpressora = new TF_PesagemQuarteioImpressora(this);
    connectGuarded(B_Impressora, &QToolButton::clicked, this, [this] { B_ImpressoraClick(); });
    B_CarregarGrf = Panel_ToolBar->addButton(QStringLiteral("B_CarregarGrf"), tr("Carregar GR&F"),
                                             tr("Envia os gráficos das etiquetas para a impressora"), B_Sair);
    connectGuarded(B_CarregarGrf, &QToolButton::clicked, this, [this] { B_CarregarGrfClick(); });
    connectGuarded(B_Retornar, &QToolButton::clicked, this, [this] { B_RetornarClick(); });
    // Grouped-by-lot labels are not part of the station yet.
    btnOp->setEnabled(false);
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() = default;

// The captions that depend on the station's state are rendered again.
void TF_PesagemDesossaDetalhe::retranslateUi()
{
    TCF_PesagemDesossaDetalhe::retranslateUi();
    if (B_Impressora)
        ToolBarBand::setCaption(B_Impressora, tr("I&mpressora"), tr("Porta da impressora de etiquetas"));
    if (B_CarregarGrf)
        ToolBarBand::setCaption(B_CarregarGrf, tr("Carregar GR&F"),
                                tr("Envia os gráficos das etiquetas para a impressora"));
    // The empty first entry means no word is shown for that state. The order must follow
    // WeighingStation::Estabilidade, whose value is the index.
    const QString estados[] = {QString(), tr("INSTÁVEL"), tr("ESTÁVEL")}; // by Estabilidade
    std::copy(std::begin(estados), std::end(estados), std::begin(m_estadoPeso));
    // A negative m_estabilidade means that no reading is displayed, so the label stays blank.
    if (m_estabilidade >= 0)
        lblEstadoPeso->setText(m_estadoPeso[m_estabilidade]);
    // Before FormShow the station has not been opened, so there are no orders or totals to draw.
    if (!m_shown)
        return;
    guard([this] {
        renderOrdens();
        render();
        renderTotais();
        // The label title is renewed first because the column captions on the next line are built
        // from it.
        m_station.tela.tituloEtiqueta = m_station.tituloEtiqueta();
        m_station.Q_Principal.setColumns(WeighingGridModel::stationColumns(m_station.tela.tituloEtiqueta));
        mostraEstadoBalanca(m_station.estadoBalanca());
    });
}

// The station's label printer, as the printer-port windows keep it.
QString TF_PesagemDesossaDetalhe::LePortaImpressora(const QString &section, const QString &padrao)
{
    return PrinterPortSettings().portaImpressora(section, padrao);
}

// The printer window chooses the port of the labels that follow, until the
// station is shown again.
void TF_PesagemDesossaDetalhe::B_ImpressoraClick()
{
    // The result of exec is not tested: the text in ComboBox1 counts however the window was
    // closed. The port is kept in a member as well, since B_RetornarClick passes it to the returns
    // window.
    F_PesagemQuarteioImpressora->exec();
    m_portaImpressora = F_PesagemQuarteioImpressora->ComboBox1->currentText().trimmed();
    m_impressao.setPortaImpressora(m_portaImpressora);
}

// The graphics packages the station's label layouts need, sent to the
// printer of PORT.INI.
void TF_PesagemDesossaDetalhe::B_CarregarGrfClick()
{
    TF_ImpressaoEtiquetaInternaGRF janela(m_station.database(), m_station.layoutsEtiquetas(),
                                          PrinterPort::stationOptions(), this);
    janela.exec();
}

// Opens the returns window on the current order and product and lends it the station's devices for
// as long as it is open. The visibility and enabled tests keep it shut where render has hidden the
// button.
void TF_PesagemDesossaDetalhe::B_RetornarClick()
{
    if (!B_Retornar->isVisible() || !B_Retornar->isEnabled())
        return;
    const StationContext &ctx = m_station.contexto();
    // Declared first: the window stops reading the station's devices before
    // the station takes them back.
    StationDevicesRelease liberados(m_station);
    // A product code that is empty or not numeric becomes 0 here, because toLongLong gives 0 when
    // it cannot convert.
    TF_PesagemDesossaRetorno janela(m_station.database(), ctx.idOrdemProducao.toLongLong(),
                                    m_station.codigoProduto.trimmed().toLongLong(), ctx.codigoEmpresa,
                                    m_station.nomeTerminal, m_portaImpressora, NumEdit1->Value(), this);
    janela.usaDispositivosDaEstacao(liberados.parametros(), liberados.balanca(), liberados.leitor());
    janela.exec();
}

// Does its work once; later calls return at m_shown. The station is opened first because the
// combos, columns and totals read its queries, and render comes after the combos are filled, so
// that the current rows it sets exist.
void TF_PesagemDesossaDetalhe::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    guard([this] {
        m_station.FormShow();
        renderOrdens();
        renderBalancas();
        fillCombo(DBLookupComboBox1, m_station.Q_Especie, QStringLiteral("DESCRICAO"));
        fillCombo(DBLookupComboBox2, m_station.Q_SiglaTipificacao, QStringLiteral("SIGLA"));
        fillCombo(DBLookupComboBox3, m_station.Q_QualidadeCarcaca, QStringLiteral("DESCRICAO"));
        fillCombo(DBLookupComboBox4, m_station.Q_Enderecamento, QStringLiteral("DESCRICAO"));
        fillCombo(cmbRecipienteIndustrial, m_station.tares().Q_RecipienteIndustrial,
                  QStringLiteral("DESCRICAO"));
        // Columns must be set before ajustaColunas, which measures their titles.
        m_station.Q_Principal.setColumns(WeighingGridModel::stationColumns(m_station.tela.tituloEtiqueta));
        ajustaColunas();
        renderTotais();
        const StationContext &contexto = m_station.contexto();
        // A null or zero lot number means no lot, and the two lot fields are left as they are.
        if (!contexto.numeroLote.isNull() && contexto.numeroLote.toDouble() > 0) {
            Edit4->setText(contexto.numeroLote.toString());
            Label16->setText(contexto.descricaoLote);
        }
        // The range comes before render, since a spin box cuts a value to its range: with a
        // maximum of 4, setting 6 would show 4.
        SpinGancheira->setRange(1, m_station.pecasMaximaGancheira);
        // Sounds whose files exist.
        for (auto [player, name] : {std::pair{&PlayerOK, QStringLiteral("OK.wav")},
                                    std::pair{&PlayerErro, QStringLiteral("Erro.wav")}}) {
            // A missing file leaves the player unset, and TocarSom then stays silent instead of
            // failing.
            if (QFile::exists(soundFile(name))) {
                *player = new QSoundEffect(this);
                (*player)->setSource(QUrl::fromLocalFile(soundFile(name)));
            }
        }
        // The first item of the printer window serves as the default port. The port read from the
        // settings then replaces it, both in the combo's text and in the label printing.
        F_PesagemQuarteioImpressora->ComboBox1->setCurrentIndex(0);
        m_portaImpressora =
            LePortaImpressora(objectName(), F_PesagemQuarteioImpressora->ComboBox1->currentText());
        F_PesagemQuarteioImpressora->ComboBox1->setEditText(m_portaImpressora);
        m_impressao.setPortaImpressora(m_portaImpressora);
        render();
        ajustaDisplays();
        // The window's keys reach it whatever control has the focus (a combo
        // box would take F4 for its list).
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
    });
    TF_DetailGrid5::FormShow();
}

// Adds one item per record in query order, so combo indexes and record numbers agree; the
// activated handlers depend on it. A closed query leaves the combo empty. If the query has no
// current record, the first item stays selected, because adding to an empty combo selects it.
void TF_PesagemDesossaDetalhe::fillCombo(QComboBox *combo, const db::SqlQuery &query, const QString &field)
{
    combo->clear();
    if (!query.isActive())
        return;
    const int column = query.fieldIndex(field);
    for (int r = 0; r < query.recordCount(); ++r)
        combo->addItem(query.value(r, column).toString());
    if (query.recNo() >= 0)
        combo->setCurrentIndex(query.recNo());
}

// Fills the order combo like fillCombo, but with a text the station composes for each row. Index
// and record number must agree here too, since selecionaOrdem receives the index.
void TF_PesagemDesossaDetalhe::renderOrdens()
{
    cmbOrdemProducao->clear();
    const db::SqlQuery &ordens = m_station.Q_OrdemProducao;
    if (!ordens.isActive())
        return;
    for (int r = 0; r < ordens.recordCount(); ++r)
        cmbOrdemProducao->addItem(m_station.descricaoOrdem(r));
    if (ordens.recNo() >= 0)
        cmbOrdemProducao->setCurrentIndex(ordens.recNo());
}

void TF_PesagemDesossaDetalhe::renderBalancas()
{
    fillCombo(cmbBalanca, m_station.balancas().qryBalanca, QStringLiteral("DESCRICAO_BALANCA"));
    mostraEstadoBalanca(m_station.estadoBalanca());
}

// Order and day totals always include pieces; the product total does so only when the station says
// pieces apply to that product.
void TF_PesagemDesossaDetalhe::renderTotais()
{
    lblTotalOP->setText(totais(m_station.Q_Total, QStringLiteral("OP"), true));
    lblTotalProduto->setText(
        totais(m_station.Q_Total, QStringLiteral("PRODUTO"), m_station.tela.pecasProdutoVisivel));
    lblTotalDIA->setText(totais(m_station.Q_Total, QStringLiteral("DIA"), true));
}

// Copies the station's state to the controls and decides nothing itself, so it can run after any
// change. Fields being typed in are skipped while they have the focus. A new control should be set
// from tela here and not in a click handler, or the next call may undo it.
void TF_PesagemDesossaDetalhe::render()
{
    // Setting a control can make the station announce another change. The nested call returns at
    // once instead of recursing, and SpinGancheira's handler reads the same flag.
    if (m_rendering)
        return;
    m_rendering = true;
    const WeighingStation::Tela &t = m_station.tela;
    const TaraCalculo &taras = m_station.tares().taras;
    const StationTares::Paineis &paineis = m_station.tares().paineis();
    const db::SqlQuery &qryBalanca = m_station.balancas().qryBalanca;
    const db::SqlQuery &recipientes = m_station.tares().Q_RecipienteIndustrial;
    const bool comBalanca =
        m_station.modo() == WeighingStation::Balanca || m_station.modo() == WeighingStation::LeitorBalanca;

    // button() returns null when no button carries the current mode as its id.
    if (QAbstractButton *button = grupoModo->button(m_station.modo()))
        button->setChecked(true);
    rbModo[WeighingStation::Manual]->setEnabled(t.itemManualHabilitado);
    cxRadioGroup1->setVisible(t.seletorModoVisivel);
    lblBalanca->setVisible(t.cmbBalancaVisivel);
    cmbBalanca->setVisible(t.cmbBalancaVisivel);
    cmbBalanca->setEnabled(t.cmbBalancaHabilitado);
    defineEstilo(cmbBalanca, t.cmbBalancaHabilitado ? QStringLiteral("background: white;")
                                                    : QStringLiteral("background: #d4d0c8;"));
    if (qryBalanca.recNo() >= 0)
        cmbBalanca->setCurrentIndex(qryBalanca.recNo());
    // The connection state is shown only in the two modes that use a scale, and only if the
    // station has one registered.
    lblEstadoBalanca->setVisible(comBalanca && !qryBalanca.isEmpty());
    CheckBox1->setVisible(t.pesagemAutomaticaVisivel);
    CheckBox1->setChecked(t.pesagemAutomaticaMarcada);
    CheckBox1->setEnabled(t.pesagemAutomaticaHabilitada);
    ChkPesagemManual->setVisible(t.pesagemManualVisivel);
    ChkPesagemManual->setChecked(t.pesagemManualMarcada);
    lblAguardandoPesagem->setVisible(t.aguardandoVisivel);
    b_Liga->setVisible(t.ligaVisivel);
    b_Liga->setEnabled(t.ligaHabilitado);
    b_Liga->setChecked(t.ligado);
    lblTerminal->setVisible(t.terminalVisivel);
    lblTerminal->setText(tr("Terminal: ") + m_station.contexto().aliasTerminal);

    SpeedButton10->setEnabled(t.f1Habilitado);
    SpeedButton10->setText(t.f1Encerrar ? tr("F1-E&ncerrar") : tr("F1-&Abrir"));
    defineEstilo(SpeedButton10,
                 t.f1Encerrar ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    B_Confirma->setEnabled(m_station.confirmacaoArmada());
    B_Ultima->setEnabled(t.f10Habilitado);
    B_Retornar->setVisible(t.retornarVisivel);
    B_Retornar->setEnabled(t.retornarVisivel);
    pnlParar->setVisible(t.painelParadaVisivel);
    btnParar->setVisible(t.painelParadaVisivel);

    Edit2->setReadOnly(t.pesoSomenteLeitura);
    // A weight the station set (a label's, the scale's) replaces the field
    // even while it has the focus; what the operator is typing stays.
    if (!Edit2->hasFocus() || m_station.peso != m_pesoExibido)
        Edit2->setValue(m_station.peso);
    // Remembers the last weight drawn, to tell a new one from typing in progress. Say 12.5 was
    // drawn and the operator is typing 13: a redraw with the station still at 12.5 leaves 13
    // alone, but a label that sets 20 replaces it.
    m_pesoExibido = m_station.peso;
    Edit1->setValue(m_station.numero);
    if (!nEdtQtdManual->hasFocus())
        nEdtQtdManual->setValue(m_station.quantidade);
    pnlPeso->setVisible(t.painelPesoVisivel);
    // While Timer1 runs the message stays, so a redraw straight after a recording does not cut its
    // three seconds short.
    Label28->setVisible(t.pesoConfirmadoVisivel || Timer1->isActive());
    Panel_Etiqueta->setVisible(t.painelEtiquetaVisivel);
    CheckBox2->setVisible(t.f12ManualVisivel);
    CheckBox2->setChecked(t.f12ManualMarcado);
    Edit6->setEnabled(t.etiquetaHabilitada);
    defineEstilo(Edit6, t.etiquetaHabilitada ? QStringLiteral("background: white;")
                                             : QStringLiteral("background: #d4d0c8;"));
    btnOp->setVisible(t.btnOpVisivel);
    pnlQtdManual->setVisible(t.qtdManualVisivel);
    Panel_Enderecamento->setVisible(t.enderecamentoVisivel);
    pnlDadosEspecie->setVisible(t.dadosEspecieVisivel);
    pnlDadosEspecie->setEnabled(t.dadosEspecieHabilitado);
    Edit4->setEnabled(t.loteHabilitado);
    B_Lote->setEnabled(t.loteHabilitado);
    // The typed code is left alone while the field has the focus; the description beside it
    // follows the station at once.
    if (!Edit3->hasFocus())
        Edit3->setText(m_station.codigoProduto);
    Label13->setText(m_station.descricaoProduto);
    Edit3->setReadOnly(!t.produtoEditavel);
    defineEstilo(Edit3, t.produtoEditavel ? QString() : QStringLiteral("background: #d4d0c8;"));
    B_Produto->setEnabled(t.produtoEditavel);
    pnlMensagem->setVisible(t.painelMensagemVisivel);
    txtOrdemProducao->setText(m_station.ordem(QStringLiteral("ID_TABELA_PCP")).toString());
    if (m_station.Q_OrdemProducao.recNo() >= 0)
        cmbOrdemProducao->setCurrentIndex(m_station.Q_OrdemProducao.recNo());

    // Tares.
    Panel3->setVisible(!paineis.painelRecipienteVisivel);
    Panel3->setEnabled(paineis.painelTaraHabilitado);
    pnlRecipiente->setVisible(paineis.painelRecipienteVisivel);
    lblTaraCarretilha->setEnabled(paineis.taraCarretilhaHabilitado);
    NumEdit1->setEnabled(paineis.taraCarretilhaHabilitado);
    if (!NumEdit1->hasFocus())
        NumEdit1->setValue(taras.taraCarretilha);
    CheckGancheira->setEnabled(paineis.gancheiraHabilitado);
    CheckGancheira->setChecked(taras.gancheira);
    lblTaraGancheira->setVisible(taras.gancheira);
    edtTaraGancheira->setVisible(taras.gancheira);
    edtTaraGancheira->setEnabled(paineis.taraGancheiraHabilitado);
    if (!edtTaraGancheira->hasFocus())
        edtTaraGancheira->setValue(taras.taraGancheira);
    SpinGancheira->setEnabled(paineis.spinGancheiraHabilitado);
    // Fires valueChanged when the number differs; m_rendering keeps that from going back to the
    // station.
    SpinGancheira->setValue(taras.SpinGancheira);
    chkBalancim->setChecked(taras.balancim);
    edtTaraBalancim->setVisible(taras.balancim);
    edtTaraBalancim->setValue(taras.taraBalancim);
    if (recipientes.isActive() && recipientes.recNo() >= 0) {
        // The combo is filled again only when its number of items differs from the query's, for
        // instance after the containers were loaded late. Otherwise just the current row moves.
        if (cmbRecipienteIndustrial->count() != recipientes.recordCount())
            fillCombo(cmbRecipienteIndustrial, recipientes, QStringLiteral("DESCRICAO"));
        cmbRecipienteIndustrial->setCurrentIndex(recipientes.recNo());
    }
    if (!edtVaras->hasFocus())
        edtVaras->setValue(taras.varas);
    lblTaraCarrinho->setText(taras.recipienteDisplay());
    lblTaraVara->setText(taras.varasDisplay());
    lblTaraTotalRecipiente->setText(taras.totalRecipienteDisplay());
    Label19->setText(taras.taraDisplay());

    pnlTotalOP->setVisible(t.painelTotalOpVisivel);
    pnlTotalDIA->setVisible(t.painelTotalDiaVisivel);
    pnlTotalProduto->setTitle(tr("Total Produto") + QStringLiteral(" (") + t.unidadeProduto +
                              QLatin1Char(')'));

    // Must stay at the end, because the lines above enable controls one by one and would undo it.
    // Of the toolbar buttons only B_Sair remains enabled, so the operator can still leave.
    if (t.controlesDesabilitados) {
        for (QWidget *w : clientArea()->findChildren<QWidget *>())
            w->setEnabled(false);
        for (QToolButton *b : Panel_ToolBar->findChildren<QToolButton *>())
            b->setEnabled(b == B_Sair);
    }
    m_rendering = false;
}

// Draws one live reading: gross, tare and net. It leaves render out because readings may follow
// each other quickly. The palette and the stability word are touched only when they differ from
// the last reading.
void TF_PesagemDesossaDetalhe::mostraLeitura(double bruto, double liquido, WeightCapture::Cor cor,
                                             WeighingStation::Estabilidade estabilidade)
{
    Label8->setText(TaraCalculo::peso(bruto));
    Label19->setText(m_station.tares().taras.taraDisplay());
    Label22->setText(TaraCalculo::peso(liquido));
    const int i = int(cor);
    // m_corPeso holds the index of the palette in use; after apagaLeitura it is -1, so the next
    // reading sets the palette whatever its colour.
    if (i != m_corPeso) {
        m_corPeso = i;
        Label22->setPalette(m_paletaPeso[i]);
        lblEstadoPeso->setPalette(m_paletaPeso[i]);
    }
    if (int(estabilidade) != m_estabilidade) {
        m_estabilidade = int(estabilidade);
        lblEstadoPeso->setText(m_estadoPeso[m_estabilidade]);
    }
}

void TF_PesagemDesossaDetalhe::apagaLeitura()
{
    Label8->clear();
    Label22->clear();
    lblEstadoPeso->clear();
    Label19->setText(m_station.tares().taras.taraDisplay());
    // Minus one matches no colour and no stability, so the next reading writes both again. Without
    // this the word just cleared would stay blank while the state was unchanged.
    m_corPeso = -1;
    m_estabilidade = -1;
}

// The live weight grows with the window: the net is read from two metres.
void TF_PesagemDesossaDetalhe::ajustaDisplays()
{
    // The net size is the smaller of 13% of the window height and 10/52 of the usable width, held
    // between 36 and 220 pixels. With a panel 640 wide, 520 remain and allow 100; a height of 800
    // allows 104; so the net gets 100, the gross 60 and the tare 40. A very narrow panel counts as
    // 200 wide.
    const int largura = qMax(200, pnlPeso->width() - 120);
    const int liquido = qBound(36, qMin(height() * 13 / 100, largura * 10 / 52), 220);
    for (auto [label, fator] : {std::pair{Label22, 100}, std::pair{Label8, 60}, std::pair{Label19, 40}}) {
        QFont font = label->font();
        font.setPixelSize(liquido * fator / 100);
        label->setFont(font);
    }
}

void TF_PesagemDesossaDetalhe::resizeEvent(QResizeEvent *event)
{
    TCF_PesagemDesossaDetalhe::resizeEvent(event);
    ajustaDisplays();
}

// Columns as wide as the rows shown at opening and at least as their titles.
void TF_PesagemDesossaDetalhe::ajustaColunas()
{
    cxGrid1DBTableView1->resizeColumnsToContents();
    QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const WeighingGridModel &grid = m_station.Q_Principal;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // The 24 pixels leave room around the title. A title 80 wide asks for 104: a column of 90
        // grows to 104 and one of 150 keeps its width. Since this runs only at opening, later rows
        // do not shift the columns.
        const int titulo = metrics.horizontalAdvance(grid.headerData(c, Qt::Horizontal).toString()) + 24;
        if (header->sectionSize(c) < titulo)
            header->resizeSection(c, titulo);
    }
}

// Any state other than Connected is drawn in red; the text tells the states apart.
void TF_PesagemDesossaDetalhe::mostraEstadoBalanca(DeviceState state)
{
    lblEstadoBalanca->setText(deviceStateText(state));
    defineEstilo(lblEstadoBalanca, state == DeviceState::Connected ? QStringLiteral("color: green;")
                                                                   : QStringLiteral("color: red;"));
}

// The station asks for focus by object name. An unknown, disabled or hidden control is skipped and
// the focus stays where it is.
void TF_PesagemDesossaDetalhe::focaControle(const QString &name)
{
    if (auto *w = findChild<QWidget *>(name); w && w->isEnabled() && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

// Any value other than Som::OK plays the error sound.
void TF_PesagemDesossaDetalhe::TocarSom(Som som)
{
    QSoundEffect *player = som == Som::OK ? PlayerOK : PlayerErro;
    if (player)
        player->play();
}

// Starting a running timer restarts it, so two recordings close together keep the message up for
// the full time after the second.
void TF_PesagemDesossaDetalhe::mostraPesoConfirmado()
{
    Label28->show();
    Timer1->start();
}

// Reads weight and quantity from the fields again, because F5 clicks the button without moving the
// focus and the exit handler of the field being typed in has not run.
void TF_PesagemDesossaDetalhe::B_ConfirmaClick()
{
    if (!B_Confirma->isEnabled())
        return;
    m_station.peso = Edit2->Value();
    m_station.quantidade = nEdtQtdManual->Value();
    m_station.confirma(WeighingStation::ConfirmacaoPedido::Origem::Botao);
}

// Closes a weighing in progress before the stop begins. SpeedButton10Click serves for opening as
// well as closing, so it is called only when the button stands at closing and a weighing is under
// way. Without a stop control the weighing is still closed, but no stop is recorded.
void TF_PesagemDesossaDetalhe::btnPararClick()
{
    if (m_station.tela.f1Encerrar && m_station.captura.Pesando)
        m_station.SpeedButton10Click();
    if (!m_controleParada)
        return;
    m_controleParada->setIdTabelaPCP(m_station.ordem(QStringLiteral("ID_TABELA_PCP")).toLongLong());
    m_controleParada->ativaParadaProducao();
}

// Lets the operator pick a product from those the current order item admits. It needs the global
// search window and an open product selection, and ends quietly when there is no statement to run.
void TF_PesagemDesossaDetalhe::pesquisaProduto()
{
    TF_PesquisaGlobal5 *pesquisa = TF_PesquisaGlobal5::instance();
    if (!pesquisa || !m_station.produto().aberta())
        return;
    ProductSelection &selecao = m_station.produto().selecao();
    const QString sql = selecao.sqlBuscaProduto(true, ProductSelection::Item::of(m_station.Q_OrdemProducao));
    if (sql.isEmpty())
        return;
    const QVariant codigo = pesquisa->Open(sql, 1, 2, 3, TF_PesquisaGlobal5::pgWordSearch);
    // A null, blank or "0" code means nothing was chosen, and the current product stays.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty() ||
        codigo.toString().trimmed() == QLatin1String("0"))
        return;
    Edit3->setText(codigo.toString().trimmed());
    // The product is applied below; an unmodified field keeps the exit handler from applying it a
    // second time.
    Edit3->setModified(false);
    if (const std::optional<QString> descricao = selecao.produtoPesquisado(codigo.toString()))
        m_station.descricaoProduto = *descricao;
    m_station.codigoProduto = codigo.toString().trimmed();
    m_station.aplicaProduto();
}

// A typed bar code takes the same route as one sent by the reader, so both are handled alike.
// Cancelling or leaving the box blank does nothing.
void TF_PesagemDesossaDetalhe::perguntaCodigoBarras()
{
    const std::optional<QString> codigo =
        prompt().inputBox(tr("Entrada da Desossa - Código de Barras"), tr("Código de Barras:"), QString());
    if (codigo && !codigo->trimmed().isEmpty()) {
        Edit6->setText(codigo->trimmed());
        m_station.DataPacketLeitorPacket(codigo->trimmed());
    }
}

// Returns true for each of F1 to F12, even when the button is disabled or nothing happens, so the
// key does not go on to the focused control. Other keys return false.
bool TF_PesagemDesossaDetalhe::teclaDeFuncao(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad's, are dropped, so altSo and ctrlSo mean that key
    // alone: Alt+Shift+F10 counts as plain F10.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const bool altSo = mods == Qt::AltModifier;
    const bool ctrlSo = mods == Qt::ControlModifier;
    // click() ignores a disabled button by itself but would still work on a hidden one, hence the
    // visibility test. Going through the button runs the same guarded handler as the mouse.
    auto clica = [](QToolButton *b) {
        if (b->isEnabled() && b->isVisible())
            b->click();
    };
    switch (key) {
    case Qt::Key_F1:
        clica(SpeedButton10);
        return true;
    case Qt::Key_F2:
        // Ctrl+F2 goes to the lot field; if that field cannot be used, the key falls through to
        // the plain F2 action.
        if (ctrlSo && Edit4->isEnabled() && Edit4->isVisible()) {
            Edit4->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        clica(B_Produto);
        return true;
    case Qt::Key_F3:
        if (ctrlSo && Edit3->isEnabled() && Edit3->isVisible()) {
            Edit3->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // In the product field: the products the current order item admits.
        if (Edit3->hasFocus() && !Edit3->isReadOnly() && TF_PesquisaGlobal5::instance()) {
            guard([this] { pesquisaProduto(); });
            return true;
        }
        clica(B_Especie);
        return true;
    case Qt::Key_F4:
        clica(B_Tipificacao);
        return true;
    case Qt::Key_F5:
        clica(B_Confirma);
        return true;
    case Qt::Key_F6:
        clica(B_Qualidade);
        return true;
    case Qt::Key_F7:
        clica(B_Peso);
        return true;
    case Qt::Key_F8:
        // Calls the station directly because the button's own handler would pass true. That
        // bypasses connectGuarded, so the guard is added here, as for F9.
        if (B_Gancheira->isEnabled())
            guard([this] { m_station.B_GancheiraClick(false); });
        return true;
    case Qt::Key_F9:
        if (B_Tara->isEnabled())
            guard([this] { m_station.B_TaraClick(false); });
        return true;
    case Qt::Key_F10:
        clica(altSo ? B_EstornoEtiqueta : B_Ultima);
        return true;
    case Qt::Key_F11:
        clica(B_Lote);
        return true;
    case Qt::Key_F12:
        if (altSo) {
            clica(btnParar);
        } else if (CheckBox2->isEnabled()) {
            // The box is not toggled here. The station receives the wanted state and render then
            // shows what it accepted.
            const bool on = !CheckBox2->isChecked();
            guard([this, on] { m_station.entradaManualEtiqueta(on); });
        }
        return true;
    default:
        return false;
    }
}

// Diverts only F1 to F12, and only for controls whose window is this one, so dialogs opened from
// here keep their own keys. Events for the window itself are left out because they reach
// keyPressEvent anyway and would be handled twice.
bool TF_PesagemDesossaDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) {
            keyPressEvent(key);
            // An accepted key stops here and the control never sees it; an ignored one continues
            // on its normal way.
            return key->isAccepted();
        }
    }
    return TCF_PesagemDesossaDetalhe::eventFilter(watched, event);
}

// Tests in order: a closed entry, Ctrl+Shift+E for typing a bar code in the two reader modes, and
// then the function keys. What none of them takes goes to the base form.
void TF_PesagemDesossaDetalhe::keyPressEvent(QKeyEvent *event)
{
    // Keys do nothing on a closed entry.
    if (!m_station.teclasAtivas()) {
        if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) {
            // Accepted though nothing is done, so that eventFilter reports the key as used;
            // otherwise F4 would still open a combo's list on a closed entry.
            event->accept();
            return;
        }
        TCF_PesagemDesossaDetalhe::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_E && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (m_station.modo() == WeighingStation::Leitor || m_station.modo() == WeighingStation::LeitorBalanca)) {
        guard([this] { perguntaCodigoBarras(); });
        event->accept();
        return;
    }
    if (teclaDeFuncao(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    TCF_PesagemDesossaDetalhe::keyPressEvent(event);
}

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent *event)
{
    TCF_PesagemDesossaDetalhe::closeEvent(event);
    // The base form may refuse to close. The station is shut down only after it has agreed, or the
    // window would stay open over a station that has already been closed.
    if (event->isAccepted())
        guard([this] { m_station.FormClose(); });
}

// The labels-read window follows the station's list: made for a new rack,
// gone when the rack was recorded or its reading cancelled.
void TF_PesagemDesossaDetalhe::mostraEtiquetasLidas()
{
    LabelsRead *lista = m_station.leitura().rastreio().etiquetasLidas();
    // Lists are compared by address: the same list only makes sure its window is visible, while
    // another list or none means the old window has to go.
    if (lista != m_listaLida) {
        // The window works on a reference to its list, so it is destroyed before one is made for
        // the new list.
        m_leituraEtiqueta.reset();
        m_listaLida = lista;
        if (lista) {
            // Codes may be typed in that window only with the F12 box marked, in a reader mode and
            // with the reader type "L". This is settled when the window is made, so a later F12
            // does not change a window already open.
            const bool manual = m_station.tela.f12ManualMarcado &&
                                (m_station.modo() == WeighingStation::Leitor ||
                                 m_station.modo() == WeighingStation::LeitorBalanca) &&
                                m_station.balancas().parametroPeriferico.TipoLeitor == QLatin1String("L");
            // Codes entered there go to DataPacketLeitorPacket, the same entry point as the bar
            // code box.
            m_leituraEtiqueta = std::make_unique<TF_PesagemDesossaLeituraEtiqueta>(
                *lista, [this](const QString &codigo) { m_station.DataPacketLeitorPacket(codigo); }, manual,
                this);
        }
    }
    if (m_leituraEtiqueta && !m_leituraEtiqueta->isVisible())
        m_leituraEtiqueta->show();
}
