/*
 * Shows an open stop over the whole screen and holds it there until the control accepts the
 * closing or the operator logs off. The control's paradaAberta() reaches mostraParada(), which
 * fills the labels and tile grids and then runs the dialog modally, so the call that opened the
 * stop waits for it. Touches go to m_control first, and the grids are then painted from its
 * fields. Closing passes through closeEvent() to FormCloseQuery(), while logging off goes round
 * it. A one-second timer keeps the stopped time current while the window is up.
 */
#include "TF_ControleParadaProducao.h"

#include "StopTileGrid.h"
#include "core/ExceptionHandler.h"
#include "core/Formats.h"
#include "core/OperatorPrompt.h"
#include "forms/ToolBarBand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using ExceptionHandler::guard;

namespace {

const QColor Red(236, 0, 0);
const QColor DarkRed(140, 0, 0);

// A plain child widget doesn't fill its own background unless autofill is set; the palette's
// Window colour is then used for it.
void paint(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *whiteLabel(const QString &text, int pixels, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// An inactive query gives no tiles. Rows are read by number, so the query's current row, on which
// selecionaCategoria() relies, isn't moved.
QVector<StopTileGrid::Tile> tilesOf(const db::SqlQuery &query, const QString &idColumn)
{
    QVector<StopTileGrid::Tile> tiles;
    if (!query.isActive())
        return tiles;
    const int id = query.fieldIndex(idColumn);
    const int descricao = query.fieldIndex(QStringLiteral("DESCRICAO"));
    for (int r = 0; r < query.recordCount(); ++r)
        tiles.append({query.value(r, id).toLongLong(), query.value(r, descricao).toString()});
    return tiles;
}

// Inactive, empty and null all give empty text, so a station without an alias leaves its label
// blank.
QString text(const db::SqlQuery &query, const QString &column)
{
    if (!query.isActive() || query.isEmpty())
        return QString();
    const QVariant value = query.value(column);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TF_ControleParadaProducao::TF_ControleParadaProducao(db::Database &database, QWidget *parent)
    : TF_Single_Form5(parent), m_control(database)
{
    setObjectName(QStringLiteral("TF_ControleParadaProducao"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    paint(this, Red);
    // B_LogoffClick() calls this only if it is set, so the way the application ends can be
    // replaced or left out. exit() ends the event loop even if a window refused to close.
    encerraAplicacao = [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    };

    // The tool bar lives in the red column on the left.
    Panel_ToolBar->hide();
    auto *columnLeft = new QWidget(clientArea());
    columnLeft->setObjectName(QStringLiteral("pnlEsquerda"));
    paint(columnLeft, Red);
    pnlFerramentas = new QWidget(columnLeft);
    pnlFerramentas->setObjectName(QStringLiteral("pnlFerramentas"));
    paint(pnlFerramentas, DarkRed);
    auto *tools = new QVBoxLayout(pnlFerramentas);
    B_Logoff = new QToolButton(pnlFerramentas);
    B_Logoff->setObjectName(QStringLiteral("B_Logoff"));
    for (QToolButton *button : {B_Sair, B_Logoff}) {
        // B_Sair isn't created here, only moved into the dark panel beside the new B_Logoff.
        button->setParent(pnlFerramentas);
        button->setFixedSize(80, 40);
        // Keeps the keyboard focus off the buttons, so a stray Space key can't press one.
        button->setFocusPolicy(Qt::NoFocus);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(palette);
        tools->addWidget(button);
    }
    auto *leftLayout = new QVBoxLayout(columnLeft);
    leftLayout->addWidget(pnlFerramentas);
    leftLayout->addStretch(1);

    lblTitulo = whiteLabel(QString(), 32, clientArea());
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);

    lblDataHoraInicio = whiteLabel(QString(), 21, clientArea());
    lblDataHoraInicio->setObjectName(QStringLiteral("lblDataHoraInicio"));
    // One column with five categories in view; the reasons get three columns below, so fifteen are
    // seen before scrolling is needed.
    DBCtrlGrid1 = new StopTileGrid(1, 5, QSize(196, 82), clientArea());
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    auto *categories = new QVBoxLayout;
    m_lblParadoDesde = whiteLabel(QString(), 13, clientArea());
    categories->addWidget(m_lblParadoDesde);
    categories->addWidget(lblDataHoraInicio);
    categories->addWidget(DBCtrlGrid1);
    categories->addStretch(1);

    lblCronometro = whiteLabel(QStringLiteral("00:00:00"), 32, clientArea());
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    DBCtrlGrid2 = new StopTileGrid(3, 5, QSize(198, 82), clientArea());
    DBCtrlGrid2->setObjectName(QStringLiteral("DBCtrlGrid2"));
    auto *reasons = new QVBoxLayout;
    reasons->addWidget(lblCronometro, 0, Qt::AlignRight);
    reasons->addWidget(DBCtrlGrid2);
    reasons->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addLayout(categories);
    middle->addStretch(1);
    middle->addLayout(reasons);

    lblOperador = whiteLabel(QString(), 21, clientArea());
    lblOperador->setObjectName(QStringLiteral("lblOperador"));
    lblEstacaoTrabalho = whiteLabel(QString(), 21, clientArea());
    lblEstacaoTrabalho->setObjectName(QStringLiteral("lblEstacaoTrabalho"));
    lblLinhaProducao = whiteLabel(QString(), 21, clientArea());
    lblLinhaProducao->setObjectName(QStringLiteral("lblLinhaProducao"));
    auto *bottom = new QGridLayout;
    m_lblOperador = whiteLabel(QString(), 13, clientArea());
    m_lblEstacaoTrabalho = whiteLabel(QString(), 13, clientArea());
    m_lblLinhaProducao = whiteLabel(QString(), 13, clientArea());
    bottom->addWidget(m_lblOperador, 0, 0);
    bottom->addWidget(m_lblEstacaoTrabalho, 0, 1);
    bottom->addWidget(m_lblLinhaProducao, 0, 2);
    bottom->addWidget(lblOperador, 1, 0);
    bottom->addWidget(lblEstacaoTrabalho, 1, 1);
    bottom->addWidget(lblLinhaProducao, 1, 2);

    auto *main = new QVBoxLayout;
    main->addWidget(lblTitulo);
    main->addLayout(middle, 1);
    main->addLayout(bottom);

    auto *layout = new QHBoxLayout(clientArea());
    layout->addWidget(columnLeft);
    layout->addLayout(main, 1);

    cronoTimer = new QTimer(this);
    cronoTimer->setInterval(1000);
    connect(cronoTimer, &QTimer::timeout, this, &TF_ControleParadaProducao::cronoTimerTimer);
    connect(B_Logoff, &QToolButton::clicked, this, [this] { guard([this] { B_LogoffClick(); }); });
    connect(DBCtrlGrid1, &StopTileGrid::tileClicked, this,
            &TF_ControleParadaProducao::lblDescricaoCategoriaParadaClick);
    connect(DBCtrlGrid2, &StopTileGrid::tileClicked, this,
            &TF_ControleParadaProducao::lblDescricaoMotivoClick);
    // Both objects live in one thread, so the slot is called directly: the emit returns only after
    // mostraParada() and its exec() do.
    connect(&m_control, &ProductionStopControl::paradaAberta, this, &TF_ControleParadaProducao::mostraParada);
    // Comes last because it sets texts on the widgets made above. Naming the class makes it plain
    // that this version runs: virtual dispatch in a constructor doesn't reach a derived class.
    TF_ControleParadaProducao::retranslateUi();
}

void TF_ControleParadaProducao::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Controle Parada Produção"));
    B_Sair->setText(tr("&Voltar"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    B_Logoff->setText(tr("&Logoff"));
    B_Logoff->setToolTip(tr("Logoff na aplicação"));
    lblTitulo->setText(tr("Estação de Trabalho Parada"));
    m_lblParadoDesde->setText(tr("Parado desde"));
    m_lblOperador->setText(tr("Operador"));
    m_lblEstacaoTrabalho->setText(tr("Estação de Trabalho"));
    m_lblLinhaProducao->setText(tr("Linha de Produção"));
}

TF_ControleParadaProducao::~TF_ControleParadaProducao() = default;

// May not return until the window is closed, when a stop left open at the last run is found and
// shown.
void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault)
{
    m_control.gerenciarParada(programa, linhaProducaoDefault);
}

void TF_ControleParadaProducao::ativaParadaProducao()
{
    m_control.ativaParadaProducao();
}

void TF_ControleParadaProducao::atualizaLinhaProducao(qint64 novaLinha)
{
    m_control.atualizaLinhaProducao(novaLinha);
}

void TF_ControleParadaProducao::setIdTabelaPCP(qint64 idTabelaPCP)
{
    m_control.setIdTabelaPCP(idTabelaPCP);
}

void TF_ControleParadaProducao::mostraParada()
{
    // If the contents can't be loaded the window isn't shown and the control's flag is cleared;
    // otherwise parado() would go on holding back new stops with no window to close.
    if (!guard([this] { FormShow(); })) {
        m_control.paradaNaoExibida();
        return;
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // Whatever ended exec(), the chronometer stops asking for the server's time.
    cronoTimer->stop();
}

// abreCategorias() goes first: it loads both lists and clears the choice the grids are painted
// from. The timer's handler is called once by hand, since the first tick comes a second later and
// would leave the previous stop's time on view until then.
void TF_ControleParadaProducao::FormShow()
{
    m_control.abreCategorias();
    const db::SqlQuery &parada = m_control.Q_ControleParadaProducao;
    lblOperador->setText(text(parada, QStringLiteral("OPERADOR")));
    lblEstacaoTrabalho->setText(text(parada, QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")));
    lblLinhaProducao->setText(text(parada, QStringLiteral("DESCRICAO_LINHA_PRODUCAO")));
    lblDataHoraInicio->setText(Formats::dateTime(m_control.dataInicial));
    renderCategorias();
    renderMotivos();
    cronoTimerTimer();
    cronoTimer->start();
}

void TF_ControleParadaProducao::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // Over the whole screen, whatever placing the base window did.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
}

void TF_ControleParadaProducao::renderCategorias()
{
    DBCtrlGrid1->setTiles(tilesOf(m_control.Q_CategoriaParada, QStringLiteral("ID_CATEGORIA_PARADA")));
    DBCtrlGrid1->setSelected(m_control.vUltimaCategoriaParadaSelecionada);
}

void TF_ControleParadaProducao::renderMotivos()
{
    DBCtrlGrid2->setTiles(
        tilesOf(m_control.Q_CategoriaParadaMotivo, QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")));
    DBCtrlGrid2->setSelected(m_control.vUltimoMotivoParadaSelecioado);
}

void TF_ControleParadaProducao::lblDescricaoCategoriaParadaClick(qint64 id)
{
    guard([&] {
        // The row is noted before the call, as a changed row is the sign that the reasons were
        // reloaded. Touching the current category again leaves the reasons grid, its scroll
        // position and its choice alone.
        const int antes = m_control.Q_CategoriaParada.recNo();
        m_control.selecionaCategoria(id);
        DBCtrlGrid1->setSelected(m_control.vUltimaCategoriaParadaSelecionada);
        // Another category: its reasons, none chosen.
        if (m_control.Q_CategoriaParada.recNo() != antes)
            renderMotivos();
    });
}

void TF_ControleParadaProducao::lblDescricaoMotivoClick(qint64 id)
{
    // The grid is painted from the control's field, not from id, so an id the control didn't take
    // isn't shown as chosen.
    m_control.selecionaMotivo(id);
    DBCtrlGrid2->setSelected(m_control.vUltimoMotivoParadaSelecioado);
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    try {
        lblCronometro->setText(m_control.cronometro());
    } catch (const std::exception &) {
        // The server did not answer this second: the chronometer keeps its
        // last time rather than raising an error every second.
    }
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    const auto answer =
        prompt().messageBox(OperatorPrompt::Icon::Warning, windowTitle(),
                            tr("Confirma o Logoff da Aplicação?"), OperatorPrompt::Buttons::YesNo);
    if (answer != OperatorPrompt::Answer::Yes)
        return;
    // The stop stays open: it is shown again when the station starts.
    cronoTimer->stop();
    // done() ends the dialog without going through closeEvent(), so no reason is asked for and the
    // row isn't changed.
    done(QDialog::Rejected);
    if (encerraAplicacao)
        encerraAplicacao();
}

// Escape arrives here and is turned into close(), so it can't skip the question about the reason.
// QDialog's closeEvent() calls reject() in its turn; m_fechando then lets that call through to the
// base class instead of asking to close again.
void TF_ControleParadaProducao::reject()
{
    if (m_fechando)
        TF_Single_Form5::reject();
    else
        close();
}

void TF_ControleParadaProducao::closeEvent(QCloseEvent *event)
{
    // Without a stop on screen there is no reason to ask for: closing the
    // hidden window (the application closing its windows) goes through.
    if (!m_control.parado()) {
        TF_Single_Form5::closeEvent(event);
        return;
    }
    // Stays false if FormCloseQuery() throws, so the window remains open.
    bool fecha = false;
    guard([&] { fecha = m_control.FormCloseQuery(); });
    if (!fecha) {
        event->ignore();
        return;
    }
    cronoTimer->stop();
    // Set only around the base call, during which reject() really ends the dialog. Left set, it
    // would let Escape dismiss the next stop without a reason.
    m_fechando = true;
    TF_Single_Form5::closeEvent(event);
    m_fechando = false;
}
