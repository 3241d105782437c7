#include "WeighingRecorder.h"

#include "DivisaoPecas.h"
#include "TraceabilityLabel.h"
#include "core/SqlHelpers.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"

namespace {

// The station keeps 0 for "no id"; the database keeps null.
QVariant idOuNulo(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok);
    if (!ok || id <= 0)
        return {};
    return id;
}

QVariant textoOuNulo(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString textoGramas(qint64 g)
{
    const qint64 magnitude = g < 0 ? -g : g;
    return QStringLiteral("%1%2.%3")
        .arg(g < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 1000)
        .arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
}

bool etiquetaDeCarcaca(const QString &etiqueta)
{
    return etiqueta.size() == 16 && etiqueta.startsWith(QLatin1Char('R'));
}

} // namespace

WeighingRecorder::WeighingRecorder(db::Database &db) : m_db(&db) {}

QStringList WeighingRecorder::sqlGrava()
{
    return {
        QStringLiteral("SELECT ID_PESAGEM_DESOSSA, NUMERO, PESO"),
        QStringLiteral("  FROM PKG_PESAGEM_DESOSSA.GRAVA_PESAGEM("),
        QStringLiteral("       P_ID_ORDEM_PRODUCAO => CAST(:ID_ORDEM_PRODUCAO AS bigint),"),
        QStringLiteral("       P_ID_PESAGEM_DESOSSA => CAST(:ID_PESAGEM_DESOSSA AS bigint),"),
        QStringLiteral("       P_PESOS => CAST(:PESOS AS numeric[]),"),
        QStringLiteral("       P_SEQUENCIAL_PRODUTO => CAST(:SEQUENCIAL_PRODUTO AS bigint),"),
        QStringLiteral("       P_FORMA_ENTRADA => CAST(:FORMA_ENTRADA AS varchar),"),
        QStringLiteral("       P_ID_LOTE_ENTRADA => CAST(:ID_LOTE_ENTRADA AS bigint),"),
        QStringLiteral("       P_ID_ENDERECO_ALMOXARIFADO => CAST(:ID_ENDERECO_ALMOXARIFADO AS bigint),"),
        QStringLiteral("       P_ID_PARAMETRO_LOTE => CAST(:ID_PARAMETRO_LOTE AS bigint),"),
        QStringLiteral("       P_ID_LOCAL_PRODUCAO => CAST(:ID_LOCAL_PRODUCAO AS bigint),"),
        QStringLiteral("       P_ID_ESPECIE_GADO => CAST(:ID_ESPECIE_GADO AS bigint),"),
        QStringLiteral("       P_ID_TIPIFICACAO_GADO => CAST(:ID_TIPIFICACAO_GADO AS bigint),"),
        QStringLiteral("       P_ID_QUALIDADE_CARCACA => CAST(:ID_QUALIDADE_CARCACA AS bigint),"),
        QStringLiteral("       P_ID_REGISTRO_ABATE => CAST(:ID_REGISTRO_ABATE AS bigint),"),
        QStringLiteral("       P_ETIQUETA_RASTREABILIDADE => CAST(:ETIQUETA_RASTREABILIDADE AS varchar),"),
        QStringLiteral("       P_BANDA => CAST(:BANDA AS numeric),"),
        QStringLiteral("       P_TARA_GANCHEIRA => CAST(:TARA_GANCHEIRA AS numeric),"),
        QStringLiteral("       P_TARA_CARRETILHA => CAST(:TARA_CARRETILHA AS numeric),"),
        QStringLiteral("       P_TARA_GANCHEIRA_PRODUTO => CAST(:TARA_GANCHEIRA_PRODUTO AS numeric),"),
        QStringLiteral("       P_TARA_CARRETILHA_PRODUTO => CAST(:TARA_CARRETILHA_PRODUTO AS numeric),"),
        QStringLiteral("       P_TARA_BALANCIM => CAST(:TARA_BALANCIM AS numeric),"),
        QStringLiteral("       P_NOME_TERMINAL => CAST(:NOME_TERMINAL AS varchar),"),
        QStringLiteral("       P_ID_RECIPIENTE_INDUSTRIAL => CAST(:ID_RECIPIENTE_INDUSTRIAL AS bigint),"),
        QStringLiteral("       P_PESO_RECIPIENTE => CAST(:PESO_RECIPIENTE AS numeric),"),
        QStringLiteral("       P_QTDE_VARA => CAST(:QTDE_VARA AS numeric),"),
        QStringLiteral("       P_TARA_TOTAL_VARA => CAST(:TARA_TOTAL_VARA AS numeric),"),
        QStringLiteral("       P_DATA_MOVIMENTO => CAST(:DATA_MOVIMENTO AS timestamp))"),
    };
}

QString WeighingRecorder::textoPesos(const QList<qint64> &gramas)
{
    QStringList pesos;
    for (qint64 g : gramas)
        pesos << textoGramas(g);
    return QLatin1Char('{') + pesos.join(QLatin1Char(',')) + QLatin1Char('}');
}

WeighingRecorder::Resultado WeighingRecorder::grava(const Pedido &p)
{
    Resultado resultado;
    const int banda = p.banda.toInt();
    // A carcass label is kept in its normal form (band as a digit), so one
    // piece has one text whatever its label printed.
    const TraceabilityLabel carcaca = TraceabilityLabel::le(p.etiquetaRastreabilidade);
    const QString etiqueta = carcaca.valida() ? carcaca.normalizada : p.etiquetaRastreabilidade;
    try {
        db::Transaction transacao(*m_db);
        // A carcass piece weighed as such (no box): its slaughter record
        // locked, and the label not yet weighed in the order.
        if (etiquetaDeCarcaca(etiqueta) && idOuNulo(p.idLoteEntrada).isNull() &&
            !idOuNulo(p.idRegistroAbate).isNull()) {
            db::SqlQuery t(*m_db);
            t.setSql(
                QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.TRAVA_PECA(CAST(:ID_REGISTRO_ABATE AS bigint), "
                               "CAST(:ETIQUETA AS varchar), CAST(:ID_ORDEM_PRODUCAO AS bigint))"));
            t.bind(QStringLiteral("ID_REGISTRO_ABATE"), idOuNulo(p.idRegistroAbate));
            t.bind(QStringLiteral("ETIQUETA"), etiqueta);
            t.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
            t.open();
        }
        QVariant idLoteEntrada = idOuNulo(p.idLoteEntrada);
        // A carcass piece already quartered is weighed as its quarter's box
        // (the first still in stock); the recording locks and checks it.
        if (idLoteEntrada.isNull() && carcaca.valida() && !idOuNulo(p.idRegistroAbate).isNull())
            idLoteEntrada = caixaDoQuarteio(carcaca.idRegistroAbate, carcaca.banda, carcaca.tipoPeca);
        if (p.quarteioAutomatico && idLoteEntrada.isNull()) {
            db::SqlQuery a(*m_db);
            a.setSql(QStringLiteral(
                "SELECT PKG_PESAGEM_DESOSSA.GERA_QUARTEIO_AUTOMATICO(CAST(:ID_ORDEM_PRODUCAO AS bigint), "
                "CAST(:ID_REGISTRO_ABATE AS bigint), CAST(:BANDA AS numeric), CAST(:TIPO_PECA AS numeric), "
                "CAST(:SEQUENCIAL_PRODUTO AS bigint), CAST(:PESO AS numeric), CAST(:TARA AS numeric), "
                "CAST(:ID_TABELA_PCP_TENDAL AS bigint), CAST(:NOME_TERMINAL AS varchar))"));
            a.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
            a.bind(QStringLiteral("ID_REGISTRO_ABATE"), idOuNulo(p.idRegistroAbate));
            a.bind(QStringLiteral("BANDA"), banda);
            a.bind(QStringLiteral("TIPO_PECA"), p.tipoPeca);
            a.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), idOuNulo(p.sequencialProduto));
            a.bind(QStringLiteral("PESO"), textoGramas(gramas(p.pesoGravar)));
            a.bind(QStringLiteral("TARA"),
                   textoGramas(gramas(p.taraCarretilha + p.taraGancheira + p.taraBalancim.toDouble())));
            a.bind(QStringLiteral("ID_TABELA_PCP_TENDAL"), idOuNulo(p.idTabelaPcpTendal));
            a.bind(QStringLiteral("NOME_TERMINAL"), textoOuNulo(p.nomeTerminal));
            a.open();
            idLoteEntrada = a.value(0);
        }
        db::SqlQuery q(*m_db);
        q.setSql(sqlGrava());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
        q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), idOuNulo(p.idPesagemDesossa));
        q.bind(QStringLiteral("PESOS"), textoPesos(DivisaoPecasGramas(gramas(p.pesoGravar), p.pecas)));
        q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), idOuNulo(p.sequencialProduto));
        q.bind(QStringLiteral("FORMA_ENTRADA"),
               p.formaEntrada.isNull() ? QVariant() : QVariant(QString(p.formaEntrada)));
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
        q.bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), idOuNulo(p.idEnderecoAlmoxarifado));
        q.bind(QStringLiteral("ID_PARAMETRO_LOTE"), idOuNulo(p.idParametroLote));
        q.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), idOuNulo(p.idLocalProducao));
        q.bind(QStringLiteral("ID_ESPECIE_GADO"), idOuNulo(p.idEspecieGado));
        q.bind(QStringLiteral("ID_TIPIFICACAO_GADO"), idOuNulo(p.idTipificacaoGado));
        q.bind(QStringLiteral("ID_QUALIDADE_CARCACA"), idOuNulo(p.idQualidadeCarcaca));
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idOuNulo(p.idRegistroAbate));
        q.bind(QStringLiteral("ETIQUETA_RASTREABILIDADE"), textoOuNulo(etiqueta));
        q.bind(QStringLiteral("BANDA"), banda == 1 || banda == 2 ? QVariant(banda) : QVariant());
        q.bind(QStringLiteral("TARA_GANCHEIRA"), p.taraGancheira);
        q.bind(QStringLiteral("TARA_CARRETILHA"), p.taraCarretilha);
        q.bind(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), p.taraGancheiraProduto);
        q.bind(QStringLiteral("TARA_CARRETILHA_PRODUTO"), p.taraCarretilhaProduto);
        q.bind(QStringLiteral("TARA_BALANCIM"), p.taraBalancim);
        q.bind(QStringLiteral("NOME_TERMINAL"), textoOuNulo(p.nomeTerminal));
        q.bind(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), idOuNulo(p.idRecipienteIndustrial));
        q.bind(QStringLiteral("PESO_RECIPIENTE"), p.pesoRecipiente);
        q.bind(QStringLiteral("QTDE_VARA"), p.qtdeVara);
        q.bind(QStringLiteral("TARA_TOTAL_VARA"), p.taraTotalVara);
        q.bind(QStringLiteral("DATA_MOVIMENTO"), p.dataMovimento);
        q.open();
        for (q.first(); !q.eof(); q.next())
            resultado.linhas.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
        // A composite box leaves stock with its weighing; the server books
        // its exit (the reversal books the entry back).
        const bool naoComposta = p.caixaNaoComposta > 0 && !idLoteEntrada.isNull() &&
                                 idLoteEntrada.toLongLong() == p.caixaNaoComposta;
        if (!idLoteEntrada.isNull() && !naoComposta && !resultado.linhas.isEmpty()) {
            db::SqlQuery c(*m_db);
            c.setSql(QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.BAIXA_COMPOSTO(CAST(:ID_ORDEM_PRODUCAO AS "
                                    "bigint), CAST(:ID_PESAGEM_DESOSSA AS bigint))"));
            c.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
            c.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), resultado.linhas.constFirst().idPesagemDesossa);
            c.open();
        }
        transacao.commit();
        resultado.gravado = true;
    } catch (const db::DbError &e) {
        // The guard has undone the work before we get here.
        if (!e.isPlantRefusal())
            throw;
        resultado.linhas.clear();
        resultado.recusa = e.message();
    }
    return resultado;
}

QVariant WeighingRecorder::caixaDoQuarteio(qint64 idRegistroAbate, int banda, int tipoPeca)
{
    db::SqlQuery q(*m_db);
    q.setSql(QStringLiteral(
        "SELECT S.ID_LOTE_ENTRADA FROM ZELTA_PCP.QUARTEIO Q "
        "JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
        "JOIN ZELTA_PCP.LOTE_ENTRADA S ON S.NUMERO_CAIXA = L.NUMERO_CAIXA "
        "WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA "
        "AND Q.DATA_ESTORNO IS NULL AND COALESCE(S.EXPEDIDO, 0) = 0 AND COALESCE(S.CANCELADO, 0) = 0 "
        "ORDER BY S.ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    q.bind(QStringLiteral("TIPO_PECA"), tipoPeca);
    q.bind(QStringLiteral("BANDA"), banda == 2 ? QStringLiteral("B") : QStringLiteral("A"));
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

WeighingRecorder::Resultado WeighingRecorder::gravaTodos(const QList<Pedido> &pedidos)
{
    Resultado todos;
    db::Transaction transacao(*m_db);
    for (const Pedido &p : pedidos) {
        // Each a savepoint: a refused one is undone, and with it the rest.
        const Resultado r = grava(p);
        if (!r.gravado)
            return r;
        todos.linhas += r.linhas;
    }
    transacao.commit();
    todos.gravado = !pedidos.isEmpty();
    return todos;
}

void WeighingRecorder::gravaLog(const QVariant &idPesagem, const QString &mensagem, const QVariant &idOrdem)
{
    db::Transaction transacao(*m_db);
    db::SqlQuery q(*m_db);
    q.setSql(QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.GRAVA_LOG(CAST(:ID_PESAGEM_DESOSSA AS bigint), "
                            "CAST(:DESCRICAO AS varchar), CAST(:ID_ORDEM_PRODUCAO AS bigint))"));
    q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), idOuNulo(idPesagem));
    q.bind(QStringLiteral("DESCRICAO"), mensagem);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    q.open();
    transacao.commit();
}

void WeighingRecorder::marcaEmProducao(const QVariant &idOrdem)
{
    db::Transaction transacao(*m_db);
    db::SqlQuery q(*m_db);
    q.setSql(
        QStringLiteral("SELECT PKG_PESAGEM_DESOSSA.MARCA_EM_PRODUCAO(CAST(:ID_ORDEM_PRODUCAO AS bigint))"));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    q.open();
    transacao.commit();
}

QVariant WeighingRecorder::proximoIdPesagem()
{
    return ProximoValorSequencia(*m_db, QStringLiteral("ZELTA_PEC.SQ_PESAGEM_DESOSSA"));
}
