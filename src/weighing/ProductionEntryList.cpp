/*
 * Keeps the state behind the production-entry list and turns the current line and order rows into
 * searches, display flags and order operations. FormShow must run first, because it positions the
 * line and loads the settings that later calls read. Selecting a line rebuilds the process filter,
 * Localizar binds the filters and opens Q_PesagemDesossa, and the order operations act on that
 * query's current row. The record positions of Q_Linha and Q_PesagemDesossa are shared state:
 * moving either one changes what the getters and operations refer to.
 */
#include "ProductionEntryList.h"

#include "weighing/sql/PesagemDesossaSql.h"
#include "core/Clock.h"
#include "core/OperatorPrompt.h"
#include "core/SqlHelpers.h"
#include "db/Transaction.h"

#include <QCoreApplication>

using db::SqlQuery;

namespace {

// The class is not a QObject and has no tr() of its own, so this helper supplies the translation
// context.
QString tr(const char *text)
{
    return QCoreApplication::translate("ProductionEntryList", text);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// NULL counts as not set, as does any number but 1: 0 and 2 both give false.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

} // namespace

// The database is kept by pointer and must outlive this object. The SQL is set once here; later
// calls just close, bind and open.
ProductionEntryList::ProductionEntryList(db::Database &database)
    : Q_Linha(database), Q_LinhaPadrao(database), Q_Parametros(database), Q_Processo(database),
      Q_Parametro_Balanca(database), Q_PesagemDesossa(database), m_db(&database)
{
    Q_Linha.setSql(PesagemDesossaSql::linha());
    Q_LinhaPadrao.setSql(PesagemDesossaSql::linhaPadrao());
    Q_Parametros.setSql(PesagemDesossaSql::parametros());
    Q_Processo.setSql(PesagemDesossaSql::processo());
    Q_Parametro_Balanca.setSql(PesagemDesossaSql::parametroBalanca());
    Q_PesagemDesossa.setSql(PesagemDesossaSql::pesagemDesossa());
}

// Goes through selectLine, so the process filter is rebuilt too. Without a match the current line
// stays as it was.
bool ProductionEntryList::selecionaLinha(qint64 idLinhaProducao)
{
    const int c = Q_Linha.fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO"));
    for (int r = 0; r < Q_Linha.recordCount(); ++r) {
        if (Q_Linha.value(r, c).toLongLong() == idLinhaProducao) {
            selectLine(r);
            return true;
        }
    }
    return false;
}

bool ProductionEntryList::selecionaOrdem(qint64 idOrdemProducao)
{
    const int c = Q_PesagemDesossa.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (int r = 0; r < Q_PesagemDesossa.recordCount(); ++r) {
        if (Q_PesagemDesossa.value(r, c).toLongLong() == idOrdemProducao) {
            Q_PesagemDesossa.setRecNo(r);
            return true;
        }
    }
    return false;
}

// A closed or empty query gives a null QVariant, which the visibility checks built on it turn into
// false.
QVariant ProductionEntryList::linha(const QString &column) const
{
    if (!Q_Linha.isActive() || Q_Linha.isEmpty())
        return QVariant();
    return Q_Linha.value(column);
}

QVariant ProductionEntryList::linhaPesagem(const QString &column) const
{
    if (!Q_PesagemDesossa.isActive() || Q_PesagemDesossa.isEmpty())
        return QVariant();
    return Q_PesagemDesossa.value(column);
}

QString ProductionEntryList::tipoProcesso() const
{
    return text(linha(QStringLiteral("TIPO_PROCESSO")));
}

// The line must be positioned before the three calls that follow it, because they take the line id
// or the company from its current row.
void ProductionEntryList::FormShow()
{
    NomeTerminal = NomeEstacao().toUpper();

    Q_Linha.close();
    Q_Linha.bind(QStringLiteral("USUARIO"), UsuarioBanco(*m_db).trimmed());
    Q_Linha.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"),
                 ValorConfig(*m_db, QStringLiteral("VERSAO_CONTROLE_ESTOQUE")));
    Q_Linha.open();

    Q_LinhaPadrao.close();
    Q_LinhaPadrao.bind(QStringLiteral("USUARIO"), UsuarioBanco(*m_db).trimmed());
    Q_LinhaPadrao.bind(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual(*m_db));
    Q_LinhaPadrao.open();
    // Row 0 is the fallback when there is no default line or it is not among those loaded. With
    // ids 4, 7, 9 and default 7, the loop stops at row 1.
    int row = 0;
    if (!Q_LinhaPadrao.isEmpty()) {
        const QVariant padrao = Q_LinhaPadrao.value(QStringLiteral("ID_LINHA_PRODUCAO"));
        for (int i = 0; i < Q_Linha.recordCount(); ++i) {
            if (Q_Linha.value(i, Q_Linha.fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO"))) == padrao) {
                row = i;
                break;
            }
        }
    }
    if (!Q_Linha.isEmpty())
        Q_Linha.setRecNo(row);
    AjustaFiltrosLinha();
    carregaLocalProducao();
    abreParametros();

    v_utiliza_rendimento = ValorConfig(*m_db, QStringLiteral("utiliza_rendimento"));
}

// LocalProducao ends as 0 when production by location is off, -1 when it is on but no location was
// found, and otherwise the location id. localProducaoAusente tests for the -1.
void ProductionEntryList::carregaLocalProducao()
{
    UsandoLocalProducao = false;
    LocalProducao = 0;
    const QVariant empresa = linha(QStringLiteral("CODIGO_EMPRESA"));
    try {
        SqlQuery query(*m_db);
        query.setSql(PesagemDesossaSql::producaoPorLocal());
        query.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
        query.open();
        UsandoLocalProducao = !query.isEmpty() && isOne(query.value(0));
    } catch (const db::DbError &) {
        // A database error counts as production by location being off, so opening goes on.
        UsandoLocalProducao = false;
    }
    if (!UsandoLocalProducao)
        return;
    // Set before the lookup, so an empty result or a NULL leaves -1 and searches are refused.
    LocalProducao = -1;
    try {
        SqlQuery query(*m_db);
        query.setSql(PesagemDesossaSql::localProducaoUsuario());
        query.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
        query.open();
        if (!query.isEmpty() && !query.value(0).isNull())
            LocalProducao = query.value(0).toInt();
    } catch (const db::DbError &) {
        LocalProducao = -1;
    }
}

// A row out of range is ignored. Orders already loaded stay those of the former line until
// Localizar runs.
void ProductionEntryList::selectLine(int row)
{
    if (!Q_Linha.isActive() || row < 0 || row >= Q_Linha.recordCount())
        return;
    Q_Linha.setRecNo(row);
    AjustaFiltrosLinha();
}

// Drops the chosen process first, so an id from the previous line cannot reach the search. A line
// without production stages keeps it null, and Localizar then binds 0.
void ProductionEntryList::AjustaFiltrosLinha()
{
    Q_Processo.close();
    idProcesso = QVariant();
    if (!processSelectorVisible())
        return;
    Q_Processo.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_Processo.open();
    if (!Q_Processo.isEmpty())
        idProcesso = Q_Processo.value(QStringLiteral("ID_PROCESSO"));
}

bool ProductionEntryList::processSelectorVisible() const
{
    return isOne(linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")));
}

bool ProductionEntryList::unidadeColumnVisible() const
{
    return isOne(linha(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")));
}

bool ProductionEntryList::situationPanelVisible() const
{
    return tipoProcesso() == QLatin1String("I");
}

// Any non-zero value counts here, unlike isOne: 2 shows the caption.
bool ProductionEntryList::terminalCaptionVisible() const
{
    if (!Q_Parametros.isActive() || Q_Parametros.isEmpty())
        return false;
    const QVariant value = Q_Parametros.value(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"));
    return !value.isNull() && value.toDouble() != 0;
}

bool ProductionEntryList::programadaColumnVisible() const
{
    return isOne(linha(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")));
}

bool ProductionEntryList::abatePlacaVisible() const
{
    return tipoProcesso() == QLatin1String("D");
}

bool ProductionEntryList::groupedByOrder() const
{
    return tipoProcesso() == QLatin1String("I");
}

// Only a setting of exactly 1 hides it; NULL leaves it visible.
bool ProductionEntryList::encerrarVisible() const
{
    return !isOne(v_utiliza_rendimento);
}

bool ProductionEntryList::paradaVisible() const
{
    return isOne(utilizaControleParadas);
}

bool ProductionEntryList::iniciarEnabled() const
{
    return Q_PesagemDesossa.isActive() && !Q_PesagemDesossa.isEmpty();
}

bool ProductionEntryList::imprimeEnabled() const
{
    return text(linhaPesagem(QStringLiteral("SITUACAO"))) == QLatin1String("A");
}

// Localizar repeats this before it searches, since the line, and with it the company, may have
// changed since FormShow.
void ProductionEntryList::abreParametros()
{
    Q_Parametros.close();
    Q_Parametros.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros.open();
    utilizaControleParadas =
        Q_Parametros.isEmpty() ? QVariant() : Q_Parametros.value(QStringLiteral("UTILIZA_CONTROLE_PARADAS"));
}

// Needs the NomeTerminal that FormShow fills. Without a row for this station the alias is empty; a
// missing row or a NULL column gives 2 decimals.
void ProductionEntryList::abreParametroBalanca()
{
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.bind(QStringLiteral("CODIGO_EMPRESA"), linha(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametro_Balanca.bind(QStringLiteral("ESTACAO"), NomeTerminal);
    Q_Parametro_Balanca.open();
    parametro_balanca = !Q_Parametro_Balanca.isEmpty();
    AliasTerminal =
        parametro_balanca ? text(Q_Parametro_Balanca.value(QStringLiteral("NOME_ALIAS"))) : QString();
    const QVariant decimais =
        parametro_balanca ? Q_Parametro_Balanca.value(QStringLiteral("NUMERO_DECIMAIS")) : QVariant();
    numero_decimais = decimais.isNull() ? 2 : decimais.toDouble();
}

// Compares with the server's clock, so the station's own clock has no say. The server's current
// date passes, the next day is refused.
bool ProductionEntryList::dataValida()
{
    if (data > DataHoraServidor(*m_db).date()) {
        prompt().error(tr("Data ordem não pode ser maior que a atual !"));
        return false;
    }
    return true;
}

// True means the operator has been told and the caller must stop.
bool ProductionEntryList::localProducaoAusente()
{
    if (!UsandoLocalProducao || LocalProducao != -1)
        return false;
    prompt().error(tr("Nenhum \"Local de Produção\" cadastrado para o usuário ") + UsuarioBanco(*m_db) +
                   QStringLiteral(".") + QLatin1Char('\n') +
                   tr(" Informe o Local de Produção nos Parâmetros para continuar !"));
    return true;
}

bool ProductionEntryList::Localizar()
{
    // A refused search leaves the list closed, never showing another date's orders.
    Q_PesagemDesossa.close();
    // Recorded even when the search is refused below; atualizaAposReconexao does not retry that
    // one, because the list is then closed.
    m_sessaoLocalizada = m_db->sessionNumber();
    if (!dataValida())
        return false;
    if (localProducaoAusente())
        return false;
    // Must precede the binds, which take CONTROLA_PRODUCAO_TERMINAL from this row.
    abreParametros();

    // An unchecked box binds X in place of its situation. With the default boxes the three values
    // are X, Ativa and Desativada.
    const auto situacao = [](bool checked, const char *name) {
        return checked ? QString::fromLatin1(name) : QStringLiteral("X");
    };
    Q_PesagemDesossa.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(QStringLiteral("ID_LINHA_PRODUCAO")));
    Q_PesagemDesossa.bind(QStringLiteral("DATA"), data);
    Q_PesagemDesossa.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), LocalProducao);
    Q_PesagemDesossa.bind(QStringLiteral("TERMINAL"), NomeTerminal);
    Q_PesagemDesossa.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
                          Q_Parametros.isEmpty()
                              ? QVariant(0)
                              : Q_Parametros.value(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")));
    Q_PesagemDesossa.bind(QStringLiteral("ID_PROCESSO"),
                          processSelectorVisible() && !idProcesso.isNull() ? idProcesso : QVariant(0));
    // The three situations are bound for other line types too; this flag is 1 just for type I.
    Q_PesagemDesossa.bind(QStringLiteral("FILTRA_SITUACAO"), situationPanelVisible() ? 1 : 0);
    Q_PesagemDesossa.bind(QStringLiteral("PROGRAMADA"), situacao(chkProgramada, "Programada"));
    Q_PesagemDesossa.bind(QStringLiteral("ATIVA"), situacao(chkIniciado, "Ativa"));
    Q_PesagemDesossa.bind(QStringLiteral("DESATIVADA"), situacao(chkEncerrada, "Desativada"));
    Q_PesagemDesossa.open();

    abreParametroBalanca();
    return true;
}

// The order id is read before Localizar closes the list and loses the current row. If that order
// is no longer listed, the result is still true.
bool ProductionEntryList::Atualiza()
{
    const QVariant ordem = linhaPesagem(QStringLiteral("ID_ORDEM_PRODUCAO"));
    if (!Localizar())
        return false;
    if (!ordem.isNull())
        selecionaOrdem(ordem.toLongLong());
    return true;
}

// False also covers a repeated search that was refused, not just a list that needed none.
bool ProductionEntryList::atualizaAposReconexao()
{
    if (!Q_PesagemDesossa.isActive() || m_sessaoLocalizada == m_db->sessionNumber())
        return false;
    return Atualiza();
}

// The first matching test decides. A gives gray whatever the rest, and a code other than P the
// default. For P, a rendimento setting of 0 or NULL gives black; with 1, Iniciada gives green and
// Programada black.
ProductionEntryList::TextColour ProductionEntryList::rowTextColour(const QVariant &utilizaRendimento,
                                                                   const QString &situacao,
                                                                   const QString &situacaoTabelaPcp)
{
    if (situacao == QLatin1String("A"))
        return TextColour::Gray;
    if (situacao != QLatin1String("P"))
        return TextColour::Default;
    const bool rendimento = !utilizaRendimento.isNull() && utilizaRendimento.toDouble() != 0;
    if (!rendimento)
        return TextColour::Black;
    if (situacaoTabelaPcp == QLatin1String("Programada"))
        return TextColour::Black;
    if (situacaoTabelaPcp == QLatin1String("Iniciada"))
        return TextColour::Green;
    return TextColour::Default;
}

// Reads by row index, without moving the current record that the order operations depend on.
ProductionEntryList::TextColour ProductionEntryList::rowTextColour(int row) const
{
    const auto at = [&](const char *column) {
        return text(Q_PesagemDesossa.value(row, Q_PesagemDesossa.fieldIndex(QString::fromLatin1(column))));
    };
    return rowTextColour(v_utiliza_rendimento, at("SITUACAO"), at("SITUACAO_TABELA_PCP"));
}

// Relies on the situation loaded by the last search; unlike Finalizar, it does not ask the server
// again.
bool ProductionEntryList::podeIniciar()
{
    if (text(linhaPesagem(QStringLiteral("SITUACAO_TABELA_PCP"))) != QLatin1String("Iniciada")) {
        prompt().warning(
            tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da "
               "Produção. "));
        return false;
    }
    return !localProducaoAusente();
}

// After the commit the loaded rows still hold the old situation until the list is searched again.
void ProductionEntryList::EncerraOrdem()
{
    if (text(linhaPesagem(QStringLiteral("SITUACAO"))) == QLatin1String("A")) {
        prompt().information(tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        return;
    }
    // The server writes the log row and the closing as one change, with the
    // session's user and the situation the order has there; it refuses
    // without the supervisor's release that the login dialog gave.
    db::Transaction transaction(*m_db);
    SqlQuery encerra(*m_db);
    encerra.setSql(PesagemDesossaSql::encerraOrdemManual());
    encerra.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), linhaPesagem(QStringLiteral("ID_ORDEM_PRODUCAO")));
    encerra.execSql();
    transaction.commit();
}

// Asks the server at the moment of the call, so Finalizar can detect a listed situation that is
// out of date.
QString ProductionEntryList::VerificaSituacaoOP(const QVariant &idTabelaPcp)
{
    SqlQuery query(*m_db);
    query.setSql(PesagemDesossaSql::situacaoTabelaPcp());
    query.bind(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
    query.open();
    return text(query.value(0));
}

// Nothing is written unless the operator confirms, the server's situation equals the listed one,
// and it is Iniciada. If the list says Iniciada but the server now says Programada, the operator
// is warned, the list is searched again and the call ends.
void ProductionEntryList::Finalizar()
{
    const QVariant id = linhaPesagem(QStringLiteral("ID_TABELA_PCP"));
    const QString idText = text(id);
    if (!prompt().confirm(tr("Deseja desativar a Entrada da Produção da O.P. ") + idText +
                          QStringLiteral(" ? ")))
        return;
    const QString situacaoLista = text(linhaPesagem(QStringLiteral("SITUACAO_TABELA_PCP")));
    if (VerificaSituacaoOP(id) != situacaoLista) {
        prompt().warning(
            tr("A OP ") + idText +
                tr(" pode ter sido alterada por outro programa e não está com a situação correta! Para "
                   "prosseguir é necessário atualizar a tela."),
            tr("Atenção!"));
        Localizar();
        return;
    }
    if (situacaoLista != QLatin1String("Iniciada")) {
        prompt().error(tr("Atenção! A O. P. ") + idText + tr(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    SqlQuery desativa(*m_db);
    desativa.setSql(PesagemDesossaSql::desativaEntradaProducao());
    desativa.bind(QStringLiteral("p_id_tabela_pcp"), id);
    desativa.bind(QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada"));
    {
        db::Transaction transaction(*m_db);
        desativa.execSql();
        transaction.commit();
    }
    // Runs after the transaction's block has ended, so the search reads the committed state.
    // Unlike Atualiza, it does not select the former order again.
    Localizar();
}
