// The station's connection killed by the server (as an administrator's
// pg_terminate_backend does) at each statement of a box's confirmation in
// turn: the weighing is there whole or not at all, the box is in stock
// exactly when it is not weighed, the operator is told in words, and the
// next box is recorded on the same station once the server answers again.

#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "weighing/StationConfirmation.h"

#include <QElapsedTimer>
#include <QMap>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <libpq-fe.h>
#include <mutex>
#include <thread>

class ConnectionFaultsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_admin;

    struct Caixa
    {
        qint64 id = 0;
        QString etiqueta;
        int pecas = 1;
    };

    // A valid box of order 2001's product, as the demo plant's.
    Caixa novaCaixa(int pecas)
    {
        const db::Result r = m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada
                   (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado, id_endereco_almoxarifado,
                    id_parametro_lote, id_linha_producao, liberado, bloqueado, codigo_sif, usuario)
            SELECT n.id, '6' || lpad(n.id::text, 9, '0'), CURRENT_DATE - 2, 1, 58.5 * $1, $1, 1, 'PRD',
                   CURRENT_DATE + 5, 10, 2, 1, 1, 1, 0, '1234', 'SUPERVISOR'
              FROM (SELECT nextval('zelta_pcp.sq_lote_entrada') AS id) n
            RETURNING id_lote_entrada, numero_caixa)"),
                                             {pecas});
        return {r.rows.first().at(0).toLongLong(), r.rows.first().at(1).toString(), pecas};
    }

    // The box's weighing rows and whether it is written off.
    std::pair<qint64, bool> estado(const Caixa &c)
    {
        const db::Result r = m_admin.execute(QStringLiteral(R"(
            SELECT (SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = l.id_lote_entrada),
                   l.cancelado = 1
              FROM zelta_pcp.lote_entrada l WHERE l.id_lote_entrada = $1)"),
                                             {c.id});
        return {r.rows.first().at(0).toLongLong(), r.rows.first().at(1).toBool()};
    }

    // Reads the box's label at the station; the text of a database error
    // that left the station's flow (the error dialog shows it) is returned.
    QString le(StationFixture &f, const Caixa &c)
    {
        try {
            f.station->DataPacketLeitorPacket(c.etiqueta);
        } catch (const db::DbError &e) {
            return e.message();
        }
        return {};
    }

    bool backendAlive(int pid)
    {
        return m_admin.execute(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = $1"), {pid})
                   .rows.first()
                   .at(0)
                   .toLongLong() > 0;
    }

private Q_SLOTS:
    void initTestCase() { m_admin.open(m_test.conninfo()); }

    void aStoppedServerNeverFreezesTheStation_data()
    {
        QTest::addColumn<bool>("insideTheRecording");
        QTest::newRow("stopped while the station is idle") << false;
        QTest::newRow("stopped inside the recording's transaction") << true;
    }

    // The station's backend stops (SIGSTOP: it neither answers nor closes
    // the link, as a frozen server or a dead link): the operator is told in
    // words within a bound of the statement time-out, nothing is recorded,
    // and once the server runs again the same box is recorded.
    void aStoppedServerNeverFreezesTheStation()
    {
        QFETCH(bool, insideTheRecording);
        ScriptedPrompt prompt;
        StationFixture f;
        QString error;
        QVERIFY2(f.open(m_test, QStringLiteral("operador"), 2, 2001, 1, &error), qPrintable(error));
        f.db.afterConnect = [](db::Database &d) {
            d.execute(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"));
        };
        f.station->escolheModo(WeighingStation::Leitor);
        constexpr int timeout = 1000;
        f.db.setStatementTimeout(timeout);
        f.db.setReplyMargin(300);
        const Caixa caixa = novaCaixa(2);
        const int pid = PQbackendPID(f.db.handle());

        // Started again whatever happens; a station that waited without
        // bound gets its answer after this long and fails the bound below.
        std::mutex mutex;
        std::condition_variable wake;
        bool stopped = false, resumed = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopped; });
            wake.wait_for(lock, std::chrono::milliseconds(8 * timeout), [&] { return resumed; });
            ::kill(pid, SIGCONT);
        });
        const auto resume = qScopeGuard([&] {
            {
                std::lock_guard lock(mutex);
                stopped = resumed = true;
            }
            wake.notify_all();
            watchdog.join();
        });
        const auto stop = [&] {
            QCOMPARE(::kill(pid, SIGSTOP), 0);
            std::lock_guard lock(mutex);
            stopped = true;
            wake.notify_all();
        };

        bool begun = false, done = false;
        f.db.beforeStatement = [&](const QString &sql) {
            if (done)
                return;
            if (!insideTheRecording || begun) {
                done = true;
                stop();
            }
            begun = begun || sql.trimmed().startsWith(QLatin1String("BEGIN"));
        };
        QElapsedTimer waited;
        waited.start();
        const QString thrown = le(f, caixa);
        const qint64 elapsed = waited.elapsed();
        f.db.beforeStatement = {};
        QVERIFY(done);

        QVERIFY2(elapsed < 3 * timeout, QByteArray::number(elapsed).constData());
        const QString told = (prompt.texts() << thrown).join(QLatin1Char('\n'));
        QVERIFY2(told.contains(QStringLiteral("conexão com o banco de dados")), qPrintable(told));
        QVERIFY(!f.db.isConnected());
        QCOMPARE(estado(caixa), std::make_pair(qint64(0), false));

        // The server runs again: the station records on a new session, and
        // the stopped one ends on the link the station closed.
        ::kill(pid, SIGCONT);
        prompt.clear();
        QVERIFY(le(f, caixa).isEmpty());
        QTRY_VERIFY(!backendAlive(pid));
        QVERIFY2(f.station->confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                 qPrintable(prompt.texts().join(QLatin1Char('|'))));
        QCOMPARE(estado(caixa), std::make_pair(qint64(2), true));
        QVERIFY(PQbackendPID(f.db.handle()) != pid);
    }

    void killedAtEachStatementOfAConfirmation()
    {
        ScriptedPrompt prompt;
        StationFixture f;
        QString error;
        QVERIFY2(f.open(m_test, QStringLiteral("operador"), 2, 2001, 1, &error), qPrintable(error));
        // The session's set-up, again after a reconnection.
        f.db.afterConnect = [](db::Database &d) {
            d.execute(QStringLiteral("SELECT pkg_zelta.set_empresa(1)"));
        };
        f.station->escolheModo(WeighingStation::Leitor);

        // The statements of one box's reading, confirmation and recording
        // (the first confirmation also marks the order in production), for
        // boxes of one, two and three pieces.
        int statements = 0;
        f.db.beforeStatement = [&](const QString &) { ++statements; };
        QMap<int, int> total;
        for (int pecas : {1, 1, 2, 3}) {
            statements = 0;
            QVERIFY(le(f, novaCaixa(pecas)).isEmpty());
            QCOMPARE(f.station->confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Gravada);
            total[pecas] = statements;
        }
        const int most = std::max({total[1], total[2], total[3]});
        QVERIFY(total[1] > 3);

        for (int n = 1; n <= most; ++n) {
            int pecas = 1 + n % 3;
            while (total[pecas] < n)
                pecas = pecas % 3 + 1;
            const QByteArray at = "killed at statement " + QByteArray::number(n) + " of " +
                                  QByteArray::number(total[pecas]) + ", " + QByteArray::number(pecas) +
                                  " pieces";
            const Caixa caixa = novaCaixa(pecas);
            const int pid = PQbackendPID(f.db.handle());
            int count = 0;
            QString killedAt;
            f.db.beforeStatement = [&](const QString &sql) {
                if (++count == n) {
                    killedAt = sql.simplified().left(60);
                    m_admin.execute(QStringLiteral("SELECT pg_terminate_backend($1, 10000)"), {pid});
                }
            };
            prompt.clear();
            const QString thrown = le(f, caixa);
            f.db.beforeStatement = {};
            QVERIFY2(count >= n, at.constData());

            const auto [rows, writtenOff] = estado(caixa);
            const QByteArray where = QByteArray(at + " (" + killedAt.toUtf8() + ")");
            QVERIFY2(rows == 0 || rows == caixa.pecas, where.constData());
            QVERIFY2(writtenOff == (rows > 0), where.constData());

            // Told in the station's words, never libpq's or the server's.
            const QString told = (prompt.texts() << thrown).join(QLatin1Char('\n'));
            QVERIFY2(told.contains(QStringLiteral("conexão com o banco de dados")),
                     QByteArray(where + ": " + told.toUtf8()).constData());
            QVERIFY2(!told.contains(QStringLiteral("server closed")) &&
                         !told.contains(QStringLiteral("terminating")),
                     QByteArray(where + ": " + told.toUtf8()).constData());

            // The server answers again: the next box is recorded.
            prompt.clear();
            const Caixa seguinte = novaCaixa(1);
            const QString again = le(f, seguinte);
            QVERIFY2(again.isEmpty(), QByteArray(where + ": " + again.toUtf8()).constData());
            QVERIFY2(f.station->confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada,
                     QByteArray(where + ": " + prompt.texts().join(QLatin1Char('|')).toUtf8()).constData());
            QVERIFY2(estado(seguinte) == std::make_pair(qint64(1), true),
                     QByteArray(where + ": " + prompt.texts().join(QLatin1Char('|')).toUtf8()).constData());
            QVERIFY(PQbackendPID(f.db.handle()) != pid);
        }
    }

    // Another session holds the order locked: the recording waits no longer
    // than the lock time-out, tells the operator the order is being recorded
    // elsewhere, writes nothing, and the same box is recorded once the lock
    // is gone.
    void aRecordingStuckBehindALockGivesUp()
    {
        ScriptedPrompt prompt;
        StationFixture f;
        QString error;
        QVERIFY2(f.open(m_test, QStringLiteral("operador"), 2, 2001, 1, &error), qPrintable(error));
        f.station->escolheModo(WeighingStation::Leitor);
        f.db.setStatementTimeout(300);
        const Caixa caixa = novaCaixa(2);

        db::Database other;
        other.open(m_test.conninfo());
        other.startTransaction();
        other.execute(QStringLiteral(
            "SELECT 1 FROM zelta_pcp.ordem_producao WHERE id_ordem_producao = 2001 FOR UPDATE"));
        QVERIFY(le(f, caixa).isEmpty());
        QCOMPARE(f.station->confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Recusada);
        QVERIFY2(prompt.texts()
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("sendo gravada por outra estação")),
                 qPrintable(prompt.texts().join(QLatin1Char('|'))));
        QCOMPARE(estado(caixa), std::make_pair(qint64(0), false));

        other.rollback();
        prompt.clear();
        QVERIFY(le(f, caixa).isEmpty());
        QCOMPARE(f.station->confirmacao().ultimoDesfecho(), StationConfirmation::Desfecho::Gravada);
        QCOMPARE(estado(caixa), std::make_pair(qint64(2), true));
    }
};

QTEST_GUILESS_MAIN(ConnectionFaultsTest)
#include "tst_connectionfaults.moc"
