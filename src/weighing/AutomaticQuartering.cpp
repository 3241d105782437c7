/*
 * Answers two questions with one query each: whether a product code is flagged for automatic
 * quartering, and which open carcass-rail table the company has. Neither answer is kept, so a
 * repeated call reads the database again. A 0 from the table lookup is the case the refusal text
 * describes, with the company's code filled in.
 */
#include "AutomaticQuartering.h"

#include "db/SqlQuery.h"

AutomaticQuartering::AutomaticQuartering(db::Database &db, int codigoEmpresa)
    : m_db(&db), m_codigoEmpresa(codigoEmpresa)
{
}

bool AutomaticQuartering::produtoQuarteioAutomatico(const QString &codigoProduto)
{
    bool ok = false;
    // The trimmed text must be a whole number: " 120 " is searched as 120, while an empty or
    // lettered code returns false before any query.
    const qint64 codigo = codigoProduto.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    db::SqlQuery q(*m_db);
    q.setSql(QStringLiteral(
        "SELECT PKG_REGRA_QUARTEIO_AUTOMATICO.PRODUTO_QUARTEIO_AUTOMATICO(PR.SEQUENCIAL_PRODUTO) "
        "QUARTEIO_AUTOMATICO FROM ZELTA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
    q.open();
    return !q.isEmpty() && q.value(0).toInt() == 1;
}

qint64 AutomaticQuartering::LocalizaOPTendal()
{
    db::SqlQuery q(*m_db);
    q.setSql(
        QStringLiteral("SELECT DISTINCT H.ID_TABELA_PCP FROM ZELTA_PCP.HISTORICO_HORAS_TABELA_PCP H "
                       "JOIN ZELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP "
                       "JOIN ZELTA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO "
                       "WHERE T.ORIGEM = 'T' AND H.SITUACAO = 'A' AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                       "AND H.DATA_FIM IS NULL ORDER BY H.ID_TABELA_PCP DESC"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_codigoEmpresa);
    q.open();
    // The descending order makes the highest id win when several tables are open.
    return q.isEmpty() ? 0 : q.value(0).toLongLong();
}

QString AutomaticQuartering::mensagemSemTendal() const
{
    return tr("Não é possível iniciar/estornar a pesagem! \nNão existe Ordem de Produção Tendal ativa  para "
              "a "
              "empresa %1 !")
        .arg(m_codigoEmpresa);
}
