// pesagem-station on the demo plant reading stock pallets: a pallet fed
// whole, box by box with its label weight, and dismantled; one with a box no
// longer in stock refused whole; a dismantled pallet; a carcass-rail pallet
// and boxes grouped by lot weighed whole.

#include "StationToolRun.h"
#include "TestDatabase.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Plays station sessions that read pallets, single boxes and boxes grouped by lot, then compares
// the recorded rows with the state of the boxes and pallets afterwards. A script goes through run
// to the station tool; its "rows" command prints recorded weighings and its "pallet" command the
// pallet with its boxes. In mode L a reading records at once with the label weight, while in mode
// A the weight on the scale is shared out over what was read. Weighings change the stock, so the
// order of the lines in a script matters, and so does that of the functions where they use the
// same pallet.
class PalletStationTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the test functions, which Qt Test runs in the order of their declaration. Pallet 2
    // is used twice: stockPallets expects its five boxes untouched, and boxReadAloneFromItsPallet
    // later takes one of them.
    TestDatabase m_test;
    QTemporaryDir m_dir;

    using Run = StationToolRun;

    // The session runs as operador, which is why the pallets dismantled in these tests show
    // by=OPERADOR.
    Run run(const QString &script)
    {
        return StationToolRun::run(QStringLiteral(PESAGEM_STATION_PATH),
                                   m_test.conninfoAs(QStringLiteral("operador")), m_dir.path(), script);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void stockPallets()
    {
        // P1 is read twice on purpose: the first reading dismantles it and the second must then be
        // refused. "pallet 2" follows the refused P2 to show that the refusal changed nothing.
        const Run r = run(QStringLiteral("open 2 2001\n"
                                         "mode L\n"
                                         "scan P1\n"
                                         "rows 3\n"
                                         "pallet 1\n"
                                         "scan P2\n"
                                         "pallet 2\n"
                                         "scan P1\n"
                                         "scan P3\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        // One line for the whole session: pallet 1 is recorded in one go with three boxes, and the
        // other three readings record nothing.
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 3")});
        const QStringList linhas = r.rows();
        QCOMPARE(linhas.size(), 3);
        QStringList pesos;
        // The order of the rows within a pallet is not part of the test. Each row is turned into
        // "label=weight" and the list is sorted, so a row such as "weight=20.5 label=0000920011"
        // becomes "0000920011=20.5" and the comparison holds for any order.
        for (const QString &l : linhas) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("weight=(\\S+) label=(\\S+)")).match(l);
            QVERIFY2(m.hasMatch(), qPrintable(l));
            QVERIFY2(l.contains(QStringLiteral("mode=L")), qPrintable(l));
            pesos << m.captured(2) + QLatin1Char('=') + m.captured(1);
        }
        pesos.sort();
        QCOMPARE(pesos, (QStringList{QStringLiteral("0000920011=20.5"), QStringLiteral("0000920012=22.25"),
                                     QStringLiteral("0000920013=19.75")}));
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 1 dismantled=yes by=OPERADOR")),
                 qPrintable(r.all()));
        // Each text fills the %1 with both the box number and its weights. The first gives "BOX
        // 0000920011 label-weight=20.500 weighed=20.500 written-off=1 shipped=0", so label weight
        // and recorded weight must agree.
        for (const char *caixa : {"0000920011 label-weight=20.500 weighed=20.500",
                                  "0000920012 label-weight=22.250 weighed=22.250",
                                  "0000920013 label-weight=19.750 weighed=19.750"})
            QVERIFY2(
                r.lines.contains(QStringLiteral("BOX %1 written-off=1 shipped=0").arg(QLatin1String(caixa))),
                caixa);

        // The third of five boxes shipped: nothing recorded, the pallet intact.
        QVERIFY(r.lines.contains(QStringLiteral("error: Etiqueta Inexistente!")));
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 2 dismantled=no by=-")), qPrintable(r.all()));
        // The pattern stops before the shipped field, because box 0000920023 is shipped and the
        // other boxes are not, yet all five must be neither weighed nor written off.
        QCOMPARE(r.lines
                     .filter(QRegularExpression(
                         QStringLiteral("^BOX 000092002\\d label-weight=\\S+ weighed=- written-off=0 ")))
                     .size(),
                 5);
        QVERIFY(r.lines.contains(
            QStringLiteral("BOX 0000920023 label-weight=22.000 weighed=- written-off=0 shipped=1")));

        // Read again, and a pallet dismantled before.
        for (const char *id : {"1", "3"})
            QCOMPARE(
                r.lines
                    .filter(QStringLiteral("error: Não foi encontrado o Pallet %1, verifique se o mesmo foi "
                                           "desmontado!")
                                .arg(QLatin1String(id)))
                    .size(),
                1);
    }

    // A box read alone from a pallet marked for it dismantles the pallet;
    // from any other pallet it leaves the pallet as it is.
    void boxReadAloneFromItsPallet()
    {
        // Both boxes are recorded in the same way, so the difference lies in their pallets: 8 is
        // dismantled by the reading and 2 is not. Reading P8 at the end shows that a pallet
        // dismantled through a single box can't be read whole any more.
        const Run r = run(QStringLiteral("open 2 2001\n"
                                         "mode L\n"
                                         "scan 0000920081\n"
                                         "pallet 8\n"
                                         "scan 0000920024\n"
                                         "pallet 2\n"
                                         "scan P8\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        // Two separate lines of one box each. A single "recorded: 2" would mean that the readings
        // had been joined.
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")),
                 (QStringList{QStringLiteral("recorded: 1"), QStringLiteral("recorded: 1")}));
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 8 dismantled=yes by=OPERADOR")),
                 qPrintable(r.all()));
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 2 dismantled=no by=-")), qPrintable(r.all()));
        QVERIFY(r.lines.contains(
            QStringLiteral("error: Não foi encontrado o Pallet 8, verifique se o mesmo foi desmontado!")));
    }

    // Reader and scale: a carcass-rail pallet of 4, 6 and 10 kg weighed at
    // 38 kg net records 7.6, 11.4 and 19 kg; boxes of 10 and 15 kg grouped
    // by lot weighed at 20 kg (the trolley tare zeroed by the label) record
    // one row of a new box of 20 kg and leave one of 5 kg in stock.
    void weighedWhole()
    {
        // The pallet is finished and lifted before the lot label is read, so the second weight
        // belongs to the lot alone. OP12 is too short to be a lot label and is refused without
        // hindering the full label after it.
        const Run r = run(QStringLiteral("open 2 2001\n"
                                         "mode A\n"
                                         "product 1001\n"
                                         "scan P6\n"
                                         "weigh 42.5\n"
                                         "rows 3\n"
                                         "pallet 6\n"
                                         "lift\n"
                                         "scan OP12\n"
                                         "scan OP00000020900001001\n"
                                         "weigh 20\n"
                                         "rows 1\n"
                                         "pallet 7\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")),
                 (QStringList{QStringLiteral("recorded: 3"), QStringLiteral("recorded: 1")}));
        const QStringList linhas = r.rows();
        // Three rows from the first "rows" command and one from the second, so index 3 is the
        // lot's row.
        QCOMPARE(linhas.size(), 4);
        QStringList pesos;
        for (int i = 0; i < 3; ++i) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("weight=(\\S+) label=(\\S+)")).match(linhas.at(i));
            QVERIFY2(m.hasMatch() && linhas.at(i).contains(QStringLiteral("mode=A")),
                     qPrintable(linhas.at(i)));
            pesos << m.captured(2) + QLatin1Char('=') + m.captured(1);
        }
        pesos.sort();
        // The scale shows 42.5, and a tare of 4.5 leaves 38 net. It is shared in proportion to the
        // label weights, which add up to 20: 38 × 4 / 20 = 7.6, 38 × 6 / 20 = 11.4 and 38 × 10 /
        // 20 = 19.
        QCOMPARE(pesos, (QStringList{QStringLiteral("0000920061=7.6"), QStringLiteral("0000920062=11.4"),
                                     QStringLiteral("0000920063=19")}));
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 6 dismantled=yes by=OPERADOR")),
                 qPrintable(r.all()));

        QVERIFY(r.lines.contains(QStringLiteral("error: Etiqueta inválida!")));
        // The space after 20 is part of the check: without it a weight such as 20.5 would match
        // too. It also shows that no tare was taken off.
        QVERIFY2(linhas.at(3).contains(QStringLiteral("weight=20 ")) &&
                     linhas.at(3).contains(QStringLiteral("mode=A")),
                 qPrintable(linhas.at(3)));
        // The two original boxes are written off without a weight of their own, because their 25
        // kg pass to the new boxes of 20 and 5 kg.
        QVERIFY(r.lines.contains(
            QStringLiteral("BOX 0000920071 label-weight=10.000 weighed=- written-off=1 shipped=0")));
        QVERIFY(r.lines.contains(
            QStringLiteral("BOX 0000920072 label-weight=15.000 weighed=- written-off=1 shipped=0")));
        // The new box gets its number during the run, so it is found by its weights: 20 kg on the
        // label, 20 kg weighed, and written off by this weighing.
        QCOMPARE(r.lines
                     .filter(QRegularExpression(QStringLiteral(
                         "^BOX \\d+ label-weight=20.000 weighed=20.000 written-off=1 shipped=0$")))
                     .size(),
                 1);
        // What the weighing didn't use, 10 + 15 - 20 = 5 kg, stays in stock as a box neither
        // weighed nor written off.
        QCOMPARE(r.lines
                     .filter(QRegularExpression(
                         QStringLiteral("^BOX \\d+ label-weight=5.000 weighed=- written-off=0 shipped=0$")))
                     .size(),
                 1);
        // Unlike the carcass-rail pallet, the pallet of the grouped boxes stays assembled.
        QVERIFY2(r.lines.contains(QStringLiteral("PALLET 7 dismantled=no by=-")), qPrintable(r.all()));
    }
};

QTEST_GUILESS_MAIN(PalletStationTest)
#include "tst_palletstation.moc"
