/*
 * Loads the label settings the station keeps for an order. The constructor fixes the SQL texts,
 * and abre binds and opens them in an order that matters: the destination gives FpLayout, layouts
 * combines it with the materials' and the line's layouts, and the result fills IN-list 33 before
 * Q_Grf is opened.
 */
#include "StationLabels.h"

#include "weighing/sql/PesagemDesossaDetalheSql.h"
#include "core/SqlHelpers.h"

namespace Sql = PesagemDesossaDetalheSql;

StationLabels::StationLabels(db::Database &database)
    : Q_ParametrosVendas(database), Q_ParametroNumeroEtiqueta(database), Q_VerificaDestino(database),
      Q_EtiquetasMaterial(database), Q_Grf(database), m_db(&database)
{
    Q_ParametrosVendas.setSql(Sql::parametrosVendas());
    Q_ParametroNumeroEtiqueta.setSql(Sql::parametroNumeroEtiqueta());
    Q_VerificaDestino.setSql(Sql::verificaDestino());
    Q_EtiquetasMaterial.setSql(Sql::etiquetasMaterial());
    Q_Grf.setSql(Sql::grf());
}

void StationLabels::abre(int empresa, const QVariant &idOrdem, const QVariant &layoutLinha)
{
    Q_ParametrosVendas.close();
    Q_ParametrosVendas.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_ParametrosVendas.open();
    Q_ParametroNumeroEtiqueta.close();
    Q_ParametroNumeroEtiqueta.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Q_ParametroNumeroEtiqueta.open();
    {
        db::SqlQuery ue(*m_db);
        ue.setSql(Sql::habilitadoUe());
        ue.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
        ue.open();
        // Only an explicit 1 enables it; a missing row or a null counts as no.
        const QVariant habilitado = ue.isEmpty() ? QVariant() : ue.value(QStringLiteral("HABILITADO_UE"));
        habilitadoUE = !habilitado.isNull() && habilitado.toInt() == 1;
    }

    Q_VerificaDestino.close();
    Q_VerificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    Q_VerificaDestino.open();
    FpLayout = Q_VerificaDestino.isEmpty() ? QVariant() : Q_VerificaDestino.value(QStringLiteral("LAYOUT"));

    // The list is emptied first so that layouts of an earlier opening do not remain under key 33.
    LimpaClausulaIn(*m_db, 33);
    InsereClausulaIn(*m_db, 33, layouts(idOrdem, layoutLinha));
    Q_Grf.close();
    Q_Grf.open();
}

QList<qlonglong> StationLabels::layouts(const QVariant &idOrdemProducao, const QVariant &layoutLinha)
{
    Q_EtiquetasMaterial.close();
    Q_EtiquetasMaterial.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    Q_EtiquetasMaterial.open();
    QList<qlonglong> lista;
    if (!FpLayout.isNull())
        lista << FpLayout.toLongLong();
    const int c = Q_EtiquetasMaterial.fieldIndex(QStringLiteral("ID_LAYOUT_EXP"));
    for (int r = 0; r < Q_EtiquetasMaterial.recordCount(); ++r)
        lista << Q_EtiquetasMaterial.value(r, c).toLongLong();
    if (!layoutLinha.isNull())
        lista << layoutLinha.toLongLong();
    return lista;
}
