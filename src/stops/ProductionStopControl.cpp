/*
 * Turns operator silence, or the operator's own request, into a new row of the stop query, and
 * later completes that row with an end time and a reason. gerenciarParada() has to come first: it
 * sets the terminal name, reads the idle interval and arms the timer. Both ways of opening meet in
 * abreParada(), which looks for an active order, records the row and only then emits
 * paradaAberta(). m_abrindo keeps a second stop out while one is being recorded, m_parado while
 * one is shown. FormCloseQuery() ends the cycle and clears m_parado.
 */
#include "ProductionStopControl.h"

#include "ControleParadaSql.h"
#include "core/Clock.h"
#include "core/ExceptionHandler.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QMouseEvent>

using db::SqlQuery;

namespace {

qint64 id(const QVariant &value)
{
    return value.isNull() ? 0 : value.toLongLong();
}

// Keeps a flag set while a scope runs.
class FlagScope
{
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

constexpr int DefaultIdleMs = 30000;

} // namespace

ProductionStopControl::ProductionStopControl(db::Database &database, QObject *parent)
    : QObject(parent), Q_ControleParadaProducao(database), Q_CategoriaParada(database),
      Q_CategoriaParadaMotivo(database), Q_Parametros(database), Q_PesquisaOPAtivaEntradaProducao(database),
      Q_PesquisaOPAtivaSaidaProducao(database), m_db(&database)
{
    Q_ControleParadaProducao.setSql(ControleParadaSql::controleParadaProducao());
    db::UpdateSql updates;
    updates.insertSql = ControleParadaSql::insereControleParada();
    updates.modifySql = ControleParadaSql::modificaControleParada();
    Q_ControleParadaProducao.setUpdateSql(updates);
    Q_CategoriaParada.setSql(ControleParadaSql::categoriaParada());
    Q_CategoriaParadaMotivo.setSql(ControleParadaSql::categoriaParadaMotivo());
    Q_Parametros.setSql(ControleParadaSql::parametros());
    Q_PesquisaOPAtivaEntradaProducao.setSql(ControleParadaSql::pesquisaOPAtivaEntradaProducao());
    Q_PesquisaOPAtivaSaidaProducao.setSql(ControleParadaSql::pesquisaOPAtivaSaidaProducao());

    // Single shot, so each expiry has to start the timer again: TimerOciosoTimer() does it for the
    // next wait, registraAtividade() after input.
    TimerOcioso.setSingleShot(true);
    TimerOcioso.setInterval(m_intervaloOcioso);
    connect(&TimerOcioso, &QTimer::timeout, this,
            [this] { ExceptionHandler::guard([this] { TimerOciosoTimer(); }); });
}

ProductionStopControl::~ProductionStopControl()
{
    if (m_ativo && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void ProductionStopControl::gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault)
{
    nomeTerminal = NomeEstacao().trimmed();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;

    Q_Parametros.close();
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(*m_db));
    Q_Parametros.open();
    // Called by hand after the open. It has to precede registraAtividade() below, which starts the
    // timer with the interval read here.
    Q_ParametrosAfterOpen();

    abreControleParada();

    // A second call doesn't install the filter again. m_ativo must be true before
    // registraAtividade(), which otherwise notes the time but leaves the timer alone.
    if (!m_ativo) {
        m_ativo = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
    registraAtividade();

    // A stop left open at the last run goes on, now under this operator.
    if (Q_ControleParadaProducao.isEmpty() || m_parado)
        return;
    Q_ControleParadaProducao.edit();
    Q_ControleParadaProducao.setValue(QStringLiteral("OPERADOR"), UsuarioBanco(*m_db));
    Q_ControleParadaProducao.post();
    gravaControleParada();
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    // The count goes on from the recorded start, not from now: a stop begun at 08:00 and found at
    // 09:30 shows 01:30:00.
    dataInicial = Q_ControleParadaProducao.value(QStringLiteral("DATA_HORA_INICIO")).toDateTime();
    mostraParada();
}

// The parameter is in minutes and may have a fraction: 0.5 gives 30000 ms and 2 gives 120000. No
// row, a null, zero or a negative value falls back to DefaultIdleMs.
void ProductionStopControl::Q_ParametrosAfterOpen()
{
    const QVariant minutos =
        Q_Parametros.isEmpty() ? QVariant() : Q_Parametros.value(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS"));
    const double valor = minutos.isNull() ? 0 : minutos.toDouble();
    m_intervaloOcioso = valor > 0 ? int(valor * 60000) : DefaultIdleMs;
    TimerOcioso.setInterval(m_intervaloOcioso);
}

void ProductionStopControl::abreControleParada()
{
    Q_ControleParadaProducao.close();
    Q_ControleParadaProducao.bind(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    Q_ControleParadaProducao.open();
}

void ProductionStopControl::ativaParadaProducao()
{
    abreParada(true, 0);
}

void ProductionStopControl::atualizaLinhaProducao(qint64 novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    registraAtividade();
}

void ProductionStopControl::setIdTabelaPCP(qint64 idTabelaPCP)
{
    vIdTabelaPCP = idTabelaPCP;
}

// Starting a running QTimer restarts its count, so each input pushes the expiry a full interval
// ahead. The time noted here is what TimerOciosoTimer() measures from.
void ProductionStopControl::registraAtividade()
{
    m_ultimaAtividade = localNow();
    if (m_ativo)
        TimerOcioso.start(m_intervaloOcioso);
}

bool ProductionStopControl::isOperatorInput(const QObject *watched, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        return true;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton;
    }
    case QEvent::MouseMove:
        // Moving through the items of an open menu selects them.
        return watched && watched->inherits("QMenu");
    default:
        return false;
    }
}

bool ProductionStopControl::eventFilter(QObject *watched, QEvent *event)
{
    if (isOperatorInput(watched, event))
        registraAtividade();
    return false; // the event is processed as usual
}

void ProductionStopControl::TimerOciosoTimer()
{
    if (!m_ativo)
        return;
    // The timer may run a little ahead of the local clock: wait for the rest
    // of the interval. A clock set back counts as a full interval.
    const qint64 ocioso = m_ultimaAtividade.msecsTo(localNow());
    // With an interval of 30000 ms and 29990 ms measured, the timer is set for the 10 ms left. A
    // negative value fails the first test and goes on to the opening below.
    if (ocioso >= 0 && ocioso < m_intervaloOcioso) {
        TimerOcioso.start(int(m_intervaloOcioso - ocioso));
        return;
    }
    // Armed again: while the station stays idle without a stop it tries
    // again every interval.
    TimerOcioso.start(m_intervaloOcioso);
    if (m_parado || m_abrindo)
        return;
    // The start is moved back by the whole interval, as the station was already idle through it.
    abreParada(false, m_intervaloOcioso);
}

// Common path of the asked and the idle stop. The start is the server's time less recuoMs: at
// 10:02:00 with 120000 ms it is 10:00:00. dataInicial has to be set before InsereParada(), since
// the new row copies it.
void ProductionStopControl::abreParada(bool comMensagem, int recuoMs)
{
    if (m_parado || m_abrindo)
        return;
    bool aberta = false;
    {
        // No second stop starts while this one's messages are showing.
        FlagScope abrindo(m_abrindo);
        try {
            dataInicial = DataHoraServidor(*m_db).addMSecs(-recuoMs);
            SqlQuery &opAtiva = programaAtivo == TPrograma::EntradaProducao ? Q_PesquisaOPAtivaEntradaProducao
                                                                            : Q_PesquisaOPAtivaSaidaProducao;
            aberta = InsereParada(opAtiva, comMensagem);
        } catch (const std::exception &) {
            // Still inside the flag's scope, so an idle expiry during this message opens nothing.
            prompt().warning(tr("Erro na inserção da Parada!"));
            return;
        }
    }
    // By now m_abrindo is clear; mostraParada() sets m_parado, which takes over the job of keeping
    // a second stop out.
    if (aberta)
        mostraParada();
}

bool ProductionStopControl::InsereParada(SqlQuery &opAtiva, bool comMensagem)
{
    opAtiva.close();
    opAtiva.bind(QStringLiteral("NOME_TERMINAL"), nomeTerminal);
    opAtiva.bind(QStringLiteral("ID_LINHA_PRODUCAO"), vIdLinhaProducaoAtiva);
    opAtiva.bind(QStringLiteral("ID_TABELA_PCP"), vIdTabelaPCP);
    opAtiva.open();
    if (opAtiva.isEmpty()) {
        if (comMensagem)
            prompt().warning(tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return false;
    }

    if (!Q_ControleParadaProducao.isActive())
        abreControleParada();
    try {
        Q_ControleParadaProducao.append();
        // The new row must exist before its defaults are set. Table and line are then copied from
        // the order found, not from the values bound to the search, which may be 0.
        Q_ControleParadaProducaoAfterInsert();
        Q_ControleParadaProducao.setValue(QStringLiteral("ID_TABELA_PCP"),
                                          opAtiva.value(QStringLiteral("ID_TABELA_PCP")));
        Q_ControleParadaProducao.setValue(QStringLiteral("ID_LINHA_PRODUCAO"),
                                          opAtiva.value(QStringLiteral("ID_LINHA_PRODUCAO")));
        Q_ControleParadaProducao.setValue(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"),
                                          opAtiva.value(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")));
        Q_ControleParadaProducao.post();
    } catch (...) {
        // Drops the half-filled row, so that a later apply can't write it.
        Q_ControleParadaProducao.cancelUpdates();
        throw;
    }
    gravaControleParada();
    return true;
}

void ProductionStopControl::Q_ControleParadaProducaoAfterInsert()
{
    SqlQuery &parada = Q_ControleParadaProducao;
    parada.setValue(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"),
                    ProximoValorSequencia(*m_db, QStringLiteral("ZELTA_PCP.SQ_CONTROLE_PARADA_PRODUCAO")));
    parada.setValue(QStringLiteral("DATA_HORA_INICIO"), dataInicial);
    parada.setValue(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    parada.setValue(QStringLiteral("OPERADOR"), UsuarioBanco(*m_db));
    parada.setValue(QStringLiteral("ORIGEM_PARADA"), programaAtivo == TPrograma::EntradaProducao ? 0 : 1);

    SqlQuery alias(*m_db);
    alias.setSql(ControleParadaSql::aliasEstacao());
    alias.bind(QStringLiteral("ESTACAO"), nomeTerminal);
    alias.bind(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(*m_db));
    alias.open();
    parada.setValue(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO"),
                    alias.isEmpty() ? QVariant() : alias.value(QStringLiteral("NOME_ALIAS")));
}

void ProductionStopControl::gravaControleParada()
{
    // Inside work the caller started (a pallet being read), the guard is a
    // savepoint, so a failure here does not spoil it.
    try {
        db::Transaction transaction(*m_db);
        // The order matters: the cached changes are sent, the transaction is committed, and only
        // then does commitUpdates() settle the cache. Settled earlier, a failed commit would leave
        // nothing to cancel.
        Q_ControleParadaProducao.applyUpdates();
        transaction.commit();
    } catch (...) {
        Q_ControleParadaProducao.cancelUpdates();
        throw;
    }
    Q_ControleParadaProducao.commitUpdates();
}

void ProductionStopControl::mostraParada()
{
    // Set before the signal, because the connected window runs its modal loop inside the emit and
    // its closeEvent() asks parado().
    m_parado = true;
    Q_EMIT paradaAberta();
}

// abreMotivos() reads the category row the query stands on, so first() comes before it. The first
// category's reasons are then on view though no category is chosen: touching one of them alone
// isn't enough to close.
void ProductionStopControl::abreCategorias()
{
    Q_CategoriaParada.close();
    Q_CategoriaParada.open();
    Q_CategoriaParada.first();
    abreMotivos();
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
}

void ProductionStopControl::abreMotivos()
{
    Q_CategoriaParadaMotivo.close();
    Q_CategoriaParadaMotivo.bind(QStringLiteral("ID_CATEGORIA_PARADA"),
                                 id(Q_CategoriaParada.value(QStringLiteral("ID_CATEGORIA_PARADA"))));
    Q_CategoriaParadaMotivo.open();
}

void ProductionStopControl::selecionaCategoria(qint64 idCategoriaParada)
{
    const int coluna = Q_CategoriaParada.fieldIndex(QStringLiteral("ID_CATEGORIA_PARADA"));
    int linha = -1;
    for (int r = 0; r < Q_CategoriaParada.recordCount(); ++r) {
        if (id(Q_CategoriaParada.value(r, coluna)) == idCategoriaParada)
            linha = r;
    }
    if (linha < 0)
        return;
    // Touching the current category again keeps its reason and reloads nothing. Moving from row 0
    // to row 2 loads the reasons of row 2 and clears the old choice.
    if (linha != Q_CategoriaParada.recNo()) {
        Q_CategoriaParada.setRecNo(linha);
        abreMotivos();
        vUltimoMotivoParadaSelecioado = 0;
    }
    vUltimaCategoriaParadaSelecionada = idCategoriaParada;
}

void ProductionStopControl::selecionaMotivo(qint64 idCategoriaParadaMotivo)
{
    const int coluna = Q_CategoriaParadaMotivo.fieldIndex(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"));
    for (int r = 0; r < Q_CategoriaParadaMotivo.recordCount(); ++r) {
        // Taken only if it is in the list loaded now, so a reason of another category can't be
        // stored.
        if (id(Q_CategoriaParadaMotivo.value(r, coluna)) == idCategoriaParadaMotivo)
            vUltimoMotivoParadaSelecioado = idCategoriaParadaMotivo;
    }
}

bool ProductionStopControl::FormCloseQuery()
{
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        prompt().warning(tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        SqlQuery &parada = Q_ControleParadaProducao;
        parada.edit();
        parada.setValue(QStringLiteral("DATA_HORA_FINAL"), DataHoraServidor(*m_db));
        parada.setValue(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), vUltimoMotivoParadaSelecioado);
        parada.post();
        gravaControleParada();
    } catch (const std::exception &) {
        // The edit may still be under way if setValue() or post() failed, or already cached if the
        // write did, so both are undone.
        Q_ControleParadaProducao.cancel();
        Q_ControleParadaProducao.cancelUpdates();
        prompt().error(tr("Erro ao gravar o motivo da parada!"));
    }
    // Reached after a failed write too; otherwise the window couldn't be closed while the database
    // refuses the change.
    m_parado = false;
    return true;
}

QString ProductionStopControl::cronometro() const
{
    // A start later than the server's time counts as zero. 3725 seconds give 3725 / 3600 = 1, 3725
    // / 60 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05; 90000 seconds give 25:00:00.
    const qint64 segundos = std::max<qint64>(0, dataInicial.secsTo(DataHoraServidor(*m_db)));
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, zero)
        .arg(segundos / 60 % 60, 2, 10, zero)
        .arg(segundos % 60, 2, 10, zero);
}
