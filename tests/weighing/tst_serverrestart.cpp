// The database server restarted or stopped while the production-entry list
// and a station are open: the station tells the operator in words without
// hanging, records nothing half-way, and once the server is back it sets its
// session up again, records, and the list reads its rows again.
//
// The restart would cut every other test's session, so this test runs a
// private cluster of its own.

#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "core/DataModule.h"
#include "db/DbError.h"
#include "db/Result.h"
#include "weighing/StationConfirmation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QScopeGuard>

#include <atomic>
#include <csignal>
#include <libpq-fe.h>
#include <thread>
#include <unistd.h>

namespace {

// A cluster of this test's own, with the schema and the demo plant.
class PrivateCluster
{
public:
    QString error;

    bool create()
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        // The server runs as postgres when we are root: it must reach the folder.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
        QString out;
        if (!tool({QStringLiteral("start"), m_dir.path()}, &out))
            return false;
        const QString admin = out.trimmed().split(QLatin1Char('\n')).last();
        db::Database db;
        db.open(admin);
        db.execute(QStringLiteral("CREATE DATABASE pesagem"));
        m_conninfo =
            QString(admin).replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=pesagem"));
        return tool({QStringLiteral("migrate"), m_conninfo}) && tool({QStringLiteral("demo"), m_conninfo});
    }
    ~PrivateCluster() { tool({QStringLiteral("stop"), m_dir.path()}); }

    QString conninfo() const { return m_conninfo; }
    QString conninfoAs(const QString &user) const
    {
        return QString(m_conninfo)
            .replace(QStringLiteral("user=pesagem_admin"), QStringLiteral("user=") + user);
    }

    bool restart()
    {
        return pgCtl({QStringLiteral("restart"), QStringLiteral("-m"), QStringLiteral("fast")});
    }
    bool stop() { return tool({QStringLiteral("stop"), m_dir.path()}); }
    bool start() { return tool({QStringLiteral("start"), m_dir.path()}); }

private:
    bool fail(const QString &why)
    {
        error = why;
        return false;
    }

    bool run(const QString &program, const QStringList &args, QString *out = nullptr)
    {
        QProcess p;
        p.setWorkingDirectory(QStringLiteral("/"));
        p.start(program, args);
        if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return fail(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                        QString::fromLocal8Bit(p.readAllStandardError()));
        if (out)
            *out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return true;
    }

    bool tool(const QStringList &args, QString *out = nullptr)
    {
        return run(QStringLiteral(PESAGEM_DB_TOOL), args, out);
    }

    bool pgCtl(const QStringList &command)
    {
        const QString data = m_dir.path() + QStringLiteral("/data");
        QStringList args{
            QStringLiteral(PESAGEM_PGBIN "/pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
            data + QStringLiteral("/server.log"),    QStringLiteral("-w")};
        args << command;
        if (geteuid() == 0)
            return run(QStringLiteral("runuser"),
                       QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} +
                           args);
        return run(args.takeFirst(), args);
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/pesagem-restart-XXXXXX")};
    QString m_conninfo;
};

} // namespace

class ServerRestartTest : public QObject
{
    Q_OBJECT

private:
    PrivateCluster m_cluster;
    db::Database m_admin;
    ScriptedPrompt m_prompt;
    // The module's data module: the connection and its session set-up.
    TDataModule_Library m_module;
    std::unique_ptr<ProductionEntryList> m_list;
    ScriptedStationDialogs m_dialogs;
    std::unique_ptr<WeighingStation> m_station;

    db::Database &station() { return m_module.Database1; }

    // A new box in stock of order 2001's product; returns its label.
    QString novaCaixa()
    {
        const db::Result r = m_admin.execute(QStringLiteral(R"(
            INSERT INTO zelta_pcp.lote_entrada
                   (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, quantidade,
                    tipo_movimento, especie_movimento, data_validade, codigo_almoxarifado, id_endereco_almoxarifado,
                    id_parametro_lote, id_linha_producao, liberado, bloqueado, codigo_sif, usuario)
            SELECT n.id, '6' || lpad(n.id::text, 9, '0'), CURRENT_DATE - 2, 1, 58.5, 1, 1, 'PRD',
                   CURRENT_DATE + 5, 10, 2, 1, 1, 1, 0, '1234', 'SUPERVISOR'
              FROM (SELECT nextval('zelta_pcp.sq_lote_entrada') AS id) n
            RETURNING numero_caixa)"));
        return r.rows.first().at(0).toString();
    }

    qint64 pesagens(const QString &etiqueta)
    {
        return m_admin
            .execute(QStringLiteral(
                         "SELECT count(*) FROM zelta_pec.pesagem_desossa p JOIN zelta_pcp.lote_entrada l "
                         "ON l.id_lote_entrada = p.id_lote_entrada WHERE l.numero_caixa = $1"),
                     {etiqueta})
            .rows.first()
            .at(0)
            .toLongLong();
    }

    // Reads the box at the station; what the operator was told (the error
    // dialog's text for an error that left the station's flow).
    QString le(const QString &etiqueta)
    {
        m_prompt.clear();
        QString thrown;
        try {
            m_station->DataPacketLeitorPacket(etiqueta);
        } catch (const db::DbError &e) {
            thrown = e.message();
        }
        return (m_prompt.texts() << thrown).join(QLatin1Char('\n')).trimmed();
    }

    bool gravada() const
    {
        return m_station->confirmacao().ultimoDesfecho() == StationConfirmation::Desfecho::Gravada;
    }

    // The server's observation of order 2001, as the list shows it now.
    QString observacaoNaLista() const
    {
        return m_list->Q_PesagemDesossa.value(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString();
    }

    void observa(const QString &texto)
    {
        m_admin.execute(QStringLiteral("UPDATE zelta_pcp.ordem_producao SET observacao_ordem_producao = $1 "
                                       "WHERE id_ordem_producao = 2001"),
                        {texto});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_cluster.create(), qPrintable(m_cluster.error));
        m_admin.open(m_cluster.conninfo());
        station().setParams({QStringLiteral("DEFAULT COMPANY=1")});
        station().open(m_cluster.conninfoAs(QStringLiteral("operador")));
        station().setStatementTimeout(2000);
        station().setReplyMargin(500);
        m_list = StationFixture::lista(station(), 2, 2001);
        QVERIFY(m_list);
        m_station =
            std::make_unique<WeighingStation>(station(), StationContext::fromList(*m_list), m_dialogs);
        m_station->FormCreate();
        m_station->FormShow();
        m_station->escolheModo(WeighingStation::Leitor);
        const QString first = novaCaixa();
        QCOMPARE(le(first), QString());
        QVERIFY(gravada());
    }

    void cleanup() { m_admin.close(); }
    void init()
    {
        if (!m_admin.isConnected())
            m_admin.open(m_cluster.conninfo());
    }

    // A restart between two boxes: the next action finds the session gone
    // and says so; the one after records on a new session, set up as the
    // station's (its company), and the list reads its rows again.
    void restartBetweenTwoBoxes()
    {
        const int session = station().sessionNumber();
        observa(QStringLiteral("antes"));
        QVERIFY(m_list->Atualiza());
        QCOMPARE(observacaoNaLista(), QStringLiteral("antes"));

        QVERIFY2(m_cluster.restart(), qPrintable(m_cluster.error));
        m_admin.open(m_cluster.conninfo());
        observa(QStringLiteral("depois"));
        // Nothing read yet on the new server: nothing to read again.
        QVERIFY(!m_list->atualizaAposReconexao());

        const QString caixa = novaCaixa();
        QElapsedTimer timer;
        timer.start();
        const QString told = le(caixa);
        QVERIFY2(timer.elapsed() < 3 * station().statementTimeout(),
                 QByteArray::number(timer.elapsed()).constData());
        QVERIFY2(told.contains(QStringLiteral("conexão com o banco de dados")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("terminating")) &&
                     !told.contains(QStringLiteral("server closed")),
                 qPrintable(told));
        QCOMPARE(pesagens(caixa), qint64(0));
        QCOMPARE(le(caixa), QString());
        QVERIFY(gravada());
        QCOMPARE(pesagens(caixa), qint64(1));
        QVERIFY(station().sessionNumber() > session);
        // The session was set up again as the station's.
        QCOMPARE(
            station().execute(QStringLiteral("SELECT pkg_zelta.get_empresa()")).rows.first().at(0).toInt(),
            1);

        // The list's rows came from the session before the restart.
        QVERIFY(m_list->atualizaAposReconexao());
        QCOMPARE(m_list->Q_PesagemDesossa.value(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(),
                 qint64(2001));
        QCOMPARE(observacaoNaLista(), QStringLiteral("depois"));
        QVERIFY(!m_list->atualizaAposReconexao());
    }

    // The server down for a while: every action tells the operator at once
    // that the database cannot be reached, and the station records again
    // once the server is back.
    void serverDownForAWhile()
    {
        const QString caixa = novaCaixa();
        m_admin.close();
        QVERIFY2(m_cluster.stop(), qPrintable(m_cluster.error));
        for (int attempt = 0; attempt < 2; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            const QString told = le(caixa);
            QVERIFY2(timer.elapsed() < 3 * station().statementTimeout(),
                     QByteArray::number(timer.elapsed()).constData());
            QVERIFY2(told.contains(QStringLiteral("conexão com o banco de dados")), qPrintable(told));
        }
        QVERIFY2(m_cluster.start(), qPrintable(m_cluster.error));
        m_admin.open(m_cluster.conninfo());
        QCOMPARE(pesagens(caixa), qint64(0));
        QCOMPARE(le(caixa), QString());
        QVERIFY(gravada());
        QCOMPARE(pesagens(caixa), qint64(1));
        QVERIFY(m_list->atualizaAposReconexao());
    }

    // COMMIT reaches the server, which keeps the weighing, and its answer
    // never comes back (the server stops while the commit waits for a
    // standby). The station cannot know: it says so, never sends the
    // weighing again, and the same box read again is not recorded twice.
    void aCommitWithoutAnswerIsNeverDoneTwice()
    {
        const auto standby = [&](const QString &names) {
            m_admin.execute(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = '%1'").arg(names));
            m_admin.execute(QStringLiteral("SELECT pg_reload_conf()"));
        };
        standby(QStringLiteral("ninguem"));
        const auto noStandby = qScopeGuard([&] { standby(QString()); });
        QTRY_COMPARE(station().execute(QStringLiteral("SHOW synchronous_standby_names")).rows.first().at(0),
                     QVariant(QStringLiteral("ninguem")));

        const QString caixa = novaCaixa();
        const int pid = PQbackendPID(station().handle());
        std::atomic<bool> stopped = false;
        const auto resume = qScopeGuard([&] { ::kill(pid, SIGCONT); });
        // Stops the backend once its COMMIT waits for the standby: the
        // weighing is then on disk and its answer not yet sent.
        const QByteArray watcher = m_cluster.conninfo().toUtf8();
        std::thread stopper;
        int commits = 0;
        station().beforeStatement = [&](const QString &sql) {
            if (sql != QLatin1String("COMMIT") || ++commits > 1)
                return;
            stopper = std::thread([&, pid] {
                PGconn *conn = PQconnectdb(watcher.constData());
                const QByteArray query =
                    "SELECT wait_event FROM pg_stat_activity WHERE pid = " + QByteArray::number(pid);
                for (int i = 0; i < 1000 && !stopped; ++i) {
                    PGresult *res = PQexec(conn, query.constData());
                    if (PQntuples(res) == 1 && QByteArray(PQgetvalue(res, 0, 0)) == "SyncRep")
                        stopped = ::kill(pid, SIGSTOP) == 0;
                    PQclear(res);
                    if (!stopped)
                        QThread::msleep(10);
                }
                PQfinish(conn);
            });
        };
        const QString told = le(caixa);
        station().beforeStatement = {};
        if (stopper.joinable())
            stopper.join();
        QVERIFY(stopped);
        QCOMPARE(commits, 1);
        QVERIFY2(told.contains(QStringLiteral("Confira a pesagem na grade")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("Processo cancelado")), qPrintable(told));

        // The server goes on: the weighing it kept becomes visible.
        standby(QString());
        ::kill(pid, SIGCONT);
        QTRY_COMPARE(pesagens(caixa), qint64(1));

        // Read again, the box is refused as weighed: never recorded twice.
        const QString again = le(caixa);
        QVERIFY(!gravada());
        QVERIFY2(!again.isEmpty(), "the operator is told why");
        QCOMPARE(pesagens(caixa), qint64(1));
        QVERIFY(PQbackendPID(station().handle()) != pid);
    }

    void cleanupTestCase()
    {
        m_station.reset();
        m_list.reset();
        station().close();
    }
};

QTEST_GUILESS_MAIN(ServerRestartTest)
#include "tst_serverrestart.moc"
