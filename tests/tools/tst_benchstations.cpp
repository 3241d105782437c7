// bench-stations in a few seconds: a handful of stations racing for one
// shelf of boxes and for pallets on the demo order must leave nothing lost,
// duplicated or half-written; and its checks must see each kind of damage
// when the database is spoilt after such a run.

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Result.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class BenchStationsTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    QTemporaryDir m_dir;
    db::Database m_admin;
    QString m_since;
    QString m_pallets;     // the run's pallets, an SQL array
    QString m_firstPallet; // read by the whole group: one station recorded its three boxes

    struct Run
    {
        int exitCode = -1;
        QString out;
        int counts[3] = {-1, -1, -1}; // lost, duplicated, half-written
    };

    Run bench(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(BENCH_STATIONS_PATH),
                      QStringList{QStringLiteral("--admin"), m_test.conninfo()} + arguments);
        Run r;
        if (!process.waitForStarted() || !process.waitForFinished(120000)) {
            process.kill();
            return r;
        }
        r.exitCode = process.exitCode();
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("lost (\\d+)  duplicated (\\d+)  half-written (\\d+)"))
                .match(r.out);
        if (m.hasMatch())
            for (int i = 0; i < 3; ++i)
                r.counts[i] = m.captured(i + 1).toInt();
        return r;
    }

    QString record() const { return m_dir.filePath(QStringLiteral("run.txt")); }

    // The SQL of a damage with the run's bounds in place.
    QString bound(QString sql) const
    {
        return sql.replace(QStringLiteral("SINCE"), m_since)
            .replace(QStringLiteral("FIRSTPALLET"), m_firstPallet)
            .replace(QStringLiteral("PALLETS"), m_pallets);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_admin.open(m_test.conninfo());
    }

    // Five stations (two on scales, three reading one shelf of boxes) at
    // four confirmations a second for three seconds; three of the group's
    // twelve turns read a pallet: the whole group the same one, then one
    // station the pallet and another a box of it, then the whole group again.
    void aShortRunLeavesEveryRecordWhole()
    {
        const Run r =
            bench({m_test.conninfoAs(QStringLiteral("operador")), QStringLiteral("--stations"),
                   QStringLiteral("5"), QStringLiteral("--rate"), QStringLiteral("4"),
                   QStringLiteral("--seconds"), QStringLiteral("3"), QStringLiteral("--pallets"),
                   QStringLiteral("0.25"), QStringLiteral("--record"), record(), QStringLiteral("--keep")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.out));
        QCOMPARE(r.counts[0], 0);
        QCOMPARE(r.counts[1], 0);
        QCOMPARE(r.counts[2], 0);
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("(\\d+) confirmations, (\\d+) recorded, (\\d+) refused, 0 failed"))
                .match(r.out);
        QVERIFY2(m.hasMatch(), qPrintable(r.out));
        QCOMPARE(m.captured(1).toInt(), 5 * 12);
        // The group's shared turns were refused to all but one station.
        QVERIFY2(m.captured(3).toInt() >= 2 * 3, qPrintable(r.out));
        QCOMPARE(m.captured(2).toInt() + m.captured(3).toInt(), 5 * 12);
        // Each pallet the whole group read was recorded by one station and
        // refused to the other two; the pallet read against its own box may
        // have been either.
        const QRegularExpressionMatch p =
            QRegularExpression(
                QStringLiteral("pallets (\\d+) made, (\\d+) confirmations, (\\d+) recorded, (\\d+) refused"))
                .match(r.out);
        QVERIFY2(p.hasMatch(), qPrintable(r.out));
        QCOMPARE(p.captured(1).toInt(), 3);
        QCOMPARE(p.captured(2).toInt(), 3 + 1 + 3);
        QCOMPARE(p.captured(3).toInt() + p.captured(4).toInt(), 3 + 1 + 3);
        QVERIFY2(p.captured(3).toInt() >= 2 && p.captured(4).toInt() >= 4, qPrintable(r.out));

        // What the run left: recorded weighings of one and of several
        // pieces, and boxes still in stock.
        QFile file(record());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        m_since = QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 1).trimmed();
        QStringList pallets;
        while (!file.atEnd())
            if (const QString line = QString::fromLatin1(file.readLine());
                line.startsWith(QLatin1String("pallet ")))
                pallets << line.section(QLatin1Char(' '), 1, 1);
        QCOMPARE(pallets.size(), 3);
        m_pallets = QStringLiteral("'{%1}'::bigint[]").arg(pallets.join(QLatin1Char(',')));
        m_firstPallet = pallets.first();
        const db::Result kinds = m_admin.execute(QStringLiteral(R"(
            SELECT count(*) FILTER (WHERE d.id_lote_entrada IS NULL),
                   count(DISTINCT d.id_lote_entrada) FILTER (WHERE l.quantidade > 1),
                   (SELECT count(*) FROM zelta_pcp.lote_entrada WHERE numero_caixa LIKE '7%' AND cancelado = 0)
              FROM zelta_pec.pesagem_desossa d
              LEFT JOIN zelta_pcp.lote_entrada l ON l.id_lote_entrada = d.id_lote_entrada
             WHERE d.id_pesagem_desossa > $1)"),
                                                 {m_since.toLongLong()});
        QVERIFY(kinds.rows.first().at(0).toLongLong() > 0);
        QVERIFY(kinds.rows.first().at(1).toLongLong() > 0);
        QVERIFY(kinds.rows.first().at(2).toLongLong() > 0);
    }

    void theChecksSeeDamage_data()
    {
        QTest::addColumn<QString>("apply");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("told");   // a query of lines added to the run's record
        QTest::addColumn<QString>("forgot"); // the run's record lines left out
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("duplicated");
        QTest::addColumn<int>("halfWritten");

        // The weighings and boxes of the run; the saved rows come back.
        const QString scale = QStringLiteral("(SELECT min(id_pesagem_desossa) FROM zelta_pec.pesagem_desossa "
                                             "WHERE id_pesagem_desossa > SINCE AND id_lote_entrada IS NULL)");
        const QString box3 = QStringLiteral(
            "(SELECT min(d.id_lote_entrada) FROM zelta_pec.pesagem_desossa d JOIN zelta_pcp.lote_entrada l "
            "USING (id_lote_entrada) WHERE d.id_pesagem_desossa > SINCE AND l.quantidade = 3)");
        const QString box1 = QStringLiteral(
            "(SELECT min(d.id_lote_entrada) FROM zelta_pec.pesagem_desossa d JOIN zelta_pcp.lote_entrada l "
            "USING (id_lote_entrada) WHERE d.id_pesagem_desossa > SINCE AND l.quantidade = 1)");
        const QString saveRows =
            QStringLiteral("CREATE TABLE salvo AS SELECT * FROM zelta_pec.pesagem_desossa WHERE %1; "
                           "DELETE FROM zelta_pec.pesagem_desossa WHERE %1");
        const QString restoreRows = QStringLiteral(
            "DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (SELECT id_pesagem_desossa "
            "FROM "
            "salvo); INSERT INTO zelta_pec.pesagem_desossa SELECT * FROM salvo; DROP TABLE salvo");

        QTest::newRow("a scale weighing lost")
            << saveRows.arg(QStringLiteral("id_pesagem_desossa = ") + scale) << restoreRows << QString()
            << QString() << 1 << 0 << 0;
        QTest::newRow("a piece of a box of three lost")
            << saveRows.arg(QStringLiteral("id_pesagem_desossa = (SELECT max(id_pesagem_desossa) FROM "
                                           "zelta_pec.pesagem_desossa WHERE id_lote_entrada = ") +
                            box3 + QLatin1Char(')'))
            << restoreRows << QString() << QString() << 0 << 0 << 2;
        QTest::newRow("a box weighed twice")
            << QStringLiteral(
                   "CREATE TABLE salvo AS SELECT * FROM zelta_pec.pesagem_desossa WHERE id_lote_entrada = "
                   "%1; UPDATE salvo SET id_pesagem_desossa = nextval('zelta_pec.sq_pesagem_desossa'), "
                   "numero = numero + 100000; INSERT INTO zelta_pec.pesagem_desossa SELECT * FROM salvo")
                   .arg(box1)
            << QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (SELECT "
                              "id_pesagem_desossa FROM salvo); DROP TABLE salvo")
            << QString() << QString() << 0 << 1 << 1;
        QTest::newRow("a weighed box back in stock")
            << QStringLiteral(
                   "CREATE TABLE salvo AS SELECT %1 AS id; UPDATE zelta_pcp.lote_entrada SET cancelado = 0 "
                   "WHERE id_lote_entrada = (SELECT id FROM salvo)")
                   .arg(box1)
            << QStringLiteral(
                   "UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = (SELECT id "
                   "FROM salvo); DROP TABLE salvo")
            << QString() << QString() << 0 << 0 << 1;
        QTest::newRow("a box written off unweighed")
            << QStringLiteral(
                   "CREATE TABLE salvo AS SELECT min(id_lote_entrada) AS id FROM zelta_pcp.lote_entrada "
                   "WHERE numero_caixa LIKE '7%' AND cancelado = 0; UPDATE zelta_pcp.lote_entrada SET "
                   "cancelado = 1 WHERE id_lote_entrada = (SELECT id FROM salvo)")
            << QStringLiteral(
                   "UPDATE zelta_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = (SELECT id "
                   "FROM salvo); DROP TABLE salvo")
            << QString() << QString() << 0 << 0 << 1;
        QTest::newRow("a piece number twice")
            << QStringLiteral(
                   "DROP INDEX zelta_pec.pesagem_desossa_ordem_numero; CREATE TABLE salvo AS SELECT "
                   "id_pesagem_desossa, numero FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa = "
                   "%1; UPDATE zelta_pec.pesagem_desossa SET numero = numero - 1 WHERE "
                   "id_pesagem_desossa = (SELECT id_pesagem_desossa FROM salvo)")
                   .arg(scale)
            << QStringLiteral(
                   "UPDATE zelta_pec.pesagem_desossa d SET numero = s.numero FROM salvo s WHERE "
                   "d.id_pesagem_desossa = s.id_pesagem_desossa; DROP TABLE salvo; CREATE UNIQUE INDEX "
                   "pesagem_desossa_ordem_numero ON zelta_pec.pesagem_desossa (id_ordem_producao, numero)")
            << QString() << QString() << 0 << 1 << 0;

        // The last weighing of a pallet the run recorded: always the pallet's
        // own (a box of it read alone was weighed before it, or not at all).
        const QString palletPiece = QStringLiteral(
            "(SELECT max(d.id_pesagem_desossa) FROM zelta_pec.pesagem_desossa d JOIN zelta_pcp.lote_entrada "
            "l "
            "USING (id_lote_entrada) WHERE d.id_pesagem_desossa > SINCE AND l.id_pallet = ANY (PALLETS))");
        QTest::newRow("a recorded pallet left assembled")
            << QStringLiteral(
                   "CREATE TABLE salvo AS SELECT min(id_pallet) AS id FROM zelta_pcp.pallet WHERE "
                   "id_pallet = ANY (PALLETS) AND data_desmontagem IS NOT NULL; UPDATE zelta_pcp.pallet "
                   "SET data_desmontagem = NULL WHERE id_pallet = (SELECT id FROM salvo)")
            << QStringLiteral(
                   "UPDATE zelta_pcp.pallet SET data_desmontagem = LOCALTIMESTAMP(0) WHERE id_pallet = "
                   "(SELECT id FROM salvo); DROP TABLE salvo")
            << QString() << QString() << 0 << 0 << 1;
        // The pallet's confirmation is short of a piece, and the dismantled
        // pallet has a box nobody weighed.
        QTest::newRow("a dismantled pallet's box left unweighed")
            << QStringLiteral("CREATE TABLE salvo AS SELECT * FROM zelta_pec.pesagem_desossa WHERE "
                              "id_pesagem_desossa = %1; DELETE FROM zelta_pec.pesagem_desossa WHERE "
                              "id_pesagem_desossa = (SELECT id_pesagem_desossa FROM salvo); UPDATE "
                              "zelta_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = (SELECT "
                              "id_lote_entrada FROM salvo)")
                   .arg(palletPiece)
            << QStringLiteral("INSERT INTO zelta_pec.pesagem_desossa SELECT * FROM salvo; UPDATE "
                              "zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = (SELECT "
                              "id_lote_entrada FROM salvo); DROP TABLE salvo")
            << QString() << QString() << 0 << 0 << 2;
        // A station says it took a box of a recorded pallet alone too.
        QTest::newRow("a pallet's box consumed alone as well")
            << QStringLiteral(
                   "CREATE TABLE salvo AS SELECT * FROM zelta_pec.pesagem_desossa WHERE "
                   "id_pesagem_desossa = %1; UPDATE salvo SET id_pesagem_desossa = "
                   "nextval('zelta_pec.sq_pesagem_desossa'), numero = numero + 100000; INSERT INTO "
                   "zelta_pec.pesagem_desossa SELECT * FROM salvo")
                   .arg(palletPiece)
            << QStringLiteral("DELETE FROM zelta_pec.pesagem_desossa WHERE id_pesagem_desossa IN (SELECT "
                              "id_pesagem_desossa FROM salvo); DROP TABLE salvo")
            << QStringLiteral(
                   "SELECT 'station 9 ok box 1.000 ' || l.numero_caixa || ' ' || s.id_pesagem_desossa "
                   "FROM salvo s JOIN zelta_pcp.lote_entrada l USING (id_lote_entrada)")
            << QString() << 0 << 1 << 0;
        // No station said it recorded the first pallet, which is dismantled
        // and whose three weighings nobody was told of.
        QTest::newRow("a dismantled pallet nobody recorded")
            << QStringLiteral("SELECT 1") << QStringLiteral("SELECT 1") << QString()
            << QStringLiteral("^station \\d+ ok pallet \\S+ PFIRSTPALLET ") << 0 << 0 << 3 + 1;
    }

    void theChecksSeeDamage()
    {
        QFETCH(QString, apply);
        QFETCH(QString, restore);
        QFETCH(QString, told);
        QFETCH(QString, forgot);
        QFETCH(int, lost);
        QFETCH(int, duplicated);
        QFETCH(int, halfWritten);
        if (m_since.isEmpty())
            QSKIP("the run before did not complete");

        const Run clean = bench({QStringLiteral("--check"), record()});
        QCOMPARE(clean.exitCode, 0);
        m_admin.execute(bound(apply));
        const auto undo = qScopeGuard([&] { m_admin.execute(restore); });
        // The record as the stations would have told the damage.
        QFile in(record());
        QVERIFY(in.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines = QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!forgot.isEmpty()) {
            const qsizetype before = lines.size();
            lines.removeIf([re = QRegularExpression(bound(forgot))](const QString &l) {
                return re.match(l).hasMatch();
            });
            QCOMPARE(lines.size(), before - 1);
        }
        if (!told.isEmpty()) {
            const db::Result more = m_admin.execute(told);
            QVERIFY(!more.rows.isEmpty());
            for (const auto &line : more.rows)
                lines << line.at(0).toString();
        }
        const QString damaged = m_dir.filePath(QStringLiteral("damaged.txt"));
        QFile out(damaged);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        out.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
        out.close();
        const Run r = bench({QStringLiteral("--check"), damaged});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.counts[0], lost);
        QCOMPARE(r.counts[1], duplicated);
        QCOMPARE(r.counts[2], halfWritten);
    }
};

QTEST_GUILESS_MAIN(BenchStationsTest)
#include "tst_benchstations.moc"
