// Production stop control against the demo plant (company 2 uses it; the
// machine's station weighed on line 6, table 601, today).

#include "ScriptedPrompt.h"
#include "SettableClock.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "stops/ProductionStopControl.h"

#include <QSignalSpy>
#include <QTest>

using db::Database;
using db::SqlQuery;

namespace {

// The four messages are compared whole with what the prompt recorded, so a change of wording,
// accent or punctuation in the control breaks these tests.
const QString SemOrdemAtiva = QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.");
const QString MotivoObrigatorio = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
const QString ErroInsercao = QStringLiteral("Erro na inserção da Parada!");
const QString ErroGravacao = QStringLiteral("Erro ao gravar o motivo da parada!");
constexpr qint64 Linha = 6;
constexpr qint64 TabelaDoDia = 601;
// The demo data holds no weighing of this station on table 602, and that is what makes the control
// find no active order.
constexpr qint64 TabelaSemPesagens = 602;

// Seconds of a chronometer text "hh:mm:ss".
qint64 seconds(const QString &text)
{
    // "02:00:05" gives 2 * 3600 + 0 * 60 + 5 = 7205. A text without exactly three parts gives -1,
    // which fails the lower bounds the tests put on the elapsed time.
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.size() == 3
               ? parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong()
               : -1;
}

} // namespace

// Each test builds its own control on m_db, logged in as the operator, while m_admin prepares and
// repairs data the operator may not touch. The control's outcome is then read from three sides:
// its own state and signals, the rows in controle_parada_producao, and the messages caught by
// m_prompt. m_test is declared first, so it is destroyed after the two connections that use its
// database.
class ProductionStopControlTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db;
    Database m_admin;
    ScriptedPrompt m_prompt;

    // No row gives a null QVariant, which toLongLong() turns into 0. It also serves to call a
    // server function through a select.
    QVariant scalar(Database &database, const QString &sql)
    {
        SqlQuery query(database);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.value(0);
    }

    void admin(const QString &sql) { m_admin.execute(sql); }

    // Counts the stops of all stations, the demo's closed ones included, so the tests compare with
    // a count taken beforehand and not with a fixed number.
    qint64 stopCount()
    {
        return scalar(m_db, QStringLiteral("select count(*) from zelta_pcp.controle_parada_producao"))
            .toLongLong();
    }

    // The station's newest stop: id, start, end, operator, line, table, origin, reason.
    QVector<QVariant> newestStop()
    {
        // The newest is the one with the highest id, not the latest start: an idle stop is dated
        // back five minutes and the left-open one two hours. Callers use the columns by position,
        // so a new column belongs at the end.
        SqlQuery query(m_db);
        query.setSql(
            QStringLiteral("select id_controle_parada_producao, data_hora_inicio, data_hora_final, operador, "
                           "id_linha_producao,"
                           "       id_tabela_pcp, origem_parada, id_categoria_parada_motivo"
                           "  from zelta_pcp.controle_parada_producao where estacao_trabalho = :ESTACAO"
                           " order by id_controle_parada_producao desc limit 1"));
        query.bind(QStringLiteral("ESTACAO"), NomeEstacao());
        query.open();
        QVector<QVariant> row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row << query.value(c);
        return row;
    }

    void setIdleMinutes(const QVariant &minutes)
    {
        // The cast gives the parameter a type even when a null QVariant is bound, as the "null"
        // row does.
        SqlQuery update(m_admin);
        update.setSql(QStringLiteral("update zelta_pcp.parametros set tempo_ocioso_ctrl_paradas = "
                                     "CAST(:MINUTOS AS numeric) where codigo_empresa = 2"));
        update.bind(QStringLiteral("MINUTOS"), minutes);
        update.execSql();
    }

    // Touches the first category and its first reason.
    static void chooseFirstReason(ProductionStopControl &control)
    {
        // The order matters: the categories must be open before the first id can be read, and
        // choosing a category is what fills the reasons read for the last call.
        control.abreCategorias();
        control.selecionaCategoria(
            control.Q_CategoriaParada.value(QStringLiteral("ID_CATEGORIA_PARADA")).toLongLong());
        control.selecionaMotivo(
            control.Q_CategoriaParadaMotivo.value(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).toLongLong());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The company is set on m_db because that is the connection the controls use; its 2
        // matches the codigo_empresa that setIdleMinutes updates.
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));
        scalar(m_db, QStringLiteral("select pkg_zelta.set_empresa(2)"));
        m_admin.open(m_test.conninfo());
    }

    // Runs before each data row as well, so a test can compare the complete list of messages with
    // its own expectation.
    void init() { m_prompt.clear(); }

    // No test leaves a stop open for the next one.
    void cleanup()
    {
        // A failed check returns from the test at once, possibly between its REVOKE and its GRANT.
        // Granting again here keeps that failure from spreading to the following tests.
        admin(QStringLiteral(
            "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_controle_parada_producao TO zelta_user"));
        // An open stop of this station would be shown by the next control's gerenciarParada,
        // upsetting that test's signal and stop counts.
        admin(QStringLiteral(
            "update zelta_pcp.controle_parada_producao set data_hora_final = LOCALTIMESTAMP(0),"
            " id_categoria_parada_motivo = 101 where data_hora_final is null"));
        // The other tests count on a limit of 300 seconds, which the null and zero rows take away.
        setIdleMinutes(5);
    }

    void idleIntervalComesFromTheCompany_data()
    {
        QTest::addColumn<QVariant>("minutes");
        QTest::addColumn<int>("intervalMs");
        // Null and zero both fall back to 30 seconds; a real value is converted from minutes, 5 *
        // 60 * 1000 = 300000 ms.
        QTest::newRow("null") << QVariant() << 30000;
        QTest::newRow("zero") << QVariant(0) << 30000;
        QTest::newRow("five minutes") << QVariant(5) << 300000;
    }

    void idleIntervalComesFromTheCompany()
    {
        QFETCH(QVariant, minutes);
        QFETCH(int, intervalMs);
        // Stored before the control is created, so the control can't have picked up the previous
        // row's minutes.
        setIdleMinutes(minutes);
        ProductionStopControl control(m_db);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        QVERIFY(control.ativo());
        QCOMPARE(control.intervaloOcioso(), intervalMs);
        QCOMPARE(control.TimerOcioso.interval(), intervalMs);
        QVERIFY(control.TimerOcioso.isActive());
    }

    void anIdleStopStartsWhenTheIdlenessBegan()
    {
        // Two times are at work: the settable clock decides how long the station has been idle,
        // while the start written to the stop is checked against the server's time. The timer's
        // slot is called directly, so nothing waits for real minutes.
        const QDateTime start = QDateTime::currentDateTime();
        SettableClock clock(start);
        ProductionStopControl control(m_db);
        QSignalSpy shown(&control, &ProductionStopControl::paradaAberta);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        const qint64 before = stopCount();

        // Activity from the weighing station at 3 minutes: at 5 the station
        // has been idle for 2 minutes only, and the timer waits for the rest.
        clock.set(start.addSecs(180));
        control.registraAtividade();
        clock.set(start.addSecs(300));
        control.TimerOciosoTimer();
        QCOMPARE(stopCount(), before);
        // The limit is 300 s and 300 - 180 = 120 s have passed since the activity, so the timer is
        // set again for the remaining 180 s.
        QCOMPARE(control.TimerOcioso.interval(), 180000);
        QVERIFY(control.TimerOcioso.isActive());

        // 480 - 180 = 300 s since the activity: reaching the limit exactly is enough to open the
        // stop.
        clock.set(start.addSecs(480));
        // The server's time is read on both sides of the call because the exact moment of the
        // insertion is unknown; the start must lie between the two readings, each less 300 s.
        const QDateTime serverBefore = DataHoraServidor(m_db);
        control.TimerOciosoTimer();
        const QDateTime serverAfter = DataHoraServidor(m_db);
        QCOMPARE(shown.count(), 1);
        QVERIFY(control.parado());
        // An idle stop opens without any message.
        QVERIFY(m_prompt.messages().isEmpty());
        QCOMPARE(stopCount(), before + 1);
        const QVector<QVariant> stop = newestStop();
        const QDateTime inicio = stop[1].toDateTime();
        QVERIFY2(inicio >= serverBefore.addSecs(-300) && inicio <= serverAfter.addSecs(-300),
                 qPrintable(inicio.toString(Qt::ISODate)));
        // A null end is what marks a stop as open.
        QVERIFY(stop[2].isNull());
        QCOMPARE(stop[3].toString(), QStringLiteral("OPERADOR"));
        QCOMPARE(stop[4].toLongLong(), Linha);
        QCOMPARE(stop[5].toLongLong(), TabelaDoDia);
        QCOMPARE(stop[6].toInt(), 0);
        // The chronometer counts from the dated-back start, so it already shows five minutes when
        // the stop appears. The upper bound allows for the server time gone by since, plus one
        // second for rounding.
        const qint64 elapsed = seconds(control.cronometro());
        QVERIFY2(elapsed >= 300 && elapsed <= 300 + serverBefore.secsTo(DataHoraServidor(m_db)) + 1,
                 qPrintable(control.cronometro()));

        // While the stop is showing, idleness opens no other.
        clock.set(start.addSecs(1200));
        // The last activity is now 1200 - 180 = 1020 s old, far beyond the limit, so it is the
        // open stop that holds back a second one.
        control.TimerOciosoTimer();
        QCOMPARE(stopCount(), before + 1);
        QCOMPARE(shown.count(), 1);
    }

    void withoutAnActiveOrderNothingIsRecorded_data()
    {
        QTest::addColumn<bool>("asked");
        // Both rows must leave the table untouched; they differ in the message, since the operator
        // who asked is told why and the idle timer stays silent.
        QTest::newRow("operator's stop") << true;
        QTest::newRow("idle stop") << false;
    }

    void withoutAnActiveOrderNothingIsRecorded()
    {
        QFETCH(bool, asked);
        const QDateTime start = QDateTime::currentDateTime();
        SettableClock clock(start);
        ProductionStopControl control(m_db);
        QSignalSpy shown(&control, &ProductionStopControl::paradaAberta);
        // The control arrives at table 601 without being told, as the idle test shows, so table
        // 602 is put in its place afterwards.
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        // The station never weighed on this table.
        control.setIdTabelaPCP(TabelaSemPesagens);
        const qint64 before = stopCount();
        if (asked) {
            control.ativaParadaProducao();
        } else {
            // Five full minutes from the start with no activity registered, so the idle limit is
            // reached and the missing order is what stops the recording.
            clock.set(start.addSecs(300));
            control.TimerOciosoTimer();
        }
        QCOMPARE(stopCount(), before);
        QCOMPARE(shown.count(), 0);
        QVERIFY(!control.parado());
        QCOMPARE(m_prompt.texts(), asked ? QStringList{SemOrdemAtiva} : QStringList{});
    }

    void closingNeedsACategoryAndItsReason()
    {
        ProductionStopControl control(m_db);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        control.ativaParadaProducao();
        QVERIFY(control.parado());
        const qint64 id = newestStop()[0].toLongLong();
        control.abreCategorias();
        // The test changes category halfway, so it needs at least two.
        QVERIFY(control.Q_CategoriaParada.recordCount() > 1);

        // Refused twice for the same cause: first with no category chosen, then with a category
        // but no reason.
        QVERIFY(!control.FormCloseQuery());
        QCOMPARE(m_prompt.lastText(), MotivoObrigatorio);
        const qint64 first =
            control.Q_CategoriaParada.value(QStringLiteral("ID_CATEGORIA_PARADA")).toLongLong();
        control.selecionaCategoria(first);
        QVERIFY(!control.FormCloseQuery());
        const qint64 firstReason =
            control.Q_CategoriaParadaMotivo.value(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).toLongLong();
        control.selecionaMotivo(firstReason);
        QCOMPARE(control.vUltimoMotivoParadaSelecioado, firstReason);

        // Another category: its reasons replace the first one's, and the
        // reason touched before no longer counts.
        const qint64 second = control.Q_CategoriaParada.value(1, 0).toLongLong();
        // The id comes from value(1, 0), the second row's first column.
        control.selecionaCategoria(second);
        QCOMPARE(control.vUltimoMotivoParadaSelecioado, 0);
        // A reason outside the open category is ignored, and 0 goes on meaning that none is
        // chosen.
        control.selecionaMotivo(firstReason); // not a reason of this category
        QCOMPARE(control.vUltimoMotivoParadaSelecioado, 0);
        // Cleared so that the list compared below holds the message of this third refusal alone.
        m_prompt.clear();
        QVERIFY(!control.FormCloseQuery());
        QCOMPARE(m_prompt.texts(), QStringList{MotivoObrigatorio});
        QVERIFY(newestStop()[2].isNull());

        const qint64 reason =
            control.Q_CategoriaParadaMotivo.value(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).toLongLong();
        // Asks the table itself whether the reason belongs to the second category, rather than
        // relying on the control's own list.
        QCOMPARE(
            scalar(m_db, QStringLiteral("select id_categoria_parada from zelta_pcp.categoria_parada_motivo"
                                        " where id_categoria_parada_motivo = %1")
                             .arg(reason))
                .toLongLong(),
            second);
        control.selecionaMotivo(reason);
        const QDateTime serverBefore = DataHoraServidor(m_db);
        QVERIFY(control.FormCloseQuery());
        const QDateTime serverAfter = DataHoraServidor(m_db);
        QVERIFY(!control.parado());
        const QVector<QVariant> stop = newestStop();
        // Closing updates the row that was opened; the end is the server's time and the reason is
        // the one touched last.
        QCOMPARE(stop[0].toLongLong(), id);
        QVERIFY(stop[2].toDateTime() >= serverBefore && stop[2].toDateTime() <= serverAfter);
        QCOMPARE(stop[7].toLongLong(), reason);
    }

    void aStopLeftOpenIsShownAgainWithTheNewOperator()
    {
        // Written for this station's name, or neither newestStop nor the control would find it.
        // The operator differs from the one logged in, so that the replacement can be seen.
        admin(
            QStringLiteral("insert into zelta_pcp.controle_parada_producao (id_controle_parada_producao,"
                           " id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador,"
                           " origem_parada) values (nextval('zelta_pcp.sq_controle_parada_producao'), 6, 601,"
                           " '%1', LOCALTIMESTAMP(0) - interval '2 hours', 'SUPERVISOR', 0)")
                .arg(NomeEstacao()));
        const QVector<QVariant> left = newestStop();
        ProductionStopControl control(m_db);
        QSignalSpy shown(&control, &ProductionStopControl::paradaAberta);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        // gerenciarParada alone brings the stop back; nobody asks for it.
        QCOMPARE(shown.count(), 1);
        QVERIFY(control.parado());
        QCOMPARE(control.dataInicial, left[1].toDateTime());
        QCOMPARE(
            control.Q_ControleParadaProducao.value(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).toString(),
            QStringLiteral("DESOSSA SERRA AZUL"));
        const QVector<QVariant> now = newestStop();
        // Same row and same start, with only the operator replaced, so the two hours already lost
        // still count: 2 * 3600 = 7200 s.
        QCOMPARE(now[0], left[0]);
        QCOMPARE(now[1], left[1]);
        QCOMPARE(now[3].toString(), QStringLiteral("OPERADOR"));
        QVERIFY(now[2].isNull());
        QVERIFY(seconds(control.cronometro()) >= 7200);
        chooseFirstReason(control);
        QVERIFY(control.FormCloseQuery());
        QVERIFY(!newestStop()[2].isNull());
    }

    void aDatabaseFailureLosesNoStop_data()
    {
        QTest::addColumn<QString>("routine");
        // The argument types are part of the name in REVOKE and GRANT, so a changed signature of
        // the routine must be changed here and in the transaction test too.
        QTest::newRow("opening") << QStringLiteral("pkg_controle_parada_producao.inicia_parada(bigint, "
                                                   "bigint, bigint, varchar, timestamp, numeric)");
        QTest::newRow("closing") << QStringLiteral(
            "pkg_controle_parada_producao.atualiza_parada(bigint, varchar, timestamp, bigint)");
    }

    void aDatabaseFailureLosesNoStop()
    {
        QFETCH(QString, routine);
        // Tells the two rows apart by the routine's name.
        const bool opening = routine.contains(QLatin1String("inicia"));
        const qint64 before = stopCount();
        QVERIFY(before > 0); // the demo's closed stops
        ProductionStopControl control(m_db);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        if (!opening) {
            control.ativaParadaProducao();
            QVERIFY(control.parado());
            chooseFirstReason(control);
        }
        // For "opening" this is the newest stop before the failure, for "closing" the one just
        // opened; in both cases the failure must leave it as it is.
        const QVector<QVariant> written = newestStop();

        // Taking the right away makes the control's call fail on the server while the connection
        // itself stays good.
        admin(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM zelta_user").arg(routine));
        if (opening)
            control.ativaParadaProducao();
        else
            QVERIFY(control.FormCloseQuery()); // the window closes anyway
        admin(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO zelta_user").arg(routine));

        QCOMPARE(m_prompt.texts(), QStringList{opening ? ErroInsercao : ErroGravacao});
        // A stop that could not be opened is a warning; a reason that could not be saved is an
        // error.
        QCOMPARE(m_prompt.messages().last().kind,
                 opening ? QStringLiteral("warning") : QStringLiteral("error"));
        // False in both cases: the first stop never began, and the second is no longer showing
        // although its row remains open.
        QVERIFY(!control.parado());
        QCOMPARE(stopCount(), opening ? before : before + 1);
        QCOMPARE(newestStop(), written); // the open stop is still open, unchanged

        if (opening) {
            // Nothing of the failed stop is left to write twice.
            control.ativaParadaProducao();
            QVERIFY(control.parado());
            QCOMPARE(stopCount(), before + 1);
        } else {
            // Shown again at the next start.
            ProductionStopControl next(m_db);
            // The second control plays the program's next start and must find the same row by its
            // id.
            QSignalSpy shown(&next, &ProductionStopControl::paradaAberta);
            next.gerenciarParada(TPrograma::EntradaProducao, Linha);
            QCOMPARE(shown.count(), 1);
            QCOMPARE(next.Q_ControleParadaProducao.value(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")),
                     written[0]);
        }
    }

    void aFailureInsideTheStationsWorkLeavesItIntact()
    {
        ProductionStopControl control(m_db);
        control.gerenciarParada(TPrograma::EntradaProducao, Linha);
        // The control shares this connection, so its failing call happens inside the station's
        // transaction. PostgreSQL refuses further commands in a transaction after an error unless
        // it is rolled back, at least to a savepoint.
        m_db.startTransaction();
        m_db.execute(QStringLiteral("insert into zelta.clausula_in (chave, caracter)"
                                    " values (77, 'PALETE EM LEITURA')"));
        admin(QStringLiteral("REVOKE EXECUTE ON FUNCTION pkg_controle_parada_producao.inicia_parada(bigint, "
                             "bigint, bigint, varchar, timestamp, numeric) FROM zelta_user"));
        control.ativaParadaProducao();
        admin(QStringLiteral("GRANT EXECUTE ON FUNCTION pkg_controle_parada_producao.inicia_parada(bigint, "
                             "bigint, bigint, varchar, timestamp, numeric) TO zelta_user"));
        QCOMPARE(m_prompt.texts(), QStringList{ErroInsercao});
        QVERIFY(m_db.inTransaction());
        // PostgreSQL turns the COMMIT of a failed transaction into a rollback, so finding the row
        // afterwards proves that the station's work survived the control's failure.
        m_db.commit();
        QCOMPARE(scalar(m_db, QStringLiteral("select count(*) from zelta.clausula_in"
                                             " where chave = 77 and caracter = 'PALETE EM LEITURA'"))
                     .toInt(),
                 1);
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(ProductionStopControlTest)
#include "tst_productionstopcontrol.moc"
