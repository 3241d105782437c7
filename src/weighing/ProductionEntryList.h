#pragma once

#include "db/SqlQuery.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The production-entry list's state and operations, without widgets: the
// lines the operator may work on, the orders of one line and date with how
// much of each is weighed, and the operations on one order. The window
// TF_PesagemDesossa renders it; the weighing station reads the current rows
// of its queries while it is open.
class ProductionEntryList
{
public:
    enum class TextColour
    {
        Default,
        Black,
        Gray,
        Green,
    };

    explicit ProductionEntryList(db::Database &database);

    db::Database &database() const { return *m_db; }

    // Opening: station name, lines and the default line, production by
    // location, configuration. Leaves the date to the caller (today).
    void FormShow();
    // Makes the line at row of Q_Linha current and adjusts the filters to it.
    void selectLine(int row);
    // The line of that id chosen, as the operator chooses it: false when it
    // is not among the operator's lines.
    bool selecionaLinha(qint64 idLinhaProducao);
    // After a search, the entry of that order selected: false when the order
    // is not on the list.
    bool selecionaOrdem(qint64 idOrdemProducao);
    void AjustaFiltrosLinha();

    // Search with the current filters. False (with the operator told why)
    // when the search was refused; the list then stays closed.
    bool Localizar();
    // The search again with the same filters, the same order kept current
    // while it is listed. False as Localizar().
    bool Atualiza();
    // Atualiza() when the connection was reset since the last search (the
    // rows on screen came from a session that is gone, maybe before a
    // server restart); true when it searched again.
    bool atualizaAposReconexao();
    // The chosen date may not lie after the server's date.
    bool dataValida();

    // Checks before opening the weighing station for the current row.
    bool podeIniciar();
    // Manual close of the current row's order, after a supervisor's release.
    void EncerraOrdem();
    // Deactivation of the current row's production entry ("Finalizar").
    void Finalizar();
    // The situation of a PCP table as the list shows it.
    QString VerificaSituacaoOP(const QVariant &idTabelaPcp);

    // Filters set by the window.
    QDate data;
    QVariant idProcesso; // the chosen process when the selector is visible
    bool chkProgramada = false;
    bool chkIniciado = true;
    bool chkEncerrada = true;

    // What the window shows, derived from the current line and list.
    bool processSelectorVisible() const;
    bool unidadeColumnVisible() const;
    bool situationPanelVisible() const;
    bool terminalCaptionVisible() const;
    bool programadaColumnVisible() const;
    bool abatePlacaVisible() const;
    bool groupedByOrder() const; // lines of type 'I'
    bool encerrarVisible() const;
    bool paradaVisible() const;
    bool iniciarEnabled() const;
    bool imprimeEnabled() const;
    QString tipoProcesso() const;

    static TextColour rowTextColour(const QVariant &utilizaRendimento, const QString &situacao,
                                    const QString &situacaoTabelaPcp);
    TextColour rowTextColour(int row) const;

    // The window's fields.
    QString NomeTerminal;
    QString AliasTerminal;
    bool UsandoLocalProducao = false;
    int LocalProducao = 0;
    QVariant v_utiliza_rendimento;
    double numero_decimais = 2;
    bool parametro_balanca = false;
    QVariant utilizaControleParadas;

    db::SqlQuery Q_Linha;
    db::SqlQuery Q_LinhaPadrao;
    db::SqlQuery Q_Parametros;
    db::SqlQuery Q_Processo;
    db::SqlQuery Q_Parametro_Balanca;
    db::SqlQuery Q_PesagemDesossa;

private:
    QVariant linha(const QString &column) const;
    QVariant linhaPesagem(const QString &column) const;
    bool localProducaoAusente();
    void abreParametros();
    void abreParametroBalanca();
    void carregaLocalProducao();

    db::Database *m_db;
    int m_sessaoLocalizada = 0; // the connection's session of the last search
};
