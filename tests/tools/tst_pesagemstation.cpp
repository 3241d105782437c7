// pesagem-station run as a technician runs it: a script of steps against
// the demo plant, with the station's TOLEDO scale on a pseudo-terminal.

#include "LockingSession.h"
#include "PseudoTerminal.h"
#include "ScaleFrames.h"
#include "StationToolRun.h"
#include "TestDatabase.h"
#include "TestRole.h"
#include "db/Database.h"
#include "db/Result.h"
#include "devices/PortNameSettings.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class PesagemStationTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    QTemporaryDir m_dir;
    PseudoTerminal m_com1;

    using Run = StationToolRun;

    Run run(const QString &script, const std::function<void(QProcess &)> &during = {})
    {
        return StationToolRun::run(QStringLiteral(PESAGEM_STATION_PATH),
                                   m_test.conninfoAs(QStringLiteral("operador")), m_dir.path(), script,
                                   during);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
    }

    // Tares and their refusals, one line per message, and a failed
    // expectation stopping the script at its line.
    void messagesAndExpectations()
    {
        const Run r =
            run(QStringLiteral("open 2 2001\n"
                               "mode scale\n"
                               "trolley -1\n"
                               "expect-message Valor da tara carretilha não pode ser menor que zero!\n"
                               "product 1001\n"
                               "beam on\n"
                               "show\n"
                               "expect-message outra coisa\n"
                               "show\n"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errors.contains(QStringLiteral("line 8:")), qPrintable(r.errors));
        QVERIFY(
            r.lines.contains(QStringLiteral("error: Valor da tara carretilha não pode ser menor que zero!")));
        const QStringList states = r.lines.filter(QStringLiteral("STATE "));
        QCOMPARE(states.size(), 2); // after open and the first show only
        QVERIFY2(states.last().contains(QStringLiteral("mode=scale")), qPrintable(states.last()));
        QVERIFY2(states.last().contains(QStringLiteral("tare=6.500")),
                 qPrintable(states.last())); // the product's trolley 4.5 + beam 2.0
    }

    // A load on the scale is taken once and confirmed automatically.
    void weightFromTheScale()
    {
        const Run r =
            run(QStringLiteral("open 2 2001\n"
                               "mode scale\n"
                               "wait-scale Conectado 10\n"
                               "f1\n"
                               "wait-weight 20\n"
                               "show\n"),
                [this](QProcess &process) {
                    // Frames until the tool has taken a weight (or ended).
                    for (int i = 0; i < 400 && process.state() == QProcess::Running; ++i) {
                        m_com1.write(ScaleFrames::frame(ScaleFrames::Format::Toledo, 23.3, true, 3, 0));
                        process.waitForFinished(50);
                    }
                });
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        QCOMPARE(r.lines.filter(QStringLiteral("WEIGHT taken 20.000")).size(), 1);
        const QStringList confirm = r.lines.filter(QStringLiteral("CONFIRM automatic"));
        QCOMPARE(confirm.size(), 1);
        QVERIFY2(confirm.first().contains(QStringLiteral("net=20.000 gross=23.300 tare=3.300")),
                 qPrintable(confirm.first()));
        QVERIFY(confirm.first().contains(QStringLiteral("order=2001")));
    }

    // Stock boxes read by the serial reader in reader mode: the first read
    // records (a comment after the barcode is not part of it), the same box
    // again and an expired box are refused with the operator's texts; the
    // script runs to its end.
    void scannedBoxes()
    {
        const Run r = run(QStringLiteral("line 2\n"
                                         "open 2001\n"
                                         "mode L\n"
                                         "scan 0000100017   # recorded: 1\n"
                                         "scan 0000100017\n"
                                         "scan 0000100006\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")), QStringList{QStringLiteral("recorded: 1")});
        QVERIFY(r.lines.contains(QStringLiteral("error: Etiqueta não localizada no estoque!")));
        QCOMPARE(
            r.lines.filter(QStringLiteral("error: Operação não permitida! Produto com data validade vencida"))
                .size(),
            1);
    }

    // F10 reverses the last weighing after its question, and the box read
    // again records again; Alt+F10 reverses it by its label, and the same
    // label again is no longer found.
    void reversals()
    {
        const Run r = run(QStringLiteral("line 2\n"
                                         "open 2001\n"
                                         "mode L\n"
                                         "scan 0000100016\n"
                                         "answer yes\n"
                                         "key F10\n"
                                         "scan 0000100016\n"
                                         "reverse 0000100016\n"
                                         "reverse 0000100016\n"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")).size(), 2);
        QCOMPARE(r.lines.filter(QStringLiteral("reversed: ")),
                 (QStringList{QStringLiteral("reversed: 1"), QStringLiteral("reversed: 1")}));
        QCOMPARE(r.lines.filter(QStringLiteral("question: Deseja estornar a ultima pesagem? | Peça ")).size(),
                 1);
        QCOMPARE(r.lines.filter(QStringLiteral("error: ")),
                 QStringList{QStringLiteral("error: Etiqueta não Encontrada !")});
    }

    // With a printer port, each recording prints its labels after the
    // "recorded" line, as LABEL lines and into the capture folder; a
    // printer nobody answers is an error line and the weighing stays.
    void printsLabels()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("etiquetas"));
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const quint16 porta = fechado.serverPort();
        fechado.close();
        const Run r = run(QStringLiteral("printer capture:%1\n"
                                         "line 2\n"
                                         "open 2001\n"
                                         "mode L\n"
                                         "scan 0000100018\n"
                                         "printer tcp://127.0.0.1:%2\n"
                                         "scan 0000100019\n")
                              .arg(pasta)
                              .arg(porta));
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")).size(), 2);
        const qsizetype gravada = r.lines.indexOf(QStringLiteral("recorded: 1"));
        const qsizetype etiqueta = r.lines.indexOf(QStringLiteral("LABEL | ENTRADA DESOSSA - OP 2001"));
        QVERIFY2(gravada >= 0 && etiqueta > gravada, qPrintable(r.lines.join(QLatin1Char('\n'))));
        const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
        QCOMPARE(arquivos.size(), 1);
        QFile arquivo(QDir(pasta).filePath(arquivos.first()));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(arquivo.readAll().startsWith("ENTRADA DESOSSA - OP 2001\r\nPRODUTO  "));
        const QStringList erros = r.lines.filter(QStringLiteral("error: "));
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().contains(QStringLiteral("tcp://127.0.0.1:%1").arg(porta)),
                 qPrintable(erros.first()));
        QVERIFY(r.lines.indexOf(erros.first()) > r.lines.lastIndexOf(QStringLiteral("recorded: 1")));
    }

    // Returns on line 1's order 1091, the labels going to a network printer:
    // a return with weight left records and prints the new box's label; more
    // than remains is refused with both weights; a shipped box's return is
    // not reversed; a second copy needs a supervisor's release on his own
    // login and a reason, and prints the same bytes.
    void returnsToAPrinter()
    {
        const TestRole supervisor(m_test, TestRole::Release::SecondCopies);
        const TestRole encarregado(m_test, TestRole::Release::Allowed);
        QTcpServer impressora;
        QVERIFY(impressora.listen(QHostAddress::LocalHost));
        const Run r = run(QStringLiteral("date today-2\n"
                                         "line 1\n"
                                         "open 1091\n"
                                         "return-open tcp://127.0.0.1:%1\n"
                                         "return-f1\n"
                                         "return-product 1003\n"
                                         "return-label 0000910001\n"
                                         "return-weigh 10.5\n"
                                         "return-confirm\n"
                                         "return-wait-labels 20\n"
                                         "return-label 0000910002\n"
                                         "return-lift\n"
                                         "return-weigh 10\n"
                                         "return-confirm\n"
                                         "return-reverse 0000910005\n"
                                         "return-copy 0 %2 %3\n"
                                         "return-copy 1 %2 errada\n"
                                         "return-copy 1 %4 %5\n"
                                         "return-copy 1 %2 %3\n"
                                         "return-wait-labels 20\n"
                                         "return-close\n")
                              .arg(impressora.serverPort())
                              .arg(supervisor.name(), supervisor.password())
                              .arg(encarregado.name(), encarregado.password()));
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        const QStringList gravados = r.lines.filter(QStringLiteral("RETURN recorded"));
        QCOMPARE(gravados.size(), 1);
        const QString caixa = gravados.first().section(QStringLiteral("box="), 1).trimmed();
        QVERIFY(!caixa.isEmpty());
        QVERIFY(r.lines.contains(
            QStringLiteral("info: Etiqueta : 0000910001. Peso Liquido: 10.50, Gravada com Sucesso")));
        QVERIFY(r.lines.contains(QStringLiteral("LABEL printed ") + caixa));
        QVERIFY(r.lines.contains(QStringLiteral(
            "error: Atenção! O Peso da Etiqueta Lida: 25.000 é Menor que o Peso de Retorno: 28.000 ! ")));
        QVERIFY(r.lines.contains(
            QStringLiteral("error: Operação não permitida! Esta Etiqueta já foi baixada no estoque!")));
        // Every copy asks the supervisor's release first: a wrong password
        // and a right to close orders only release nothing; the one copy
        // recorded names the supervisor who released it.
        QCOMPARE(r.lines.filter(QStringLiteral("question: Login para Liberação")).size(), 4);
        QVERIFY(r.lines.contains(
            QStringLiteral("error: É obrigatório informar o motivo da 2ª Via da Etiqueta!")));
        QCOMPARE(r.lines.filter(QStringLiteral("COPY release refused")).size(), 1);
        QCOMPARE(r.lines.filter(QStringLiteral("COPY release not allowed")).size(), 1);
        QVERIFY(r.lines.contains(
            QStringLiteral("error: Usuário sem permissão para emitir segunda via de "
                           "etiqueta! Verifique as permissões no cadastro de funcionário!")));
        QCOMPARE(r.lines.filter(QStringLiteral("COPY released by ") + supervisor.name().toUpper()).size(), 2);
        QCOMPARE(r.lines.filter(QStringLiteral("COPY recorded")).size(), 1);
        // The steps are echoed, the passwords typed in them are not.
        QCOMPARE(r.lines.filter(QStringLiteral("> return-copy 1 %1 ********").arg(supervisor.name())).size(),
                 2);
        QVERIFY(!r.all().contains(supervisor.password()));
        QVERIFY(!r.all().contains(encarregado.password()));
        QCOMPARE(r.lines.filter(QStringLiteral("COPY printed")).size(), 1);

        // The printer got the label and then the copy, the same bytes.
        QList<QByteArray> etiquetas;
        while (impressora.waitForNewConnection(2000) || impressora.hasPendingConnections()) {
            while (QTcpSocket *s = impressora.nextPendingConnection()) {
                s->waitForDisconnected(2000);
                etiquetas << s->readAll();
                delete s;
            }
        }
        QCOMPARE(etiquetas.size(), 2);
        QVERIFY2(etiquetas.first().contains(caixa.toUtf8()), etiquetas.first().constData());
        QVERIFY(etiquetas.first().contains("PESO: 10.500 KG"));
        QCOMPARE(etiquetas.last(), etiquetas.first());
    }

    // The printer is off: the return is recorded and the label's failure told.
    void returnWithThePrinterOff()
    {
        QTcpServer desligada;
        QVERIFY(desligada.listen(QHostAddress::LocalHost));
        const quint16 porta = desligada.serverPort();
        desligada.close();
        const Run r = run(QStringLiteral("date today-2\n"
                                         "line 1\n"
                                         "open 1091\n"
                                         "return-open tcp://127.0.0.1:%1\n"
                                         "return-f1\n"
                                         "return-product 1003\n"
                                         "return-label 0000910004\n"
                                         "return-weigh 2\n"
                                         "return-confirm\n"
                                         "return-wait-labels 20\n"
                                         "return-list\n")
                              .arg(porta));
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors + r.lines.join(QLatin1Char('\n'))));
        const QStringList gravados = r.lines.filter(QStringLiteral("RETURN recorded"));
        QCOMPARE(gravados.size(), 1);
        const QString caixa = gravados.first().section(QStringLiteral("box="), 1).trimmed();
        QCOMPARE(r.lines.filter(QStringLiteral("LABEL failed ") + caixa).size(), 1);
        QVERIFY(r.lines.contains(QStringLiteral("RETURN-ROW box=%1 kg=2.000 pieces=1").arg(caixa)));
    }

    // The station's session ended by an administrator while a box is read,
    // outside any recording (the read waits behind a lock another session
    // holds, and the session is ended there): the operator reads that the
    // station reconnects at the next operation, and the script goes on: the
    // next box is recorded on a new session, and the box whose reading was
    // lost is recorded when read again.
    void aLostConnectionBetweenRecordingsGoesOn()
    {
        db::Database admin;
        admin.open(m_test.conninfo());
        LockingSession holder(m_test.conninfo());
        QVERIFY(holder.ok());
        holder.send(QStringLiteral("LOCK TABLE zelta_pcp.lote_entrada IN ACCESS EXCLUSIVE MODE"));
        QTRY_VERIFY(
            admin
                .execute(QStringLiteral(
                    "SELECT count(*) FROM pg_locks WHERE database = (SELECT oid FROM pg_database "
                    "WHERE datname = current_database()) AND relation = "
                    "'zelta_pcp.lote_entrada'::regclass AND mode = 'AccessExclusiveLock' AND granted"))
                .rows.first()
                .first()
                .toLongLong() == 1);

        QString stepWhenEnded;
        const Run r = run(QStringLiteral("line 2\n"
                                         "open 2001\n"
                                         "mode L\n"
                                         "scan 0000100014\n"
                                         "scan 0000100015\n"
                                         "scan 0000100014\n"),
                          [&](QProcess &process) {
                              // The station's session, once it waits for the lock.
                              while (process.state() == QProcess::Running && stepWhenEnded.isEmpty()) {
                                  const db::Result waiting = admin.execute(QStringLiteral(
                                      "SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND usename = 'operador' AND wait_event_type = 'Lock'"));
                                  if (!waiting.rows.isEmpty()) {
                                      // Blocked: all it printed is in the pipe.
                                      while (process.waitForReadyRead(50)) {
                                      }
                                      const QStringList steps =
                                          QString::fromUtf8(process.peek(process.bytesAvailable()))
                                              .split(QLatin1Char('\n'))
                                              .filter(QRegularExpression(QStringLiteral("^> ")));
                                      stepWhenEnded = steps.value(steps.size() - 1);
                                      admin.execute(QStringLiteral("SELECT pg_terminate_backend($1, 10000)"),
                                                    {waiting.rows.first().first()});
                                      holder.finish();
                                  }
                                  process.waitForFinished(20);
                              }
                          });
        QVERIFY2(r.exitCode == 0, qPrintable(r.all()));
        QCOMPARE(stepWhenEnded, QStringLiteral("> scan 0000100014"));
        const QStringList perdida = r.lines.filter(QStringLiteral(
            "error: A conexão com o banco de dados foi perdida e a operação não foi concluída."));
        QCOMPARE(perdida.size(), 1);
        QVERIFY2(perdida.first().contains(QStringLiteral("a estação se reconecta na próxima operação")),
                 qPrintable(perdida.first()));
        const qsizetype told = r.lines.indexOf(perdida.first());
        QVERIFY(told > r.lines.indexOf(QStringLiteral("> scan 0000100014")));
        QVERIFY(told < r.lines.indexOf(QStringLiteral("> scan 0000100015")));
        QCOMPARE(r.lines.filter(QStringLiteral("recorded: ")),
                 (QStringList{QStringLiteral("recorded: 1"), QStringLiteral("recorded: 1")}));
        QVERIFY(r.lines.indexOf(QStringLiteral("recorded: 1")) >
                r.lines.indexOf(QStringLiteral("> scan 0000100015")));
        const db::Result pesagens = admin.execute(QStringLiteral(
            "SELECT l.numero_caixa, count(p.id_pesagem_desossa), l.cancelado FROM zelta_pcp.lote_entrada l "
            "LEFT JOIN zelta_pec.pesagem_desossa p ON p.id_lote_entrada = l.id_lote_entrada "
            "WHERE l.numero_caixa IN ('0000100014', '0000100015') "
            "GROUP BY l.numero_caixa, l.cancelado ORDER BY l.numero_caixa"));
        QCOMPARE(pesagens.rows.size(), 2);
        for (const QVector<QVariant> &caixa : pesagens.rows) {
            QCOMPARE(caixa.at(1).toLongLong(), 1); // weighed once
            QCOMPARE(caixa.at(2).toInt(), 1);      // and written off
        }
    }

    // A step the script got wrong, or an order the station cannot open,
    // stops it with status 2.
    void malformedStepsStop_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("erro");
        QTest::newRow("unknown step") << "pular 3\n"
                                      << "unknown step: pular";
        QTest::newRow("order not on the list") << "line 2\nopen 9999\n"
                                               << "order 9999 is not on line 2";
        QTest::newRow("bad mode") << "line 2\nopen 2001\nmode X\n"
                                  << "mode B|M|L|A";
        QTest::newRow("no such key") << "line 2\nopen 2001\nkey F13\n"
                                     << "key F13";
    }
    void malformedStepsStop()
    {
        QFETCH(QString, script);
        QFETCH(QString, erro);
        const Run r = run(script);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.errors.contains(erro), qPrintable(r.errors));
    }
};

QTEST_GUILESS_MAIN(PesagemStationTest)
#include "tst_pesagemstation.moc"
