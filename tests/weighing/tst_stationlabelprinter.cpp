// The labels a recording prints at the station (line 2, order 2001, boxes of
// db/demo/80_estoque.sql; layouts of db/demo/86_layouts.sql): sent after the
// commit to the station's printer port, the destination's label before the
// line's; a missing or inactive layout and a dead printer are told to the
// operator, and the weighing stays recorded either way.

#include "LabelSink.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/SqlQuery.h"
#include "devices/PortNameSettings.h"
#include "weighing/StationLabelPrinter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Feeds box labels to a weighing station on a test database and compares the bytes its
// StationLabelPrinter puts out with text rebuilt from that same database. A test opens the
// station, points the printer at a capture folder or a TCP address, triggers a label and drains
// the queue through espera() before it checks anything. Counts and temporary data changes go over
// m_admin, a second connection that sees only what the station has committed. Recorded boxes stay
// recorded, so every test that weighs reads box codes of its own.
class StationLabelPrinterTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_admin because members are destroyed in reverse order: the connection goes
    // first, then the database object behind it.
    TestDatabase m_test;
    db::Database m_admin;
    // Holds the configuration file, the serial port links and the capture folders, and is removed
    // with the test object.
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    // Both terminals stay open for the whole run, since the port mappings written in
    // initTestCase() point at their links.
    PseudoTerminal m_com1;
    PseudoTerminal m_com3;

    // Gives the first column of the first row. No row gives an invalid QVariant, which toInt()
    // turns into 0 and toString() into an empty string.
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Counts the committed weighings of the order. Callers compare a count before with one after,
    // as earlier tests leave their rows behind.
    int pesagens()
    {
        return adminValue(
                   QStringLiteral(
                       "SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE id_ordem_producao = 2001"))
            .toInt();
    }
    // The labels captured in a folder, in the order they were printed.
    static QList<QByteArray> capturadas(const QString &folder)
    {
        QList<QByteArray> out;
        const QDir dir(folder);
        // Sorting by name is what gives the printing order, so capture file names must sort in the
        // order they were written. A folder that was never created gives an empty list.
        for (const QString &name : dir.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out << f.readAll();
        }
        return out;
    }
    // The production-line label of order 2001 as layout 1 writes it, from
    // what the database holds now.
    QByteArray etiquetaLinha()
    {
        // Cut to 30 characters first and trimmed second, so a cut that lands just after a space
        // leaves no trailing blank.
        const QString produto =
            adminValue(QStringLiteral(
                           "SELECT p.descricao FROM zelta_pcp.ordem_producao o JOIN zelta_ven.produto p "
                           "ON p.sequencial_produto = o.sequencial_produto WHERE o.id_ordem_producao = 2001"))
                .toString()
                .left(30)
                .trimmed();
        // Summed and turned into text by the database, so no binary rounding touches the digits.
        // An order without weighings gives "0", which has no point and takes the other branch
        // below.
        const QString total =
            adminValue(QStringLiteral("SELECT COALESCE(SUM(peso), 0)::text FROM zelta_pec.pesagem_desossa "
                                      "WHERE id_ordem_producao = 2001"))
                .toString();
        // Thousands grouped by points, three decimals after a comma.
        const qsizetype ponto = total.indexOf(QLatin1Char('.'));
        // For "12345.6" this gives "12345" and "6", and the decimals are then padded to "600". A
        // fourth decimal would be cut, not rounded.
        QString inteiro = ponto < 0 ? total : total.left(ponto);
        QString decimais = ponto < 0 ? QString() : total.mid(ponto + 1);
        decimais = decimais.leftJustified(3, QLatin1Char('0'), true);
        // Works from the right so that an insertion does not shift the places still to come:
        // "1234567" becomes "1234.567" at 4, then "1.234.567" at 1. Three digits start at 0 and
        // get no point.
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
        const QString data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // One arg() call fills all four places at once, so a percent sign in the product name is
        // not taken for a placeholder.
        return QStringLiteral("ENTRADA DESOSSA - OP 2001\r\nPRODUTO  %1\r\nDATA: %2\r\nTOTAL KG: %3,%4\r\n")
            .arg(produto, data, inteiro, decimais)
            .toLatin1();
    }
    // Waits up to 15 seconds for the queue to drain. A QVERIFY that fails here marks the test as
    // failed but returns only from this helper, so the caller runs on.
    static void espera(StationLabelPrinter &printer)
    {
        // An idle printer has no further filaVazia to send, and waiting for one would run into the
        // timeout.
        if (printer.ocupada()) {
            QSignalSpy fim(&printer, &StationLabelPrinter::filaVazia);
            QVERIFY(fim.wait(15000));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CLIENTNAME");
        QVERIFY(m_dir.isValid());
        // Set before the port settings and the database are touched, so code that reads these
        // variables later gets the temporary paths.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        // The station's scales on COM1 and COM3.
        QString error;
        QVERIFY2(m_com1.open(m_dir.filePath(QStringLiteral("com1")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM1"), m_com1.linkPath());
        QVERIFY2(m_com3.open(m_dir.filePath(QStringLiteral("com3")), &error), qPrintable(error));
        PortNameSettings().setMapping(QStringLiteral("COM3"), m_com3.linkPath());
        m_admin.open(m_test.conninfo());
    }

    // Runs before every test function and every data row, so a message left by one cannot be
    // counted in the next.
    void init() { m_prompt.clear(); }

    // A box read in reader mode is recorded, and only then the line's label
    // goes to the capture folder: another session already sees the
    // weighing when the label is out, and the label's total counts it.
    void lineLabelAfterTheCommit()
    {
        // The macro leaves two names in scope: f, which holds the station's own connection, and
        // station.
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        const QString pasta = m_dir.filePath(QStringLiteral("linha"));
        StationLabelPrinter printer(station);
        // The text after "capture:" is the folder; each label printed becomes a .prn file in it.
        printer.setPortaImpressora(QStringLiteral("capture:") + pasta);
        const int antes = pesagens();
        // Stays -1 if the signal never comes, which no row count can be mistaken for.
        int vistasAoImprimir = -1;
        // The count is taken while the signal is being handled, over the other connection. A label
        // sent before the commit would still see the old number.
        connect(&printer, &StationLabelPrinter::etiquetaEnviada, this,
                [&] { vistasAoImprimir = pesagens(); });

        station.DataPacketLeitorPacket(QStringLiteral("0000100013"));
        espera(printer);

        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        QCOMPARE(pesagens(), antes + 1);
        QCOMPARE(vistasAoImprimir, antes + 1);
        // The expected label is built only now, so its total includes the box just read. A label
        // printed from an older total would differ.
        QCOMPARE(capturadas(pasta), QList<QByteArray>{etiquetaLinha()});
        QVERIFY(!f.db.inTransaction());
    }

    // The order's destination asks for its label: none configured, an
    // inactive one, or the destination's label printed before the line's.
    void destinationLabel_data()
    {
        // Text rather than a number, because it is pasted into the UPDATE and must be able to say
        // NULL.
        QTest::addColumn<QString>("layout"); // of destination 2
        QTest::addColumn<int>("ativa");      // layout 4's active flag
        QTest::addColumn<QString>("codigo"); // the box read
        QTest::addColumn<QString>("mensagem");
        // Layout 4 is left active here, so the missing layout is the one possible cause of the
        // message.
        QTest::newRow("no layout")
            << "NULL" << 1 << "0000100014"
            << "É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!";
        QTest::newRow("inactive layout") << "4" << 0 << "0000100015"
                                         << "O Layout (4) encontra-se inativo! Por favor, verifique! ";
        // An empty message marks the row that should print, and the test branches on it.
        QTest::newRow("printed") << "4" << 1 << "0000100016" << QString();
    }

    void destinationLabel()
    {
        QFETCH(QString, layout);
        QFETCH(int, ativa);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        // Made before the station opens and, being declared first, destroyed after it. The second
        // statement puts back fixed values instead of saved ones, so it must follow the demo data
        // if that changes.
        DatabaseChange change(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = 5002 WHERE id_tabela_pcp = 201; "
                "UPDATE zelta_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = %1 "
                "WHERE id_destino_abate = 2; "
                "UPDATE zelta_ven.layout_exp SET etiqueta_ativa = %2 WHERE id_layout_exp = 4")
                .arg(layout)
                .arg(ativa),
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 201; "
                "UPDATE zelta_pec.destino_abate SET imprime_etiqueta = 0, layout_etiqueta = NULL "
                "WHERE id_destino_abate = 2; "
                "UPDATE zelta_ven.layout_exp SET etiqueta_ativa = 1 WHERE id_layout_exp = 4"));
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        // The row's tag names the folder, so labels of one row are not found by another.
        const QString pasta = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        StationLabelPrinter printer(station);
        printer.setPortaImpressora(QStringLiteral("capture:") + pasta);
        const int antes = pesagens();

        station.DataPacketLeitorPacket(codigo);
        espera(printer);

        QCOMPARE(pesagens(), antes + 1);
        const QList<QByteArray> etiquetas = capturadas(pasta);
        if (!mensagem.isEmpty()) {
            // Comparing the whole list also proves that the operator was told once, not twice.
            QCOMPARE(m_prompt.texts(), QStringList{mensagem});
            QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("large"));
            QCOMPARE(m_prompt.messages().first().fontSize, 15);
            // The flag is set although the weighing was recorded, so it must not be read as
            // "nothing was written".
            QVERIFY(station.v_erro);
            // The line's label is printed all the same.
            QCOMPARE(etiquetas, QList<QByteArray>{etiquetaLinha()});
        } else {
            QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
            // The slaughter date is expected to be yesterday, counted from the day of the run, and
            // the production date today.
            const QString abate = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
            const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            // No carcass is named on this label: the lot field is five blanks wide and nothing
            // follows DIA. Latin-1 makes the accented letter a single byte.
            const QByteArray destino = QStringLiteral("DESTINO: UNIÃO EUROPEIA\r\nLOTE       DIA\r\n"
                                                      "ABATE %1 PRODUCAO %2\r\n")
                                           .arg(abate, hoje)
                                           .toLatin1();
            // The order of the list is part of the check: destination first, line second.
            QCOMPARE(etiquetas, (QList<QByteArray>{destino, etiquetaLinha()}));
        }
    }

    // The destination label names the carcass weighed: its slaughter
    // sequence as a four-digit lot at least, its day or, without one, its
    // ear tag.
    void destinationLotAndDay_data()
    {
        QTest::addColumn<int>("sequencia");
        QTest::addColumn<QString>("dia"); // id_dia of the record (day 2 is numbered 2)
        QTest::addColumn<QString>("brinco");
        QTest::addColumn<QByteArray>("linha");
        // The lot 7 is filled to 0007 and padded to five places. The ear tag BR1 is there to show
        // that the day wins over it.
        QTest::newRow("day") << 7 << "2"
                             << "BR1" << QByteArray("LOTE 0007  DIA 2");
        // A five-digit lot is printed whole, while the tag BR-99 is cut to its first four
        // characters, BR-9.
        QTest::newRow("ear tag, long sequence") << 12345 << "NULL"
                                                << "BR-99" << QByteArray("LOTE 12345 DIA BR-9");
    }

    void destinationLotAndDay()
    {
        QFETCH(int, sequencia);
        QFETCH(QString, dia);
        QFETCH(QString, brinco);
        QFETCH(QByteArray, linha);
        // Builds the SET clause that restores the record, with NULLs spelled out and the tag
        // quoted. It must run before the change below, or it would save the changed values.
        const QString antes =
            adminValue(
                QStringLiteral("SELECT format('sequencia_abate = %s, id_dia = %s, numero_brinco = %s', "
                               "sequencia_abate, COALESCE(id_dia::text, 'NULL'), "
                               "COALESCE(quote_literal(numero_brinco), 'NULL')) "
                               "FROM zelta_pec.registro_abate WHERE id_registro_abate = 1001"))
                .toString();
        DatabaseChange change(
            m_admin,
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = 5002 WHERE id_tabela_pcp = 201; "
                "UPDATE zelta_pec.destino_abate SET imprime_etiqueta = 1, layout_etiqueta = 4 "
                "WHERE id_destino_abate = 2; "
                "UPDATE zelta_pec.registro_abate SET sequencia_abate = %1, id_dia = %2, "
                "numero_brinco = '%3' WHERE id_registro_abate = 1001")
                .arg(sequencia)
                .arg(dia, brinco),
            QStringLiteral(
                "UPDATE zelta_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 201; "
                "UPDATE zelta_pec.destino_abate SET imprime_etiqueta = 0, layout_etiqueta = NULL "
                "WHERE id_destino_abate = 2; "
                "UPDATE zelta_pec.registro_abate SET %1 WHERE id_registro_abate = 1001")
                .arg(antes));
        OPEN_STATION(f, "operador", 2, 2001);
        const QString pasta =
            m_dir.filePath(QStringLiteral("lote-") + QString::fromLatin1(QTest::currentDataTag()));
        StationLabelPrinter printer(station);
        printer.setPortaImpressora(QStringLiteral("capture:") + pasta);
        // Set by hand, so the label has a carcass to name without a box being read or weighed.
        station.materiaPrima.id_registro_abate = 1001;
        // Drops whatever opening the station may have said, leaving only the printing to be
        // judged.
        m_prompt.clear();

        QVERIFY(printer.ImprimeEtiquetaDestino({}));
        espera(printer);

        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        const QList<QByteArray> etiquetas = capturadas(pasta);
        QCOMPARE(etiquetas.size(), 1);
        // Splitting at the line feed leaves the carriage return on the line, hence the "\r" added
        // to the expected text. value(1) gives an empty array if there is no second line.
        QCOMPARE(etiquetas.first().split('\n').value(1), linha + "\r");
    }

    // A printer asked for its status and out of paper: the operator reads
    // that the label was not printed, and the weighing stays recorded.
    void printerOutOfPaper()
    {
        LabelSink sink;
        sink.setPaperOut(true);
        QString erro;
        // Port 0 lets the system pick a free one; a result of 0 means that listening failed.
        const quint16 porta = sink.listenTcp(0, &erro);
        QVERIFY2(porta != 0, qPrintable(erro));
        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        StationLabelPrinter printer(station);
        // The "?status" suffix asks for the status query that lets the printer report its missing
        // paper.
        printer.setPortaImpressora(QStringLiteral("tcp://127.0.0.1:%1?status").arg(porta));
        QSignalSpy enviadas(&printer, &StationLabelPrinter::etiquetaEnviada);
        const int antes = pesagens();

        station.DataPacketLeitorPacket(QStringLiteral("0000100018"));
        espera(printer);

        QCOMPARE(pesagens(), antes + 1);
        // The signal stands for a label delivered, so a refused one must not raise it.
        QCOMPARE(enviadas.count(), 0);
        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        QVERIFY2(m_prompt.lastText().contains(QStringLiteral("não imprimiu a etiqueta: sem papel")),
                 qPrintable(m_prompt.lastText()));
    }

    // A printer that is not there: the operator reads why for each label,
    // nothing is captured anywhere, and the weighing stays recorded.
    void deadPrinter()
    {
        // A port nobody listens on: bound, then closed.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        // Zeroed, so the port is 0 and bind() picks a free one, which getsockname() then reads
        // back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), len), 0);
        QCOMPARE(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
        const quint16 port = ntohs(addr.sin_port);
        ::close(fd);

        OPEN_STATION(f, "operador", 2, 2001);
        station.escolheModo(WeighingStation::Leitor);
        StationLabelPrinter printer(station);
        printer.setPortaImpressora(QStringLiteral("tcp://127.0.0.1:%1").arg(port));
        QSignalSpy enviadas(&printer, &StationLabelPrinter::etiquetaEnviada);
        const int antes = pesagens();

        station.DataPacketLeitorPacket(QStringLiteral("0000100017"));
        espera(printer);

        QCOMPARE(pesagens(), antes + 1);
        QCOMPARE(enviadas.count(), 0);
        QCOMPARE(m_prompt.messages().size(), 1);
        QCOMPARE(m_prompt.messages().first().kind, QStringLiteral("error"));
        QCOMPARE(m_prompt.messages().first().caption, QStringLiteral(".:: Erro ::."));
        QVERIFY2(m_prompt.lastText().contains(QString::number(port)), qPrintable(m_prompt.lastText()));
        // A failed label must leave the queue, or the printer would stay busy for good.
        QVERIFY(!printer.ocupada());

        // Labels queued behind a lost one are still tried, each failure told.
        m_prompt.clear();
        // True here means that the label was queued, not that it was printed: both calls succeed
        // on a dead printer.
        QVERIFY(printer.ImprimeEtiquetaLinha());
        QVERIFY(printer.ImprimeEtiquetaLinha());
        espera(printer);
        QCOMPARE(m_prompt.messages().size(), 2);
        QCOMPARE(enviadas.count(), 0);
    }
};

// No window is opened, so a core application is enough; it still runs the event loop that the
// printer's signals need.
QTEST_GUILESS_MAIN(StationLabelPrinterTest)
#include "tst_stationlabelprinter.moc"
