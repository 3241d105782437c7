#pragma once

#include "db/SqlQuery.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

class QEvent;

// The program a stop belongs to (ORIGEM_PARADA).
enum class TPrograma
{
    EntradaProducao = 0, // production entry: this station's weighings
    SaidaProducao = 1,   // production exit: the boxes produced
};

// Production stop control without widgets: the station's stops, started by
// the operator or by idleness while the station has an active production
// table, timed from the server's clock and closed only with a category and a
// reason. TF_ControleParadaProducao shows an open stop: it is told through
// paradaAberta() and asks FormCloseQuery() before it closes.
//
// Idleness: once started, the control watches the application's events; key
// presses, left and right mouse presses, touches and menu selections are
// operator input, and so is registraAtividade(), which the weighing station
// calls at each confirmation. Timers never count. The idle timer fires after
// a full interval without input.
class ProductionStopControl : public QObject
{
    Q_OBJECT

public:
    explicit ProductionStopControl(db::Database &database, QObject *parent = nullptr);
    ~ProductionStopControl() override;

    db::Database &database() const { return *m_db; }

    // Starts stop control for a program and line: the idle interval of the
    // current company, the watch on operator input, and the stop the station
    // left open at its last run, shown again with the current operator.
    // Database errors propagate.
    void gerenciarParada(TPrograma programa, qint64 linhaProducaoDefault);
    // A stop now, asked by the operator; warns when there is no active order.
    void ativaParadaProducao();
    // The station moved to another line; the idle count starts again.
    void atualizaLinhaProducao(qint64 novaLinha);
    // The PCP table the station works on (0: today's, from its weighings).
    void setIdTabelaPCP(qint64 idTabelaPCP);

    // Stop control was started.
    bool ativo() const { return m_ativo; }
    // A stop is open and being shown, until it is closed.
    bool parado() const { return m_parado; }

    // Idle interval in milliseconds: TEMPO_OCIOSO_CTRL_PARADAS minutes, or 30
    // seconds when it is not above 0.
    int intervaloOcioso() const { return m_intervaloOcioso; }
    // The idle timer's handler: after a full interval without input (by the
    // local clock) opens a stop that began when the idleness began, without
    // the message about a missing order.
    void TimerOciosoTimer();
    // Whether an application event is operator input.
    static bool isOperatorInput(const QObject *watched, const QEvent *event);
    // When the operator was last active, by the local clock.
    QDateTime ultimaAtividade() const { return m_ultimaAtividade; }

    // Showing a stop: the categories, the first one's reasons, nothing chosen.
    void abreCategorias();
    // A category tile was touched: its reasons are shown, and a reason
    // chosen under another category must be chosen again.
    void selecionaCategoria(qint64 idCategoriaParada);
    // A reason tile was touched.
    void selecionaMotivo(qint64 idCategoriaParadaMotivo);
    // Closing the window: refused (false) until a category and a reason were
    // touched; then the stop is closed with the server's time and the reason.
    // A failure to record it is reported and the window closes anyway,
    // leaving the stop open for the next start.
    bool FormCloseQuery();
    // The window could not show the open stop; it stays open in the database.
    void paradaNaoExibida() { m_parado = false; }
    // How long the station has been stopped, "hh:mm:ss" (hours beyond 24
    // keep counting), from the server's clock.
    QString cronometro() const;

    // The window's fields.
    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    qint64 vIdLinhaProducaoAtiva = 0;
    qint64 vIdTabelaPCP = 0;
    QDateTime dataInicial;
    qint64 vUltimaCategoriaParadaSelecionada = 0;
    qint64 vUltimoMotivoParadaSelecioado = 0;

    QTimer TimerOcioso;

    db::SqlQuery Q_ControleParadaProducao;
    db::SqlQuery Q_CategoriaParada;
    db::SqlQuery Q_CategoriaParadaMotivo;
    db::SqlQuery Q_Parametros;
    db::SqlQuery Q_PesquisaOPAtivaEntradaProducao;
    db::SqlQuery Q_PesquisaOPAtivaSaidaProducao;

public Q_SLOTS:
    // Operator activity: the idle count starts again.
    void registraAtividade();

Q_SIGNALS:
    // A stop is open: show it. Emitted after the stop is recorded.
    void paradaAberta();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Q_ParametrosAfterOpen();
    void abreControleParada();
    // Opens a stop for the active program starting recuoMs before the
    // server's time; errors are reported, never raised.
    void abreParada(bool comMensagem, int recuoMs);
    bool InsereParada(db::SqlQuery &opAtiva, bool comMensagem);
    void Q_ControleParadaProducaoAfterInsert();
    void abreMotivos();
    // Applies the cached updates of the open stop in a transaction of their
    // own (or the caller's); on failure nothing of them is kept.
    void gravaControleParada();
    void mostraParada();

    db::Database *m_db;
    int m_intervaloOcioso = 30000;
    QDateTime m_ultimaAtividade;
    bool m_ativo = false;
    bool m_parado = false;
    bool m_abrindo = false;
};
