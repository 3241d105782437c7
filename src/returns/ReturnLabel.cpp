/*
 * Reads one stored box into a map of layout values and hands the map, with the layout's number, to
 * a composer that returns the printer's bytes. A box that is not found comes back as a label with
 * found false, not as an exception, so callers test that before using the rest. The composer is
 * passed in by the caller; one shared by the whole module is kept here for windows to fetch.
 */
#include "ReturnLabel.h"

#include "db/SqlQuery.h"

#include <stdexcept>

namespace {
// The static is created empty on first use, so it does not depend on the initialization order of
// other files. Returning a reference lets the setter and the getter work on the same object.
LabelComposer &composerDoModulo()
{
    static LabelComposer composer;
    return composer;
}
} // namespace

void ReturnLabel::setModuleComposer(LabelComposer composer)
{
    composerDoModulo() = std::move(composer);
}

const LabelComposer &ReturnLabel::moduleComposer()
{
    return composerDoModulo();
}

ReturnLabel ReturnLabel::read(db::Database &db, qint64 idLoteEntrada)
{
    db::SqlQuery q(db);
    // The MIN subqueries keep the result at one row per box: if the product's materials name
    // layouts 12 and 7, layout 7 is taken. The left joins keep a box without lot parameters or a
    // production line, leaving NUMERO_LOTE or the company and factory null. In PESO_BRUTO a null
    // counts as zero, so a weight of 12.5 with no tare gives 12.5, and with a tare of 0.4 gives
    // 12.9.
    q.setSql(QStringList{
        QStringLiteral(
            "SELECT /*PRG #8214*/ L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.PESO, L.QUANTIDADE, L.TARA_TOTAL,"),
        QStringLiteral(
            "       L.DATA_PRODUCAO, L.DATA_VALIDADE, L.DATA_IMPRESSA, L.CODIGO_SIF, L.ID_TABELA_PCP,"),
        QStringLiteral("       L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,"),
        QStringLiteral("       P.IMPRIMIR_ETIQUETA_PRODUCAO,"),
        QStringLiteral("       (SELECT MIN(M.ID_LAYOUT_EXP) FROM ZELTA_MAT.MATERIAL M"),
        QStringLiteral("         WHERE M.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO) ID_LAYOUT_EXP,"),
        QStringLiteral("       (SELECT MIN(I.ID_IDIOMA) FROM ZELTA_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("         WHERE I.ID_TABELA_PCP = L.ID_TABELA_PCP) ID_IDIOMA,"),
        QStringLiteral("       COALESCE(L.PESO, 0) + COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO,"),
        QStringLiteral("       COALESCE(L.TARA_CAIXA, 0) TARA_CAIXA, COALESCE(L.TARA_EMBALAGEM, 0) TARA_EMBALAGEM,"),
        QStringLiteral("       PL.NUMERO_LOTE, LI.CODIGO_EMPRESA, LI.CODIGO_FABRICA"),
        QStringLiteral("  FROM ZELTA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN ZELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE"),
        QStringLiteral("  LEFT JOIN ZELTA_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
    });
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada);
    q.open();
    ReturnLabel label;
    if (q.isEmpty())
        return label;
    label.found = true;
    // A null flag converts to 0 and so means that the label is not printed.
    label.imprime = q.value(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")).toInt() == 1;
    // A product without a layout gives null, which becomes 0 here and is refused later by compose.
    label.idLayout = q.value(QStringLiteral("ID_LAYOUT_EXP")).toLongLong();
    label.numeroCaixa = q.value(QStringLiteral("NUMERO_CAIXA")).toString().trimmed();
    // These names must match the query's columns; a new layout value has to be added in both
    // places. The print flag and the layout number stay out because they have fields of their own.
    const QStringList campos{
        QStringLiteral("ID_LOTE_ENTRADA"),    QStringLiteral("NUMERO_CAIXA"),   QStringLiteral("PESO"),
        QStringLiteral("QUANTIDADE"),         QStringLiteral("TARA_TOTAL"),     QStringLiteral("DATA_PRODUCAO"),
        QStringLiteral("DATA_VALIDADE"),      QStringLiteral("DATA_IMPRESSA"),  QStringLiteral("CODIGO_SIF"),
        QStringLiteral("ID_TABELA_PCP"),      QStringLiteral("SEQUENCIAL_PRODUTO"),
        QStringLiteral("CODIGO_PRODUTO"),     QStringLiteral("DESCRICAO_PRODUTO"),
        QStringLiteral("ID_IDIOMA"),          QStringLiteral("PESO_BRUTO"),     QStringLiteral("TARA_CAIXA"),
        QStringLiteral("TARA_EMBALAGEM"),     QStringLiteral("NUMERO_LOTE"),    QStringLiteral("CODIGO_EMPRESA"),
        QStringLiteral("CODIGO_FABRICA"),
    };
    for (const QString &campo : campos)
        label.params.insert(campo, q.value(campo));
    // The same values under the second names a layout may use. EMPRESA repeats CODIGO_EMPRESA, so
    // code that replaces one has to replace the other.
    label.params.insert(QStringLiteral("PESO_LIQUIDO"), q.value(QStringLiteral("PESO")));
    label.params.insert(QStringLiteral("DATA"), q.value(QStringLiteral("DATA_PRODUCAO")));
    label.params.insert(QStringLiteral("EMPRESA"), q.value(QStringLiteral("CODIGO_EMPRESA")));
    // The label job's fields a return box has no value for: a layout that
    // names them gets them empty.
    for (const char *vazio : {"CLIENTE", "PRODUTO_SIMILAR", "SEQUENCIAL_PRODUTO_SIMILAR", "ID_CARCACA_PESAGEM",
                              "CRACHA", "DATA_ABATE", "ID_PALLET", "ID_GANCHEIRA", "BANDA", "ID_ITEM_TABELA_PCP",
                              "RASTREABILIDADE"})
        label.params.insert(QString::fromLatin1(vazio), QVariant());
    return label;
}

QByteArray ReturnLabel::compose(const LabelComposer &composer) const
{
    // Calling an empty std::function would throw bad_function_call, which has no text meant for
    // the operator.
    if (!composer)
        throw std::runtime_error(tr("Composição de etiquetas não disponível.").toStdString());
    if (idLayout <= 0)
        throw std::runtime_error(
            tr("Verifique a existência do Layout Informado(%1)!").arg(idLayout).toStdString());
    return composer(idLayout, params);
}
