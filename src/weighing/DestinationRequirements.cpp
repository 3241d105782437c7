/*
 * Decides whether a carcass, or a box that came from one, meets what the destination markets of a
 * production order demand. ValidaMercadoDestinoCarcaca opens the order's demands, finds the
 * slaughter record behind the piece and tests it step by step up to the first refusal.
 * ProcedenciaRecusadaNaOP is a separate test of the origin, switched on by the production line.
 * Both turn the band digit into its letter and read the carcass through registroAbate. The helpers
 * at the top settle how nulls, missing rows and decimals are read, so the checks can use query
 * values directly.
 */
#include "DestinationRequirements.h"

#include "weighing/sql/DestinoSql.h"
#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "db/SqlQuery.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

using db::SqlQuery;

namespace {

// Reads a database flag: 1 is on, while null, 0 and other numbers are off. Together with first(),
// a query without rows therefore reads as a flag that is off.
bool isOne(const QVariant &value)
{
    return !value.isNull() && value.toDouble() == 1;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Gives null instead of reading a column when the query has no row, so callers can skip their own
// test for emptiness.
QVariant first(const SqlQuery &q, const QString &column)
{
    return q.isEmpty() ? QVariant() : q.value(column);
}

// pH and ages are decimals of at most four places: compared and shown as
// whole ten-thousandths, so 5.40 read from the server equals 5.4 typed in a
// destination, and a bound is inside its range.
qint64 decimos4(double value)
{
    // Rounding matters because a scaled double can land slightly beside the whole number: 5.35 may
    // come out just under 53500, and cutting it off would give 53499 and push a value on the bound
    // out of its range.
    return std::llround(value * 10000.0);
}

qint64 decimos4(const QVariant &value)
{
    // A null converts to 0 here, so a caller for whom null and 0 differ must test for null first,
    // as the pH check does.
    return decimos4(value.toDouble());
}

// The number as the station shows it: '.' for decimals, no trailing zeros.
QString numero(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // Worked example: -5.05 becomes -50500; the whole part of 50500 is 5 and the rest 500 is
    // padded to "0500", then cut to "05", giving "-5.05". The padding keeps 5.05 apart from 5.5.
    // The sign is added at the end because a value such as -0.5 has the whole part 0, which would
    // lose it.
    const qint64 n = decimos4(value);
    const qint64 abs = n < 0 ? -n : n;
    QString result = QString::number(abs / 10000);
    if (const qint64 fracao = abs % 10000) {
        QString casas = QStringLiteral("%1").arg(fracao, 4, 10, QLatin1Char('0'));
        while (casas.endsWith(QLatin1Char('0')))
            casas.chop(1);
        result += QLatin1Char('.') + casas;
    }
    return n < 0 ? QLatin1Char('-') + result : result;
}

QString data(const QVariant &value)
{
    // A null date prints as empty text, so a message about a carcass without a record can still be
    // built.
    if (value.isNull())
        return QString();
    return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Items separated by commas; an item with blanks, commas or quotes is
// quoted, its quotes doubled.
QString commaText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        // An empty item is quoted too and shows as "", so it stays visible as an item between the
        // commas. A name such as SAO PAULO comes out as "SAO PAULO" in quotes, while CHILE stays
        // bare.
        bool quote = item.isEmpty();
        for (const QChar c : item) {
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"'))
                quote = true;
        }
        if (quote) {
            QString doubled = item;
            doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
            parts << QLatin1Char('"') + doubled + QLatin1Char('"');
        } else {
            parts << item;
        }
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

DestinationRequirements::DestinationRequirements(db::Database &db, const StationContext &ctx,
                                                 bool habilitadoUE)
    : m_db(&db), m_ctx(ctx), m_habilitadoUE(habilitadoUE)
{
}

// Values other than "1" and "2" pass through unchanged, so a band that is already a letter, or is
// empty, can be given as well.
QString DestinationRequirements::letraBanda(const QString &banda)
{
    if (banda == QLatin1String("1"))
        return QStringLiteral("A");
    if (banda == QLatin1String("2"))
        return QStringLiteral("B");
    return banda;
}

// The result comes in by value and goes out marked as refused, so the record and carcass ids found
// up to that point stay in the refusal.
DestinationRequirements::Resultado DestinationRequirements::recusa(Resultado r, const QString &mensagem,
                                                                   int fonte) const
{
    r.aceito = false;
    r.mensagem = mensagem;
    r.fonte = fonte;
    return r;
}

// Leaves the query open on the order's demands; the caller owns it and reads the columns from it
// afterwards.
void DestinationRequirements::abreVerificaDestino(SqlQuery &q, const QVariant &idOrdemProducao)
{
    q.setSql(PesagemDesossaDetalheSql::verificaDestino());
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
}

// Works from the general to the particular: with the plant's setting off the answer is true
// whatever the market says; with it on, an export order follows its destination's flag and another
// order follows the internal destination's.
bool DestinationRequirements::ExigeMesmaDataAbate(const QVariant &idOrdemProducao)
{
    SqlQuery destino(*m_db);
    abreVerificaDestino(destino, idOrdemProducao);
    // The setting is read on the first call and kept for the later ones, so a change in the
    // database is not noticed by an object that has already read it.
    if (!m_dataAbateMercadoDestino) {
        SqlQuery parametros(*m_db);
        parametros.setSql(PesagemDesossaDetalheSql::parametros());
        parametros.bind(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
        parametros.open();
        m_dataAbateMercadoDestino = isOne(first(parametros, QStringLiteral("DATA_ABATE_MERCADO_DESTINO")));
    }
    if (!*m_dataAbateMercadoDestino)
        return true;
    // An order without a destination row reads as 0 here and is handled as an internal one.
    if (first(destino, QStringLiteral("ORDEM_EXPORTACAO")).toInt() > 0)
        return isOne(first(destino, QStringLiteral("DATA_ABATE")));
    SqlQuery interno(*m_db);
    interno.setSql(DestinoSql::destinoInterno());
    interno.open();
    // Without an internal destination on record the stricter answer, true, is given.
    return interno.isEmpty() || isOne(interno.value(QStringLiteral("DATA_ABATE")));
}

DestinationRequirements::RegistroAbate
DestinationRequirements::registroAbate(const QVariant &idCarcacaPesagem, const QVariant &idLoteEntrada,
                                       const QString &banda)
{
    SqlQuery q(*m_db);
    q.setSql(DestinoSql::registroAbate());
    q.bind(QStringLiteral("ID_CARCACA_PESAGEM"), idCarcacaPesagem);
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    // An empty band is bound as null and not as empty text, so the query can tell "no band given"
    // from a band value.
    q.bind(QStringLiteral("BANDA"), banda.isEmpty() ? QVariant() : QVariant(banda));
    q.open();
    RegistroAbate r;
    // The returned record has encontrado false and no data. Callers must look at that flag, or at
    // the null of the field they need, before they rely on it.
    if (q.isEmpty())
        return r;
    r.encontrado = true;
    r.idRegistroAbate = q.value(QStringLiteral("ID_REGISTRO_ABATE"));
    r.idCarcacaPesagem = q.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    r.idLoteAbate = q.value(QStringLiteral("ID_LOTE_ABATE"));
    r.idDestinoProcedencia = q.value(QStringLiteral("ID_DESTINO_PROCEDENCIA"));
    r.dataAbate = q.value(QStringLiteral("DATA_ABATE"));
    r.sequenciaAbate = q.value(QStringLiteral("SEQUENCIA_ABATE"));
    r.idEspecie = q.value(QStringLiteral("ID_ESPECIE"));
    r.idTipificacao = q.value(QStringLiteral("ID_TIPIFICACAO"));
    r.idQualidade = q.value(QStringLiteral("ID_QUALIDADE"));
    r.numeroLote = q.value(QStringLiteral("NUMERO_LOTE"));
    r.sequencia = q.value(QStringLiteral("SEQUENCIA"));
    r.idadeMinima = q.value(QStringLiteral("IDADE_MINIMA")).toDouble();
    r.idadeMaxima = q.value(QStringLiteral("IDADE_MAXIMA")).toDouble();
    r.classificacaoChileA = text(q.value(QStringLiteral("CLASSIFICACAO_CHILE_A")));
    r.classificacaoChileB = text(q.value(QStringLiteral("CLASSIFICACAO_CHILE_B")));
    r.loteEtiqueta = text(q.value(QStringLiteral("LOTE_ETIQUETA")));
    r.dia = text(q.value(QStringLiteral("DIA")));
    return r;
}

// Returns the text of the market the lot was declassified for, or empty text when there is none;
// the caller takes text that is not empty as a refusal and puts it in the message.
QString DestinationRequirements::loteDesclassificadoDestino(const QVariant &idLoteAbate,
                                                            const QVariant &idOrdemProducao)
{
    SqlQuery q(*m_db);
    q.setSql(DestinoSql::loteDesclassificadoDestino());
    q.bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    return text(first(q, QStringLiteral("DESCLASSIFICA_LOTE")));
}

bool DestinationRequirements::classificacaoPermitida(const QVariant &idDestinoProcedencia,
                                                     const QVariant &idDestinoAbate,
                                                     const QString &classificacao)
{
    SqlQuery q(*m_db);
    q.setSql(DestinoSql::classificacaoChile());
    q.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), idDestinoProcedencia);
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestinoAbate);
    q.bind(QStringLiteral("CLASSIFICACAO"), classificacao);
    q.open();
    // The row itself is the permission: a combination of origin, destination and classification
    // that is not registered counts as not allowed.
    return !q.isEmpty();
}

// The checks run in this order: early exits, declassified lot, origins, slaughter date, pH and
// maturation, declassified carcass, chronology. The first failure returns through recusa(), so
// later faults of the same carcass are not reported. The result also carries the record and
// carcass ids, which may have been found here for a box.
DestinationRequirements::Resultado DestinationRequirements::ValidaMercadoDestinoCarcaca(const Carcaca &c,
                                                                                        const QString &banda)
{
    Resultado r;
    r.idRegistroAbate = c.idRegistroAbate;
    r.idCarcacaPesagem = c.idCarcacaPesagem;
    const QString letra = letraBanda(banda);

    SqlQuery destino(*m_db);
    abreVerificaDestino(destino, c.idOrdemProducao);
    // An order without a destination row demands nothing through this helper, because first() then
    // gives null and isOne() reads it as off.
    auto exige = [&](const char *coluna) { return isOne(first(destino, QLatin1String(coluna))); };

    // Reprocessing, and raw material moved without a carcass behind it.
    if (m_ctx.operacao == QLatin1String("R") || c.formaMovimentacao == QLatin1String("S"))
        return r;
    // A box of cuts produced or received here: no carcass to check.
    if (c.caixaDeItem && !c.numeroCaixa.startsWith(QLatin1Char('R')) && !c.temQuarteio)
        return r;

    const bool exigeDataAbate = exige("DATA_ABATE");
    const bool exigePh = exige("PH");
    const bool exigeMaturacao = exige("TEMPO_MATURACAO");
    const bool exigeCronologia = exige("EXIGENCIA_CRONOLOGIA");

    // Only these four demands need the slaughter record itself. When none applies, a box whose
    // record is unknown is not refused here and goes on to the checks below.
    if (exigeDataAbate || exigePh || exigeMaturacao || exigeCronologia) {
        // An id of 0 means the reading did not name a slaughter record, as with a box. The box
        // number then leads to its quartering, which supplies both the record and the carcass
        // weighing.
        if (r.idRegistroAbate == 0) {
            SqlQuery quarteio(*m_db);
            quarteio.setSql(DestinoSql::quarteioCaixa());
            quarteio.bind(QStringLiteral("NUMERO_CAIXA"), c.numeroCaixa);
            quarteio.open();
            if (!quarteio.isEmpty()) {
                r.idRegistroAbate = quarteio.value(QStringLiteral("ID_REGISTRO_ABATE")).toDouble();
                r.idCarcacaPesagem = quarteio.value(QStringLiteral("ID_CARCACA_PESAGEM")).toDouble();
            }
        }
        // Tested again because the lookup above may have filled the id. If it is still 0, the
        // demands cannot be checked and the box is refused, not let through.
        if (r.idRegistroAbate == 0)
            return recusa(r,
                          tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!\n"
                             "Não é possível obter dados necessários para validação de exigências do destino "
                             "informado nos Itens da Ordem de Venda desta O.P. !\n"
                             "Esta etiqueta não pode ser lida nesta O.P.!"),
                          16);
    }

    // Uses the id in r and not the one in c, since the lookup by box number may have replaced it.
    const RegistroAbate registro = registroAbate(r.idCarcacaPesagem, c.idLoteEntrada, letra);

    const QString mercado = loteDesclassificadoDestino(registro.idLoteAbate, c.idOrdemProducao);
    if (!mercado.isEmpty())
        return recusa(
            r,
            tr("Operação não permitida!\nEsta carcaça pertence a um lote desclassificado para o Mercado de "
               "Destino %1!")
                .arg(mercado),
            18);

    if (registro.encontrado) {
        SqlQuery procedencias(*m_db);
        procedencias.setSql(DestinoSql::procedencias());
        procedencias.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), registro.idDestinoProcedencia);
        procedencias.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), c.idOrdemProducao);
        procedencias.open();
        // An empty list of origins refuses only under m_habilitadoUE; otherwise the loop below
        // simply has no rows to test. The extra flag tells the caller that this refusal came while
        // a rack was being read.
        if (procedencias.isEmpty() && m_habilitadoUE) {
            r.erroEtqGancheira = c.lendoGancheira;
            return recusa(r,
                          tr("Não está parametrizado as procedências do Mercado Destino Informado nos Itens "
                             "desta Ordem de Produção.\nAcesse o cadastro de \"Destino Abate\" e informe as "
                             "procedências permitidas!!!"),
                          18);
        }
        for (procedencias.first(); !procedencias.eof(); procedencias.next()) {
            auto campo = [&](const char *coluna) { return procedencias.value(QLatin1String(coluna)); };
            // Only an explicit 0 forbids the origin. A null in PERMITIR does not block, and
            // without m_habilitadoUE not even the 0 does, though the classification below is still
            // tested.
            if (!campo("PERMITIR").isNull() && campo("PERMITIR").toDouble() == 0 && m_habilitadoUE)
                return recusa(r,
                              tr("O Mercado Destino \"%1\" - %2 da O.V. não permite carcaças habilitada para "
                                 "\"%3\" - %4")
                                  .arg(text(campo("SIGLA_DESTINO")), text(campo("DESCRICAO_DESTINO")),
                                       text(campo("SIGLA_PROCEDENCIA")),
                                       text(campo("DESCRICAO_PROCEDENCIA"))),
                              18);
            if (isOne(campo("EXIGE_CLASSIFICACAO_CHILE"))) {
                // Each side has its own classification. Anything other than "B", an empty band
                // included, is judged by that of side A.
                const QString classificacao =
                    letra == QLatin1String("B") ? registro.classificacaoChileB : registro.classificacaoChileA;
                if (!classificacaoPermitida(campo("ID_DESTINO_PROCEDENCIA"), campo("ID_DESTINO_ABATE"),
                                            classificacao))
                    return recusa(
                        r,
                        tr("O Mercado Destino \"%1\" da O.V. não permite a Classificação Chile \"%2\"")
                            .arg(text(campo("DESCRICAO_DESTINO")), classificacao),
                        18);
            }
        }
    }

    if (exigeDataAbate) {
        // Without a date on the production order there is nothing to compare with, so the operator
        // is told to enter it before the carcass itself is judged.
        if (m_ctx.dataAbate.isNull())
            return recusa(r,
                          tr("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de "
                             "Produção na Aba \"Lote Matéria-Prima\"."),
                          20);
        const QDate daOrdem = m_ctx.dataAbate.toDateTime().date();
        const QDate daCarcaca =
            registro.dataAbate.isNull() ? QDate() : registro.dataAbate.toDateTime().date();
        // Only the days count: 10/03 at 06:00 matches 10/03 at 14:00. A carcass without a record
        // or without a slaughter date cannot prove the same day and is refused.
        if (!registro.encontrado || daCarcaca != daOrdem)
            return recusa(r,
                          tr("A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça "
                             "(%2). \nE o destino informado na Ordem de Venda exige que essas datas sejam "
                             "iguais.!")
                              .arg(data(m_ctx.dataAbate), data(registro.dataAbate)),
                          20);
    }

    if (exigePh || exigeMaturacao) {
        SqlQuery ph(*m_db);
        ph.setSql(DestinoSql::verificaPH());
        ph.bind(QStringLiteral("ID_REGISTRO_ABATE"), r.idRegistroAbate);
        ph.open();
        // One query serves both demands, so a carcass without a pH row is refused even when the
        // market asks for maturation alone.
        if (ph.isEmpty())
            return recusa(r,
                          tr("PH não informado para esta Carcaça!\nData Abate: %1\nSequência: %2")
                              .arg(data(registro.dataAbate), numero(registro.sequenciaAbate)),
                          22);
        // Taken from the first row. It selects which pair of pH bounds applies below and is also
        // the first condition of the maturation check.
        const bool maturada = isOne(ph.value(QStringLiteral("MATURACAO")));
        if (exigePh && m_habilitadoUE) {
            const QVariant minimo =
                first(destino, maturada ? QStringLiteral("MINIMO_PH_MATURADO") : QStringLiteral("MINIMO_PH"));
            const QVariant maximo =
                first(destino, maturada ? QStringLiteral("MAXIMO_PH_MATURADO") : QStringLiteral("MAXIMO_PH"));
            // Each reading must fit, so one outside the range refuses the carcass. For a range of
            // 5.4 to 5.8, a reading of 5.8 passes (58000 against 58000) and 5.81 is refused
            // (58100).
            for (ph.first(); !ph.eof(); ph.next()) {
                const QVariant valor = ph.value(QStringLiteral("VALOR_PH"));
                // A carcass without its pH measured is not classified either.
                if (valor.isNull() || decimos4(valor) < decimos4(minimo) ||
                    decimos4(valor) > decimos4(maximo))
                    return recusa(
                        r,
                        tr("Esta carcaça não está classificada por PH!\nPH Carcaça = %1\nPH Mercado "
                           "Destino = %2 a %3")
                            .arg(numero(valor), numero(minimo), numero(maximo)),
                        22);
            }
            // The loop has run past the last row. Going back to the first is needed because the
            // maturation check below still reads HORAS and CAMARA from this query.
            ph.first();
        } else if (exigePh) {
            // Without m_habilitadoUE the recorded classification decides, not the measured value.
            // Models 2 and 3 accept "EX" alone, while model 1 refuses only "NE": a carcass marked
            // "NR" passes model 1 and fails model 2. Other models add no condition.
            const int modelo = first(destino, QStringLiteral("MODELO_RASTREABILIDADE")).toInt();
            const QString resultado = text(ph.value(QStringLiteral("RESULTADO_CLASSIFICACAO")));
            if ((modelo == 2 || modelo == 3) && resultado != QLatin1String("EX"))
                return recusa(
                    r,
                    tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de "
                       "PH. \nE o destino informado na Ordem de Venda exige que o PH seja "
                       "verificado.!!"),
                    20);
            if (modelo == 1 && resultado == QLatin1String("NE"))
                return recusa(
                    r,
                    tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não "
                       "Exportável na Digitação de PH. \nE o destino informado na Ordem de Venda "
                       "exige que o PH seja verificado.!!"),
                    20);
        }
        if (exigeMaturacao) {
            // The room must be marked as matured before its hours are looked at, so many hours in
            // an unmarked room do not help.
            if (!maturada)
                return recusa(r,
                              tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na "
                                 "Digitação de PH!!"),
                              22);
            // A room not opened yet has matured its carcasses no hour so far.
            const QVariant horas = ph.value(QStringLiteral("HORAS"));
            const QVariant exigidas = first(destino, QStringLiteral("QTDE_TEMPO_MATURACAO"));
            // With 24 hours demanded, 23.5 is refused (235000 below 240000) and exactly 24 passes.
            // Null hours compare as 0, and the message turns them into 0 as well so that the
            // figure is not blank.
            if (decimos4(horas) < decimos4(exigidas))
                return recusa(
                    r,
                    tr("A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo "
                       "entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. \nE o destino "
                       "informado na Ordem de Venda exige que seja maior ou igual.!!")
                        .arg(numero(exigidas), text(ph.value(QStringLiteral("CAMARA"))),
                             numero(horas.isNull() ? QVariant(0) : horas)),
                    20);
        }
    }

    // Runs when the market demands it, and under m_habilitadoUE whatever the market says.
    if (exige("CLASSIFICADO_ABATE") || m_habilitadoUE) {
        // The record the label named, else the one found for the carcass.
        const QVariant idRegistro =
            r.idRegistroAbate != 0 ? QVariant(r.idRegistroAbate) : registro.idRegistroAbate;
        SqlQuery desclassificacao(*m_db);
        desclassificacao.setSql(DestinoSql::verificaDesclassificacao());
        desclassificacao.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistro);
        desclassificacao.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), c.idOrdemProducao);
        desclassificacao.bind(QStringLiteral("BANDA"), letra);
        desclassificacao.open();
        // A single row is enough to refuse. The loop only gathers the text of the message, so the
        // operator sees the reasons together.
        if (!desclassificacao.isEmpty()) {
            QString motivos;
            QString sigla;
            for (desclassificacao.first(); !desclassificacao.eof(); desclassificacao.next()) {
                const QString motivo =
                    text(desclassificacao.value(QStringLiteral("MOTIVO_DESCLASSIFICACAO")));
                // The separator goes in once some text has been collected: "Abscesso" followed by
                // "Contusão" gives "Abscesso , Contusão". The market shown is the one of the last
                // row.
                if (motivos.size() < 2)
                    motivos += motivo;
                else
                    motivos += QStringLiteral(" , ") + motivo;
                sigla = text(desclassificacao.value(QStringLiteral("SIGLA_MERCADO")));
            }
            return recusa(r,
                          tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino "
                             "%1\nMotivo(s) :%2")
                              .arg(sigla, motivos),
                          18);
        }
    }

    if (exigeCronologia) {
        const QVariant minimo = first(destino, QStringLiteral("MES_MININO_CRONOLOGIA"));
        const QVariant maximo = first(destino, QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
        // The carcass's whole age range must lie inside the market's, bounds included. For a
        // market of 0 to 30 months, a carcass of 24 to 30 passes and one of 24 to 36 is refused,
        // although the two ranges overlap. The ages are those the caller passed in c, not those of
        // the record read above.
        if (!(decimos4(minimo) <= decimos4(c.minimoMesesCronologia) &&
              decimos4(c.maximoMesesCronologia) <= decimos4(maximo)))
            return recusa(
                r,
                tr("Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem "
                   "de Venda que prevê Cronologia de \"%3 à %4\". \nO destino informado na Ordem de "
                   "Venda exige que a Cronologia seja válida!!")
                    .arg(numero(c.minimoMesesCronologia), numero(c.maximoMesesCronologia), numero(minimo),
                         numero(maximo)),
                18);
    }
    return r;
}

// Returns empty text when the origin is accepted and the complete refusal message otherwise, so
// the caller needs no separate flag.
QString DestinationRequirements::ProcedenciaRecusadaNaOP(const QVariant &idCarcacaPesagem,
                                                         const QVariant &idLoteEntrada, const QString &banda,
                                                         const QVariant &idOrdemProducao)
{
    SqlQuery linha(*m_db);
    linha.setSql(DestinoSql::ativarValidacaoProcedencia());
    linha.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_ctx.idLinhaProducao);
    linha.open();
    // A line without this setting, or without a row at all, does not validate origins, and no
    // carcass is looked up.
    if (!isOne(first(linha, QStringLiteral("ATIVAR_VALIDACAO_PROCEDENCIA"))))
        return QString();

    const RegistroAbate registro = registroAbate(idCarcacaPesagem, idLoteEntrada, letraBanda(banda));
    // A null order falls back to the one in the station's context, so a caller without an order of
    // its own can still ask.
    SqlQuery permitidas(*m_db);
    permitidas.setSql(DestinoSql::procedenciasOrdem());
    permitidas.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                    idOrdemProducao.isNull() ? m_ctx.idOrdemProducao : idOrdemProducao);
    permitidas.open();
    // The abbreviations are gathered during the search, so the list is ready for the message if no
    // origin matches. A match returns at once and drops it.
    QStringList siglas;
    for (permitidas.first(); !permitidas.eof(); permitidas.next()) {
        // Raw material of no known origin is never one the order lists.
        if (!registro.idDestinoProcedencia.isNull() &&
            permitidas.value(QStringLiteral("ID_DESTINO_ABATE")).toLongLong() ==
                registro.idDestinoProcedencia.toLongLong())
            return QString();
        siglas << text(permitidas.value(QStringLiteral("SIGLA")));
    }

    QString sigla;
    // With an unknown origin the abbreviation stays empty, and the message shows empty quotes in
    // its place.
    if (!registro.idDestinoProcedencia.isNull()) {
        SqlQuery procedencia(*m_db);
        procedencia.setSql(DestinoSql::siglaDestino());
        procedencia.bind(QStringLiteral("ID_DESTINO_ABATE"), registro.idDestinoProcedencia);
        procedencia.open();
        sigla = text(first(procedencia, QStringLiteral("SIGLA")));
    }
    // An order with no permitted origins refuses every carcass on a line that validates them, and
    // a sentence saying so takes the place of the list. Otherwise origins AB and CD show as
    // "AB,CD" inside the parentheses.
    const QString lista =
        siglas.isEmpty()
            ? tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.")
            : commaText(siglas);
    return tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está permitida "
              "para esta Ordem de Produção! Procedências permitidas: (%2)!")
        .arg(sigla, lista);
}
