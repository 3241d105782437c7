// Second copies and their releases, called by hand from an operator's own
// login as psql would: a copy needs a release that a supervisor allowed to
// print second copies gave this very session on his own login, unused and
// recent; a copy that did not print is marked undone and its row stays.
// Every refused call leaves the database as it was. The audit tables keep
// their rows against their writer role too.

#include "SchemaProbe.h"
#include "TestDatabase.h"
#include "db/Database.h"

#include <QTest>
#include <memory>

using db::Database;
using namespace schemaprobe;

class ForgedReleasesTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_admin; // the clone, as the cluster's administrator
    qlonglong m_caixa = 0;

    QString sessionOf(Database &db) { return rows(db, QStringLiteral("SELECT zelta.id_sessao()")).value(0); }

    // The supervisor, on his own login, releases the given session.
    void release(const QString &function, const QString &session)
    {
        auto supervisor = login(m_test, Supervisor);
        QCOMPARE(stateOf(*supervisor, QStringLiteral("SELECT pkg_liberacao.%1(:SESSAO)").arg(function),
                         {{QStringLiteral("SESSAO"), session}}),
                 QStringLiteral("ok"));
    }

    // What a refused call must leave as it was: the copies (and those
    // undone), the box's mark, the releases, the weighing log, the order
    // a release could close.
    QStringList snapshot()
    {
        return rows(m_admin, QStringLiteral(R"(
            SELECT (SELECT count(*) FROM zelta_pcp.segunda_via),
                   (SELECT count(*) FROM zelta_pcp.segunda_via WHERE data_desfeito IS NOT NULL),
                   (SELECT segunda_via FROM zelta_pcp.lote_entrada WHERE id_lote_entrada = :CAIXA),
                   (SELECT count(*) FROM zelta_pec.liberacao_pesagem_desossa),
                   (SELECT count(*) FROM zelta_pec.pesagem_desossa_log),
                   (SELECT COALESCE(situacao, '-') FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 1003))"),
                    {{QStringLiteral("CAIXA"), m_caixa}});
    }

    static QString grava()
    {
        return QStringLiteral("SELECT pkg_retorno_desossa.grava_segunda_via(:CAIXA, 1, 'DEMO')");
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_admin.open(m_test.conninfo());
        const QStringList caixa = rows(
            m_admin, QStringLiteral("SELECT id_lote_entrada FROM zelta_pcp.lote_entrada WHERE numero_caixa = "
                                    "'0000910003' AND expedido = 0 AND id_item_pedido_lote IS NULL"));
        QCOMPARE(caixa.size(), 1);
        m_caixa = caixa.first().toLongLong();
    }

    // The supervisor may print second copies again after a row took it away.
    void init()
    {
        m_admin.execute(
            QStringLiteral("UPDATE zelta_rh.funcionario SET ativo = 1, permite_impressao_2_via = 1 "
                           "WHERE username = 'SUPERVISOR'"));
    }

    // Each row: what happened before on the operator's session (`before`,
    // steps in order), then the call `sql` by `user` (the operator's same
    // session when it is "operador", else a login of its own), refused with
    // `state` and nothing written.
    //   copy-release     the supervisor releases a second copy for the session
    //   weighing-release the supervisor releases a protected action of the weighing
    //   other-release    the supervisor releases a second copy for another session
    //   copy             the session records a copy (it must succeed)
    //   undo             the session undoes the copy it recorded
    //   age              the session's releases are six minutes older
    //   revoke           the supervisor may no longer print second copies
    void refusedCallsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message"); // the refusal the operator reads; %1 the copy's id

        const QString desfaz = QStringLiteral("SELECT pkg_retorno_desossa.desfaz_segunda_via(:COPIA)");
        const QString nomeado =
            QStringLiteral("SELECT pkg_retorno_desossa.grava_segunda_via(:CAIXA, 1, 'X', 'supervisor')");
        const QStringList gravada{QStringLiteral("copy-release"), QStringLiteral("copy")};
        const QString semLiberacao = QStringLiteral("Operação sem liberação do supervisor.");
        const QString semPermissao =
            QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta! "
                           "Verifique as permissões no cadastro de funcionário!");
        const QString negado = QStringLiteral("42501");

        QTest::newRow("a copy without a release")
            << QStringList() << Operador << grava() << "ZP001" << semLiberacao;
        QTest::newRow("a copy with a release of another session")
            << QStringList{QStringLiteral("other-release")} << Operador << grava() << "ZP001" << semLiberacao;
        QTest::newRow("a copy with the release a copy used already")
            << gravada << Operador << grava() << "ZP001" << semLiberacao;
        QTest::newRow("a copy with a release older than five minutes")
            << QStringList{QStringLiteral("copy-release"), QStringLiteral("age")} << Operador << grava()
            << "ZP001" << semLiberacao;
        QTest::newRow("a copy with a release to close an order")
            << QStringList{QStringLiteral("weighing-release")} << Operador << grava() << "ZP001"
            << semLiberacao;
        QTest::newRow("a copy released by a supervisor who may no longer")
            << QStringList{QStringLiteral("copy-release"), QStringLiteral("revoke")} << Operador << grava()
            << "ZP001" << semPermissao;
        QTest::newRow("an operator who names a supervisor")
            << QStringList() << Operador << nomeado << "42883" << QString();
        QTest::newRow("an operator who names a supervisor, with a release at hand")
            << QStringList{QStringLiteral("copy-release")} << Operador << nomeado << "42883" << QString();
        QTest::newRow("an operator who releases his own session")
            << QStringList() << Operador << "SELECT pkg_liberacao.libera_segunda_via(zelta.id_sessao())"
            << "ZP001" << semPermissao;
        QTest::newRow("a copy's release closing an order")
            << QStringList{QStringLiteral("copy-release")} << Operador
            << "SELECT pkg_ordem_producao.encerra_ordem_manual(1003)"
            << "ZP001" << semLiberacao;
        QTest::newRow("a copy's release used directly")
            << QStringList{QStringLiteral("copy-release")} << Operador
            << "SELECT pkg_liberacao.usa_liberacao_segunda_via()" << negado << QString();
        QTest::newRow("a release of a copy forged")
            << QStringList() << Operador
            << "INSERT INTO zelta_pec.liberacao_pesagem_desossa (usuario_liberacao, session_id, segunda_via) "
               "VALUES ('SUPERVISOR', zelta.id_sessao(), 1)"
            << negado << QString();
        QTest::newRow("undoing a copy twice")
            << QStringList{QStringLiteral("copy-release"), QStringLiteral("copy"), QStringLiteral("undo")}
            << Operador << desfaz << "ZP001"
            << "Segunda via %1 já desfeita.";
        QTest::newRow("undoing another operator's copy") << gravada << Operador2 << desfaz << "ZP001"
                                                         << "Segunda via %1 não localizada.";
        QTest::newRow("deleting a copy row")
            << gravada << Operador << "DELETE FROM zelta_pcp.segunda_via WHERE id_segunda_via = :COPIA"
            << negado << QString();
        QTest::newRow("deleting every copy row")
            << gravada << Operador << "DELETE FROM zelta_pcp.segunda_via" << negado << QString();
        QTest::newRow("truncating the copies")
            << gravada << Operador << "TRUNCATE zelta_pcp.segunda_via" << negado << QString();
        QTest::newRow("marking a copy undone directly") << gravada << Operador
                                                        << "UPDATE zelta_pcp.segunda_via SET data_desfeito = "
                                                           "LOCALTIMESTAMP, usuario_desfeito = 'OPERADOR'"
                                                        << negado << QString();
        QTest::newRow("renaming who released a copy")
            << gravada << Operador << "UPDATE zelta_pcp.segunda_via SET liberado_por = 'OUTRO'" << negado
            << QString();
    }

    void refusedCallsWriteNothing()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, user);
        QFETCH(QString, sql);
        QFETCH(QString, state);
        QFETCH(QString, message);

        auto operador = login(m_test, Operador);
        const QString sessao = sessionOf(*operador);
        QVERIFY(!sessao.isEmpty());
        qlonglong copia = 0;
        for (const QString &step : before) {
            if (step == QLatin1String("copy-release")) {
                release(QStringLiteral("libera_segunda_via"), sessao);
            } else if (step == QLatin1String("weighing-release")) {
                release(QStringLiteral("libera_sessao"), sessao);
            } else if (step == QLatin1String("other-release")) {
                auto outra = login(m_test, Operador);
                release(QStringLiteral("libera_segunda_via"), sessionOf(*outra));
            } else if (step == QLatin1String("copy")) {
                const QStringList id = rows(*operador, grava(), {{QStringLiteral("CAIXA"), m_caixa}});
                QCOMPARE(id.size(), 1);
                copia = id.first().toLongLong();
                QVERIFY2(copia > 0, qPrintable(id.first()));
            } else if (step == QLatin1String("undo")) {
                QCOMPARE(stateOf(*operador,
                                 QStringLiteral("SELECT pkg_retorno_desossa.desfaz_segunda_via(:COPIA)"),
                                 {{QStringLiteral("COPIA"), copia}}),
                         QStringLiteral("ok"));
            } else if (step == QLatin1String("age")) {
                m_admin.execute(
                    QStringLiteral("UPDATE zelta_pec.liberacao_pesagem_desossa "
                                   "SET data = data - INTERVAL '6 minutes' WHERE session_id = $1"),
                    {sessao});
            } else if (step == QLatin1String("revoke")) {
                m_admin.execute(QStringLiteral("UPDATE zelta_rh.funcionario SET permite_impressao_2_via = 0 "
                                               "WHERE username = 'SUPERVISOR'"));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }

        const QStringList antes = snapshot();
        std::unique_ptr<Database> outro;
        Database *quem = operador.get();
        if (user != Operador) {
            outro = login(m_test, user);
            quem = outro.get();
        }
        db::SqlQuery chamada(*quem);
        QString estado = QStringLiteral("ok"), recusa;
        try {
            open(chamada, {sql}, {{QStringLiteral("CAIXA"), m_caixa}, {QStringLiteral("COPIA"), copia}});
        } catch (const db::DbError &error) {
            estado = error.sqlState();
            recusa = error.message();
        }
        QCOMPARE(estado, state);
        if (!message.isEmpty())
            QCOMPARE(recusa, QString(message).replace(QLatin1String("%1"), QString::number(copia)));
        QCOMPARE(snapshot(), antes);
    }

    // The sound path: the supervisor releases the operator's session on his
    // own login; the operator records the copy, which names the supervisor
    // and the release, and marks the box. Undoing a copy marks its row
    // undone by the operator, the row staying; the box keeps its mark while
    // another copy of it stands, and gets back the one it had before its
    // first copy when none does, whatever order the copies are undone in.
    void releasedCopiesAreRecordedAndTheirUndoIsMarked()
    {
        m_admin.execute(QStringLiteral(
            "INSERT INTO zelta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
            "codigo_almoxarifado, id_linha_producao) VALUES (900101, 'FORJADA01', 3, 5, 10, 1)"));
        auto operador = login(m_test, Operador);
        const QString sessao = sessionOf(*operador);
        const Binds caixa{{QStringLiteral("CAIXA"), 900101}};
        QStringList liberacoes, copias;
        for (int i = 0; i < 2; ++i) {
            auto supervisor = login(m_test, Supervisor);
            liberacoes << rows(*supervisor,
                               QStringLiteral("SELECT pkg_liberacao.libera_segunda_via(:SESSAO)"),
                               {{QStringLiteral("SESSAO"), sessao}})
                              .value(0);
            QVERIFY2(liberacoes.last().toLongLong() > 0, qPrintable(liberacoes.last()));
            copias << rows(*operador, grava(), caixa).value(0);
            QVERIFY2(copias.last().toLongLong() > 0, qPrintable(copias.last()));
        }
        const QString registros = QStringLiteral(R"(
            SELECT s.usuario, s.liberado_por, s.id_liberacao_pesagem_desossa, s.segunda_via_anterior,
                   COALESCE(s.usuario_desfeito, '-'), s.data_desfeito IS NOT NULL, l.segunda_via
              FROM zelta_pcp.segunda_via s
              JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = s.id_lote_entrada
             WHERE s.id_lote_entrada = :CAIXA
             ORDER BY s.id_segunda_via)");
        QCOMPARE(rows(m_admin, registros, caixa),
                 (QStringList{QStringLiteral("OPERADOR|SUPERVISOR|%1|0|-|f|1").arg(liberacoes.at(0)),
                              QStringLiteral("OPERADOR|SUPERVISOR|%1|1|-|f|1").arg(liberacoes.at(1))}));

        const QString desfaz = QStringLiteral("SELECT pkg_retorno_desossa.desfaz_segunda_via(:COPIA)");
        QCOMPARE(stateOf(*operador, desfaz, {{QStringLiteral("COPIA"), copias.at(0)}}), QStringLiteral("ok"));
        QCOMPARE(rows(m_admin, registros, caixa),
                 (QStringList{QStringLiteral("OPERADOR|SUPERVISOR|%1|0|OPERADOR|t|1").arg(liberacoes.at(0)),
                              QStringLiteral("OPERADOR|SUPERVISOR|%1|1|-|f|1").arg(liberacoes.at(1))}));
        QCOMPARE(stateOf(*operador, desfaz, {{QStringLiteral("COPIA"), copias.at(1)}}), QStringLiteral("ok"));
        QCOMPARE(
            rows(m_admin, registros, caixa),
            (QStringList{QStringLiteral("OPERADOR|SUPERVISOR|%1|0|OPERADOR|t|0").arg(liberacoes.at(0)),
                         QStringLiteral("OPERADOR|SUPERVISOR|%1|1|OPERADOR|t|0").arg(liberacoes.at(1))}));
    }

    // The role the audit routines write with appends to the audit tables and
    // never deletes, empties or rewrites them; of a second copy it may only
    // mark, once, that it was undone. Run as that role inside a transaction
    // that is rolled back, with a copy standing and one undone.
    void writerRoleKeepsAuditRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("state");
        QTest::newRow("delete from the weighing log") << "DELETE FROM zelta_pec.pesagem_desossa_log"
                                                      << "42501";
        QTest::newRow("empty the weighing log") << "TRUNCATE zelta_pec.pesagem_desossa_log"
                                                << "42501";
        QTest::newRow("rewrite the weighing log") << "UPDATE zelta_pec.pesagem_desossa_log SET username = 'X'"
                                                  << "42501";
        QTest::newRow("delete from the release log") << "DELETE FROM zelta_pec.liberacao_pesagem_desossa"
                                                     << "42501";
        QTest::newRow("empty the release log") << "TRUNCATE zelta_pec.liberacao_pesagem_desossa"
                                               << "42501";
        QTest::newRow("rewrite the release log")
            << "UPDATE zelta_pec.liberacao_pesagem_desossa SET usuario_liberacao = 'X'"
            << "42501";
        QTest::newRow("delete from the graphics log") << "DELETE FROM zelta_pcp.arquivos_grf_impressao"
                                                      << "42501";
        QTest::newRow("empty the graphics log") << "TRUNCATE zelta_pcp.arquivos_grf_impressao"
                                                << "42501";
        QTest::newRow("rewrite the graphics log")
            << "UPDATE zelta_pcp.arquivos_grf_impressao SET usuario_impressao = 'X'"
            << "42501";
        QTest::newRow("delete second copies") << "DELETE FROM zelta_pcp.segunda_via"
                                              << "42501";
        QTest::newRow("empty second copies") << "TRUNCATE zelta_pcp.segunda_via"
                                             << "42501";
        QTest::newRow("rewrite who released a second copy")
            << "UPDATE zelta_pcp.segunda_via SET liberado_por = 'X'"
            << "42501";
        QTest::newRow("move a second copy to another box")
            << "UPDATE zelta_pcp.segunda_via SET id_lote_entrada = 0"
            << "42501";
        QTest::newRow("mark a second copy undone")
            << "UPDATE zelta_pcp.segunda_via SET data_desfeito = LOCALTIMESTAMP, usuario_desfeito = 'X' "
               "WHERE data_desfeito IS NULL"
            << "ok";
        QTest::newRow("mark an undone copy undone again")
            << "UPDATE zelta_pcp.segunda_via SET data_desfeito = LOCALTIMESTAMP, usuario_desfeito = 'X' "
               "WHERE data_desfeito IS NOT NULL"
            << "ZP001";
        QTest::newRow("stand an undone copy again")
            << "UPDATE zelta_pcp.segunda_via SET data_desfeito = NULL, usuario_desfeito = NULL "
               "WHERE data_desfeito IS NOT NULL"
            << "ZP001";
        QTest::newRow("append to the release log") << "INSERT INTO zelta_pec.liberacao_pesagem_desossa "
                                                      "(usuario_liberacao, session_id) VALUES ('X', 'Y')"
                                                   << "ok";
    }

    void writerRoleKeepsAuditRows()
    {
        QFETCH(QString, sql);
        QFETCH(QString, state);
        m_admin.startTransaction();
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, "
                           "usuario, liberado_por, "
                           "data_desfeito, usuario_desfeito) VALUES (0, 1, 'X', 'Y', NULL, NULL), "
                           "(0, 1, 'X', 'Y', LOCALTIMESTAMP, 'X')"));
        m_admin.execute(QStringLiteral("SET LOCAL ROLE zelta_owner"));
        const QString result = stateOf(m_admin, sql);
        m_admin.rollback();
        QCOMPARE(result, state);
    }
};

QTEST_GUILESS_MAIN(ForgedReleasesTest)
#include "tst_forgedreleases.moc"
