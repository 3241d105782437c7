/*
 * Takes one scanned label through a fixed series of checks and stops at the first that fails, so
 * the result carries a single refusal. The parsed label supplies the slaughter record id, band and
 * piece that the later queries bind; the slaughter record then fills the result with the data that
 * the date, origin and market checks need. Those last two are delegated to
 * DestinationRequirements, whose answers are turned into label refusals here. The product is
 * tested at the very end, and a result without a refusal is an accepted piece.
 */
#include "CarcassValidation.h"

#include "DestinationRequirements.h"
#include "core/Formats.h"
#include "db/SqlQuery.h"

#include <QList>

#include <utility>

using db::SqlQuery;
using Forma = LabelRefusal::Forma;

namespace {

LabelRefusal recusa(const QString &mensagem, int fonte)
{
    return LabelRefusal::de(mensagem, fonte, Forma::RecusaEtiqueta);
}

} // namespace

CarcassValidation::CarcassValidation(db::Database &db, const StationContext &ctx,
                                     DestinationRequirements &destino)
    : m_db(&db), m_ctx(ctx), m_destino(&destino)
{
}

CarcassValidation::Resultado CarcassValidation::valida(const Leitura &leitura)
{
    Resultado r;
    // The label is stored in the result before it is judged, so a refused reading still returns
    // what was parsed. Nothing below may run on an invalid label, because its fields are the keys
    // of the queries.
    r.etiqueta = TraceabilityLabel::le(leitura.codBarra);
    const TraceabilityLabel &e = r.etiqueta;
    if (!e.valida()) {
        r.recusa = recusa(e.mensagem(), e.fonte());
        return r;
    }

    // The piece already read at deboning, as its slaughter record says; so
    // is any other piece of the same side the product is composed of.
    {
        // The list starts with the label's own piece and the query adds the other pieces in the
        // product's composition. For a label of piece 1 whose product is also composed of piece 3,
        // both 1 and 3 are tested, and one of them already read is enough to refuse.
        QList<int> pecas{e.tipoPeca};
        SqlQuery c(*m_db);
        c.setSql(QStringLiteral(
            "SELECT DISTINCT F.REFERENCIA_RASTREABILIDADE FROM ZELTA_VEN.COMPOSICAO_RASTREABILIDADE C "
            "JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO "
            "JOIN ZELTA_MAT.MATERIAL M ON M.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO "
            "JOIN ZELTA_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
            "JOIN ZELTA_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA "
            "WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND F.REFERENCIA_RASTREABILIDADE <> :REFERENCIA "
            "ORDER BY 1"));
        bool numero = false;
        const qint64 codigo = leitura.codigoProduto.trimmed().toLongLong(&numero);
        // A code that is not a number is bound as null, which equals no product code in SQL. The
        // query then adds nothing and just the label's own piece is checked; the missing product
        // is refused at the end instead.
        c.bind(QStringLiteral("CODIGO_PRODUTO"), numero ? QVariant(codigo) : QVariant());
        c.bind(QStringLiteral("REFERENCIA"), e.tipoPeca);
        c.open();
        for (c.first(); !c.eof(); c.next())
            pecas << c.value(0).toInt();
        for (int peca : std::as_const(pecas)) {
            SqlQuery q(*m_db);
            q.setSql(QStringLiteral(
                "SELECT /*PRG#7794*/ 1 FROM zelta_pec.registro_abate r WHERE r.id_registro_abate = "
                ":ID_REGISTRO_ABATE "
                "AND CASE CAST(:CAMPO AS varchar) WHEN 'A1' THEN r.a1 WHEN 'A2' THEN r.a2 WHEN 'A3' THEN "
                "r.a3 "
                "WHEN 'B1' THEN r.b1 WHEN 'B2' THEN r.b2 WHEN 'B3' THEN r.b3 END = 1"));
            q.bind(QStringLiteral("ID_REGISTRO_ABATE"), e.idRegistroAbate);
            // Band letter and piece number form the name of the flag: letter A with piece 2 gives
            // "A2", which selects r.a2. A name outside the six listed makes the CASE null, so no
            // row comes back and the piece counts as not read.
            q.bind(QStringLiteral("CAMPO"), QString(e.letraBanda() + QString::number(peca)));
            q.open();
            if (!q.isEmpty()) {
                r.recusa = recusa(tr("A Etiqueta já foi lida!"), 23);
                return r;
            }
        }
    }
    // Already weighed in this order, under either form of its band, or
    // already read for the rack.
    {
        SqlQuery q(*m_db);
        q.setSql(QStringLiteral("SELECT ID_PESAGEM_DESOSSA FROM ZELTA_PEC.PESAGEM_DESOSSA "
                                "WHERE ETIQUETA_RASTREABILIDADE IN (:NORMAL, :COM_LETRA) "
                                "AND ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO LIMIT 1"));
        q.bind(QStringLiteral("NORMAL"), e.normalizada);
        q.bind(QStringLiteral("COM_LETRA"), e.comLetra());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), leitura.idOrdemProducao);
        q.open();
        // The query covers weighings already stored for this order, and the list covers labels
        // read for the rack. The list holds normal forms, so it must be searched with the normal
        // form and not with the scanned text.
        if (!q.isEmpty() || leitura.lidas.contains(e.normalizada)) {
            r.recusa = recusa(tr("Etiqueta já Lida!"), 30);
            return r;
        }
    }

    SqlQuery reg(*m_db);
    reg.setSql(QStringLiteral(
        "SELECT /*PRG#7794*/ R.ID_CARCACA_PESAGEM, R.ID_ENDERECO_ALMOXARIFADO, R.DATA_ABATE, R.ID_ESPECIE, "
        "R.ID_TIPIFICACAO, R.ID_QUALIDADE, COALESCE(R.RESULTADO_CLASSIFICACAO, 'AA') "
        "RESULTADO_CLASSIFICACAO, "
        "COALESCE(I.MESES_INICIO, 0) IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) IDADE_MAXIMA "
        "FROM ZELTA_PEC.REGISTRO_ABATE R LEFT JOIN ZELTA_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE "
        "WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"));
    reg.bind(QStringLiteral("ID_REGISTRO_ABATE"), e.idRegistroAbate);
    reg.open();
    if (reg.isEmpty()) {
        r.recusa = recusa(tr("Registro Abate (%1) não encontrado!").arg(e.idRegistroAbate), 20);
        return r;
    }
    // A null id becomes 0 here, and 0 is what the next two steps take as "no carcass weighing".
    r.idCarcacaPesagem = reg.value(QStringLiteral("ID_CARCACA_PESAGEM")).toDouble();
    r.idEnderecoAlmoxarifado = reg.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    r.idEspecie = reg.value(QStringLiteral("ID_ESPECIE"));
    r.idTipificacao = reg.value(QStringLiteral("ID_TIPIFICACAO"));
    r.idQualidade = reg.value(QStringLiteral("ID_QUALIDADE"));
    r.minimoMesesCronologia = reg.value(QStringLiteral("IDADE_MINIMA")).toDouble();
    r.maximoMesesCronologia = reg.value(QStringLiteral("IDADE_MAXIMA")).toDouble();
    r.dataAbate = reg.value(QStringLiteral("DATA_ABATE"));
    // A piece received traced from another plant has no carcass weighing
    // here: its quarter's box, received as traced carcass ('R'), export
    // ('E') or purchase ('C'), stands for it.
    if (r.idCarcacaPesagem == 0) {
        SqlQuery q(*m_db);
        q.setSql(QStringLiteral(
            "SELECT RE.TIPO_RECEPCAO FROM ZELTA_PCP.QUARTEIO Q "
            "JOIN ZELTA_PCP.LOTE_ENTRADA E ON E.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
            "JOIN ZELTA_VEN.ITEM_RECEPCAO_PRODUTO I ON I.ID_ITEM_RECEPCAO_PRODUTO = "
            "E.ID_ITEM_RECEPCAO_PRODUTO "
            "JOIN ZELTA_PCP.RECEPCAO_ITEM_RASTREADO R "
            "ON R.ID_RECEPCAO_ITEM_RASTREADO = I.ID_RECEPCAO_ITEM_RASTREADO "
            "JOIN ZELTA_VEN.RECEPCAO_PRODUTO RE ON RE.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO "
            "WHERE Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND Q.BANDA = :BANDA AND Q.TIPO_PECA = "
            ":TIPO_PECA "
            "AND Q.DATA_ESTORNO IS NULL AND RE.TIPO_RECEPCAO IN ('R', 'E', 'C') LIMIT 1"));
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), e.idRegistroAbate);
        q.bind(QStringLiteral("BANDA"), e.letraBanda());
        q.bind(QStringLiteral("TIPO_PECA"), e.tipoPeca);
        q.open();
        // The 1 set below is a marker that gets the piece past the next test, not an id read from
        // a weighing. It also travels on to the origin and market checks as the carcass weighing
        // id.
        if (!q.isEmpty())
            r.idCarcacaPesagem = 1;
    }
    if (r.idCarcacaPesagem == 0) {
        r.recusa = recusa(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20);
        return r;
    }

    const QDate entrada = m_ctx.dataAbate.toDate();
    const QDate abate = r.dataAbate.toDate();
    // The dates are compared only when the entry has one. An entry of 10/03 refuses a carcass of
    // 11/03, and also a record with no slaughter date, since an invalid date differs from a valid
    // one.
    if (entrada.isValid() && abate != entrada) {
        r.recusa =
            recusa(tr("Operação não permitida!\nEsta etiqueta pertence ao abate de \"%1\", diferente da "
                      "data de abate informada no lote \"%2\"!")
                       .arg(Formats::date(abate), Formats::date(entrada)),
                   20);
        return r;
    }

    // The origin the line allows, for every carcass (also one of a rack).
    const QString banda = QString::number(e.banda);
    // An empty text means the origin is allowed. The band goes over as a digit, which
    // DestinationRequirements turns into its letter, and the null stands for the entry lot, which
    // a label reading does not have.
    if (const QString origem = m_destino->ProcedenciaRecusadaNaOP(r.idCarcacaPesagem, QVariant(), banda,
                                                                  leitura.idOrdemProducao);
        !origem.isEmpty()) {
        r.recusa = LabelRefusal::de(origem, 20, Forma::RecusaEtiqueta);
        r.recusa.janela = LabelRefusal::Janela::Erro;
        return r;
    }

    DestinationRequirements::Carcaca c;
    c.idOrdemProducao = leitura.idOrdemProducao;
    // Giving the slaughter record id spares the market check its lookup by box number, which it
    // makes only when this id is 0. The fields about boxes keep their defaults, as the piece read
    // is a carcass and not a box.
    c.idRegistroAbate = double(e.idRegistroAbate);
    c.idCarcacaPesagem = r.idCarcacaPesagem;
    c.minimoMesesCronologia = r.minimoMesesCronologia;
    c.maximoMesesCronologia = r.maximoMesesCronologia;
    c.formaMovimentacao = leitura.formaMovimentacao;
    c.lendoGancheira = leitura.lendoGancheira;
    const DestinationRequirements::Resultado d = m_destino->ValidaMercadoDestinoCarcaca(c, banda);
    if (!d.aceito) {
        r.recusa = recusa(d.mensagem, d.fonte);
        return r;
    }

    // Tested last on purpose to the result: semProduto is set only for a piece that passed
    // everything else, so typing the product is what remains to be done. A piece with another
    // fault shows that fault first.
    if (leitura.codigoProduto.trimmed().isEmpty()) {
        r.recusa = LabelRefusal::de(tr("É necessário informar o produto!"), 20, Forma::RecusaEtiqueta);
        r.recusa.janela = LabelRefusal::Janela::Informacao;
        r.semProduto = true;
        return r;
    }
    return r;
}
