/*
 * Records weighings by calling database functions, one weighing at a time, several in one
 * transaction, or a whole group in one call. A request first passes through valores(), which
 * settles the label, box, band and piece weights; the result is then bound as parameters or
 * written as JSON, so both routes follow the same rules. Weights travel as whole grams and are
 * printed as decimal text. A refusal by the plant's rules comes back as a message in the result,
 * while other database errors are thrown. Writes sit in a transaction guard that must be committed
 * explicitly, and leaving early undoes them.
 */
#include "WeighingRecorder.h"

#include "DivisaoPecas.h"
#include "TraceabilityLabel.h"
#include "core/SqlHelpers.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/ArrayText.h"
#include "db/Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The station keeps 0 for "no id"; the database keeps null.
QVariant idOuNulo(const QVariant &value)
{
    // Null, text that is not a number, zero and negatives all become null; "15" and 15 both become
    // 15.
    if (value.isNull())
        return {};
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok);
    if (!ok || id <= 0)
        return {};
    return id;
}

// Empty text is sent as null, so a missing label or terminal name is not stored as a blank string.
QVariant textoOuNulo(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString textoGramas(qint64 g)
{
    // The sign is printed apart from the digits because integer division would lose it: -50 / 1000
    // is 0, yet the text must be -0.050. The remainder is padded to three digits, so 12045 gives
    // 12.045 and not 12.45. The separator is a point whatever the locale, as SQL numerics require.
    const qint64 magnitude = g < 0 ? -g : g;
    return QStringLiteral("%1%2.%3")
        .arg(g < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 1000)
        .arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace

WeighingRecorder::WeighingRecorder(db::Database &db) : m_db(&db) {}

// Arguments are passed by name, so their order here is free, but each placeholder must match a
// bind in grava(). The casts give a type to parameters that are bound as null or as text, such as
// the weights' array.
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
        QStringLiteral("       P_DATA_MOVIMENTO => CAST(:DATA_MOVIMENTO AS timestamp),"),
        QStringLiteral("       P_QUARTEIO_AUTOMATICO => CAST(:QUARTEIO_AUTOMATICO AS boolean),"),
        QStringLiteral("       P_TIPO_PECA => CAST(:TIPO_PECA AS numeric),"),
        QStringLiteral("       P_ID_TABELA_PCP_TENDAL => CAST(:ID_TABELA_PCP_TENDAL AS bigint))"),
    };
}

// Writes a PostgreSQL array literal: 12345 and 12300 grams become {12.345,12.300}, and an empty
// list becomes {}. The point as decimal separator matters here, since a comma would split one
// weight into two elements.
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
    // Worked out before this method's transaction and outside the try, so an error in the
    // quarter's box lookup reaches the caller as an exception and is not turned into a refusal.
    const Valores v = valores(p);
    try {
        db::Transaction transacao(*m_db);
        db::SqlQuery q(*m_db);
        q.setSql(sqlGrava());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
        q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), idOuNulo(p.idPesagemDesossa));
        q.bind(QStringLiteral("PESOS"), textoPesos(v.pesos));
        q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), idOuNulo(p.sequencialProduto));
        q.bind(QStringLiteral("FORMA_ENTRADA"),
               p.formaEntrada.isNull() ? QVariant() : QVariant(QString(p.formaEntrada)));
        // Takes the box settled by valores(), which may have been found through the carcass label,
        // and not the one in the request.
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), v.idLoteEntrada);
        q.bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), idOuNulo(p.idEnderecoAlmoxarifado));
        q.bind(QStringLiteral("ID_PARAMETRO_LOTE"), idOuNulo(p.idParametroLote));
        q.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), idOuNulo(p.idLocalProducao));
        q.bind(QStringLiteral("ID_ESPECIE_GADO"), idOuNulo(p.idEspecieGado));
        q.bind(QStringLiteral("ID_TIPIFICACAO_GADO"), idOuNulo(p.idTipificacaoGado));
        q.bind(QStringLiteral("ID_QUALIDADE_CARCACA"), idOuNulo(p.idQualidadeCarcaca));
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idOuNulo(p.idRegistroAbate));
        q.bind(QStringLiteral("ETIQUETA_RASTREABILIDADE"), textoOuNulo(v.etiqueta));
        q.bind(QStringLiteral("BANDA"), v.banda);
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
        q.bind(QStringLiteral("QUARTEIO_AUTOMATICO"), v.quarteioAutomatico);
        // Depends on the request's flag, not on the one in v: the piece type is still sent when a
        // box was found and automatic quartering was switched off for that reason.
        q.bind(QStringLiteral("TIPO_PECA"), p.quarteioAutomatico ? QVariant(p.tipoPeca) : QVariant());
        q.bind(QStringLiteral("ID_TABELA_PCP_TENDAL"), idOuNulo(p.idTabelaPcpTendal));
        q.open();
        // The function returns a row for each weighing it made, so a request split into pieces can
        // give several lines.
        for (q.first(); !q.eof(); q.next())
            resultado.linhas.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
        transacao.commit();
        // Set only after the commit, so a failure in the commit itself is never reported as
        // recorded.
        resultado.gravado = true;
    } catch (const db::DbError &e) {
        // The guard has undone the work before we get here.
        if (!e.isPlantRefusal())
            throw;
        // Lines may already have been collected when the commit is refused; they are dropped
        // because those weighings do not exist.
        resultado.linhas.clear();
        resultado.recusa = e.message();
    }
    return resultado;
}

// Shared by grava() and jsonPedidos(), so a rule changed here holds for single and group
// recordings alike. It may query the database, once for each request that has a valid carcass
// label and a slaughter record but no box.
WeighingRecorder::Valores WeighingRecorder::valores(const Pedido &p)
{
    Valores v;
    // A carcass label is kept in its normal form (band as a digit), so one
    // piece has one text whatever its label printed.
    const TraceabilityLabel carcaca = TraceabilityLabel::le(p.etiquetaRastreabilidade);
    v.etiqueta = carcaca.valida() ? carcaca.normalizada : p.etiquetaRastreabilidade;
    // The box has to be settled before the automatic quartering flag below, which is true only
    // while no box is known. A box given in the request wins over the lookup.
    v.idLoteEntrada = idOuNulo(p.idLoteEntrada);
    // A carcass piece already quartered is weighed as its quarter's box
    // (the first still in stock); the recording locks and checks it.
    if (v.idLoteEntrada.isNull() && carcaca.valida() && !idOuNulo(p.idRegistroAbate).isNull())
        v.idLoteEntrada = caixaDoQuarteio(carcaca.idRegistroAbate, carcaca.banda, carcaca.tipoPeca);
    // Otherwise a piece of a product quartered automatically makes its
    // quarter and box in the recording.
    v.quarteioAutomatico = p.quarteioAutomatico && v.idLoteEntrada.isNull();
    const int banda = p.banda.toInt();
    // Only 1 and 2 are bands; 0, text that is not a number or another value is recorded as null.
    v.banda = banda == 1 || banda == 2 ? QVariant(banda) : QVariant();
    // The weight is converted to grams before it is divided among the pieces, so the division
    // works on integers and not on binary fractions.
    v.pesos = DivisaoPecasGramas(gramas(p.pesoGravar), p.pecas);
    return v;
}

// Builds the array that the group functions take, with requests in the order of the list. The key
// names are a contract with those functions. Missing values are written as JSON null, so each
// object has the same keys.
QByteArray WeighingRecorder::jsonPedidos(const QList<Pedido> &pedidos)
{
    // Numbers are written as text with three decimals, so 12.5 becomes "12.500" and no
    // floating-point noise gets into the JSON. Counts pass through here too: a quantity of 2 is
    // sent as "2.000".
    auto numero = [](const QVariant &valor) -> QJsonValue {
        if (valor.isNull() || !valor.isValid())
            return QJsonValue::Null;
        return textoGramas(gramas(valor.toDouble()));
    };
    // Ids are also text, because a JSON number is held as a double by many readers and large
    // 64-bit values could lose digits.
    auto id = [](const QVariant &valor) -> QJsonValue {
        const QVariant v = idOuNulo(valor);
        return v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::number(v.toLongLong()));
    };
    QJsonArray lista;
    for (const Pedido &p : pedidos) {
        const Valores v = valores(p);
        QJsonArray pesos;
        for (qint64 g : v.pesos)
            pesos.append(textoGramas(g));
        QJsonObject o;
        o.insert(QStringLiteral("id_ordem_producao"), id(p.idOrdemProducao));
        o.insert(QStringLiteral("id_pesagem_desossa"), id(p.idPesagemDesossa));
        o.insert(QStringLiteral("pesos"), pesos);
        o.insert(QStringLiteral("sequencial_produto"), id(p.sequencialProduto));
        o.insert(QStringLiteral("forma_entrada"),
                 p.formaEntrada.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(QString(p.formaEntrada)));
        o.insert(QStringLiteral("id_lote_entrada"), id(v.idLoteEntrada));
        o.insert(QStringLiteral("id_endereco_almoxarifado"), id(p.idEnderecoAlmoxarifado));
        o.insert(QStringLiteral("id_parametro_lote"), id(p.idParametroLote));
        o.insert(QStringLiteral("id_local_producao"), id(p.idLocalProducao));
        o.insert(QStringLiteral("id_especie_gado"), id(p.idEspecieGado));
        o.insert(QStringLiteral("id_tipificacao_gado"), id(p.idTipificacaoGado));
        o.insert(QStringLiteral("id_qualidade_carcaca"), id(p.idQualidadeCarcaca));
        o.insert(QStringLiteral("id_registro_abate"), id(p.idRegistroAbate));
        o.insert(QStringLiteral("etiqueta_rastreabilidade"),
                 v.etiqueta.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.etiqueta));
        o.insert(QStringLiteral("banda"), v.banda.isNull() ? QJsonValue(QJsonValue::Null)
                                                           : QJsonValue(QString::number(v.banda.toInt())));
        o.insert(QStringLiteral("tara_gancheira"), numero(p.taraGancheira));
        o.insert(QStringLiteral("tara_carretilha"), numero(p.taraCarretilha));
        o.insert(QStringLiteral("tara_gancheira_produto"), numero(p.taraGancheiraProduto));
        o.insert(QStringLiteral("tara_carretilha_produto"), numero(p.taraCarretilhaProduto));
        o.insert(QStringLiteral("tara_balancim"), numero(p.taraBalancim));
        o.insert(QStringLiteral("nome_terminal"),
                 p.nomeTerminal.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(p.nomeTerminal));
        o.insert(QStringLiteral("id_recipiente_industrial"), id(p.idRecipienteIndustrial));
        o.insert(QStringLiteral("peso_recipiente"), numero(p.pesoRecipiente));
        o.insert(QStringLiteral("qtde_vara"), numero(p.qtdeVara));
        o.insert(QStringLiteral("tara_total_vara"), numero(p.taraTotalVara));
        o.insert(QStringLiteral("quarteio_automatico"), v.quarteioAutomatico);
        // As in grava(), follows the request's flag and not the settled one.
        o.insert(QStringLiteral("tipo_peca"), p.quarteioAutomatico ? QJsonValue(QString::number(p.tipoPeca))
                                                                   : QJsonValue(QJsonValue::Null));
        o.insert(QStringLiteral("id_tabela_pcp_tendal"), id(p.idTabelaPcpTendal));
        lista.append(o);
    }
    return QJsonDocument(lista).toJson(QJsonDocument::Compact);
}

// Records the group and its weighings in one call and one transaction, so they succeed or are
// undone together. An empty list returns at once, neither recorded nor refused, and without
// touching the database.
WeighingRecorder::Resultado WeighingRecorder::gravaGrupo(const Grupo &grupo, const QList<Pedido> &pedidos)
{
    Resultado resultado;
    if (pedidos.isEmpty())
        return resultado;
    try {
        db::Transaction transacao(*m_db);
        db::SqlQuery q(*m_db);
        switch (grupo.tipo) {
        case Grupo::Tipo::Gancheira:
        case Grupo::Tipo::Pallet:
            // Both functions take the same arguments, so only the statement differs and the binds
            // below serve either. Boxes go as text here, while the grouping case sends them as
            // ids.
            q.setSql(grupo.tipo == Grupo::Tipo::Gancheira
                         ? QStringLiteral("SELECT ID_PESAGEM_DESOSSA, NUMERO, PESO FROM "
                                          "PKG_PESAGEM_DESOSSA.GRAVA_GANCHEIRA(CAST(:ID_GRUPO AS bigint), "
                                          "CAST(:CAIXAS AS varchar[]), CAST(:PESAGENS AS jsonb))")
                         : QStringLiteral("SELECT ID_PESAGEM_DESOSSA, NUMERO, PESO FROM "
                                          "PKG_PESAGEM_DESOSSA.GRAVA_PALLET(CAST(:ID_GRUPO AS bigint), "
                                          "CAST(:CAIXAS AS varchar[]), CAST(:PESAGENS AS jsonb))"));
            q.bind(QStringLiteral("ID_GRUPO"), grupo.id);
            q.bind(QStringLiteral("CAIXAS"), db::ArrayText::of(grupo.caixas));
            // Inside the transaction and the try, unlike in grava(): a plant refusal raised while
            // the requests are being prepared also ends up in the result.
            q.bind(QStringLiteral("PESAGENS"), QString::fromUtf8(jsonPedidos(pedidos)));
            break;
        case Grupo::Tipo::Agrupamento: {
            // A grouping makes its weighing from the first request alone; later ones are ignored.
            // jsonPedidos() still returns an array, so the statement takes its element 0. The
            // weight recorded for the group is passed separately, from grupo.peso.
            const QByteArray um = jsonPedidos({pedidos.first()});
            q.setSql(QStringLiteral(
                "SELECT ID_PESAGEM_DESOSSA, NUMERO, PESO FROM PKG_PESAGEM_DESOSSA.GRAVA_AGRUPAMENTO("
                "CAST(:ID_ORDEM_PRODUCAO AS bigint), CAST(:CAIXAS AS bigint[]), CAST(:PESO AS numeric), "
                "CAST(:PESAGEM AS jsonb) -> 0)"));
            q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), pedidos.first().idOrdemProducao);
            q.bind(QStringLiteral("CAIXAS"), db::ArrayText::of(grupo.idsCaixas));
            q.bind(QStringLiteral("PESO"), textoGramas(gramas(grupo.peso)));
            q.bind(QStringLiteral("PESAGEM"), QString::fromUtf8(um));
            break;
        }
        }
        q.open();
        for (q.first(); !q.eof(); q.next())
            resultado.linhas.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
        transacao.commit();
        // Stricter than grava(): a call that returns no line is committed but not reported as
        // recorded, and it carries no refusal message.
        resultado.gravado = !resultado.linhas.isEmpty();
    } catch (const db::DbError &e) {
        if (!e.isPlantRefusal())
            throw;
        resultado.linhas.clear();
        resultado.recusa = e.message();
    }
    return resultado;
}

// Finds the stock entry for a quarter already made from this carcass piece, or null when there is
// none, in which case valores() may leave the quartering to the recording.
QVariant WeighingRecorder::caixaDoQuarteio(qint64 idRegistroAbate, int banda, int tipoPeca)
{
    db::SqlQuery q(*m_db);
    // The second join goes by box number, so a later entry of the same box counts when the
    // quarter's own entry has left stock. If entry 10 was shipped and entry 14 has the same box
    // number, 14 is returned. Reversed quarters are left out, a null shipped or cancelled mark
    // counts as 0, and the lowest id comes first.
    q.setSql(QStringLiteral(
        "SELECT S.ID_LOTE_ENTRADA FROM ZELTA_PCP.QUARTEIO Q "
        "JOIN ZELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
        "JOIN ZELTA_PCP.LOTE_ENTRADA S ON S.NUMERO_CAIXA = L.NUMERO_CAIXA "
        "WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.TIPO_PECA = :TIPO_PECA AND Q.BANDA = :BANDA "
        "AND Q.DATA_ESTORNO IS NULL AND COALESCE(S.EXPEDIDO, 0) = 0 AND COALESCE(S.CANCELADO, 0) = 0 "
        "ORDER BY S.ID_LOTE_ENTRADA"));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    q.bind(QStringLiteral("TIPO_PECA"), tipoPeca);
    // The quartering table keeps the band as a letter, the label as a digit: 2 is B and anything
    // else is A.
    q.bind(QStringLiteral("BANDA"), banda == 2 ? QStringLiteral("B") : QStringLiteral("A"));
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

// All or nothing: the outer transaction is committed only after each request was recorded, and an
// exception from grava() leaves it uncommitted too.
WeighingRecorder::Resultado WeighingRecorder::gravaTodos(const QList<Pedido> &pedidos)
{
    Resultado todos;
    db::Transaction transacao(*m_db);
    for (const Pedido &p : pedidos) {
        // Each a savepoint: a refused one is undone, and with it the rest.
        const Resultado r = grava(p);
        // Returns the refused request's own result, so the caller gets its message and no lines,
        // not even those of requests accepted before it, which are undone as well.
        if (!r.gravado)
            return r;
        todos.linhas += r.linhas;
    }
    transacao.commit();
    // An empty list counts as not recorded, as in gravaGrupo().
    todos.gravado = !pedidos.isEmpty();
    return todos;
}

// Nothing is caught here: a refusal also reaches the caller as an exception. The weighing id may
// be missing or 0 and is then sent as null, while the order id is bound as given.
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
    // The function is called for its effect, so its result is not read; without the commit that
    // follows, the change would be undone when the guard goes out of scope.
    q.open();
    transacao.commit();
}

// Each call uses up a value. Database sequences do not take numbers back on a rollback, so an id
// that is fetched and not used leaves a gap.
QVariant WeighingRecorder::proximoIdPesagem()
{
    return ProximoValorSequencia(*m_db, QStringLiteral("ZELTA_PEC.SQ_PESAGEM_DESOSSA"));
}
