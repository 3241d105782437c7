// The printer graphics upload: the packages a station's layouts need
// marked, the files sent to a label printer (the label-sink) byte for byte,
// the log lines and server log rows, failing files and the refusals; a
// printer that never reads costs its time-out without freezing the window,
// and a window closed while a file is on its way is safe.

#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "core/SqlHelpers.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Transaction.h"
#include "labels/PrintJob.h"
#include "labels/PrinterGraphicsUpload.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

using db::Database;
using Resultado = PrinterGraphicsUpload::Resultado;

namespace {

void writePortIni(const QString &folder, const QByteArray &port)
{
    QFile f(QDir(folder).filePath(QStringLiteral("PORT.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[PORTA] " + port + "\r\n");
}

// A network printer that takes connections and never reads them: they
// wait in the listen queue with a small receive buffer, so a large file
// stalls until the write time-out while a small one still fits.
class StalledPrinter
{
public:
    StalledPrinter()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 8) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = QStringLiteral("tcp://127.0.0.1:%1").arg(ntohs(address.sin_port));
    }
    ~StalledPrinter() { ::close(m_fd); }
    StalledPrinter(const StalledPrinter &) = delete;
    StalledPrinter &operator=(const StalledPrinter &) = delete;

    QString port() const { return m_port; } // empty when it could not listen

private:
    int m_fd = -1;
    QString m_port;
};

// Sends the marked files and waits for the end; nothing when refused or
// when no end came.
std::optional<Resultado> envia(PrinterGraphicsUpload &upload)
{
    std::optional<Resultado> fim;
    const QMetaObject::Connection c =
        QObject::connect(&upload, &PrinterGraphicsUpload::envioConcluido, [&fim](Resultado r) { fim = r; });
    const bool ended = upload.B_EnviarClick() && QTest::qWaitFor([&fim] { return fim.has_value(); }, 60000);
    QObject::disconnect(c);
    return ended ? fim : std::nullopt;
}

} // namespace

class TestGraphicsUpload : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    Database m_db;
    Database m_admin;
    ScriptedPrompt m_prompt;
    QTemporaryDir m_dir;
    QProcess m_sink;
    QString m_sinkOut;
    QString m_sinkPort;

    QVariant scalar(Database &database, const QString &sql)
    {
        db::SqlQuery q(database);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

    // The server's log rows: file, package, file name, user, station, port.
    QList<QStringList> logRows()
    {
        db::SqlQuery q(m_admin);
        q.setSql(QStringLiteral(
            "SELECT id_arquivos_grf, descricao_pacote, nome_arquivo, usuario_impressao, estacao_trabalho, "
            "porta_impressao FROM zelta_pcp.arquivos_grf_impressao ORDER BY id_arquivos_grf_impressao"));
        q.open();
        QList<QStringList> rows;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < q.fieldCount(); ++c)
                row << q.value(r, c).toString();
            rows << row;
        }
        return rows;
    }

    QByteArrayList sinkJobs()
    {
        QByteArrayList jobs;
        for (const QString &name :
             QDir(m_sinkOut).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name)) {
            QFile f(QDir(m_sinkOut).filePath(name));
            if (f.open(QIODevice::ReadOnly))
                jobs << f.readAll();
        }
        std::sort(jobs.begin(), jobs.end());
        return jobs;
    }

    QByteArray arquivo(qint64 id)
    {
        return scalar(m_admin,
                      QStringLiteral("SELECT arquivo FROM zelta_pcp.arquivos_grf WHERE id_arquivos_grf = %1")
                          .arg(id))
            .toString()
            .toUtf8();
    }

    // The options of a quick time-out, and an upload of package 91 (a
    // large file, then a small one) to the printer that never reads.
    static PrinterPort::Options quickOptions()
    {
        PrinterPort::Options options;
        options.connectTimeoutMs = 1000;
        options.writeTimeoutMs = 1000;
        return options;
    }

    void prepareStalled(PrinterGraphicsUpload &upload, const StalledPrinter &printer)
    {
        QVERIFY(!printer.port().isEmpty());
        writePortIni(m_dir.path(), printer.port().toUtf8());
        upload.defineLayouts({});
        upload.FormShow();
        for (PrinterGraphicsUpload::Pacote &p : upload.pacotes)
            p.selecionado = p.id == 91;
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(upload.arquivos.size(), 2);
    }

    QString stalledLine(const QString &port) const
    {
        return QStringLiteral("FALHA: Problemas ao enviar dados para a impressora ! A impressora da porta %1 "
                              "não recebeu a etiqueta em 1.0 s.. Arquivo GRANDE.GRF")
            .arg(port);
    }

    QList<qint64> marcados(const PrinterGraphicsUpload &upload)
    {
        QList<qint64> ids;
        for (const PrinterGraphicsUpload::Pacote &p : upload.pacotes)
            if (p.selecionado)
                ids << p.id;
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_admin.open(m_test.conninfo());
        // A package whose second file goes missing while the files are listed.
        m_admin.execute(QStringLiteral(
            "INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (90, 'PACOTE TESTE');"
            "INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) "
            "VALUES "
            " (901, 90, 'A.GRF', '~DGR:A.GRF,2,1,FF00'), (902, 90, 'B.GRF', '~DGR:B.GRF,2,1,00FF');"
            // Far more than a stalled connection's buffers take.
            "INSERT INTO zelta_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (91, 'PACOTE GRANDE');"
            "INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) "
            "VALUES (911, 91, 'GRANDE.GRF', '~DGR:GRANDE.GRF,8388608,1,' || repeat('F', 8388608)),"
            " (912, 91, 'PEQUENO.GRF', '~DGR:PEQUENO.GRF,2,1,0F0F');"));
        m_db.open(m_test.conninfoAs(QStringLiteral("operador")));

        m_sinkOut = m_dir.filePath(QStringLiteral("sink"));
        m_sink.start(QStringLiteral(LABEL_SINK),
                     {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--out"), m_sinkOut});
        QVERIFY(m_sink.waitForStarted());
        m_sink.setReadChannel(QProcess::StandardError);
        QByteArray ready;
        while (!ready.contains("tcp ") && m_sink.waitForReadyRead(5000))
            ready += m_sink.readAllStandardError();
        const auto match =
            QRegularExpression(QStringLiteral("tcp 127.0.0.1:(\\d+)")).match(QString::fromUtf8(ready));
        QVERIFY2(match.hasMatch(), ready.constData());
        m_sinkPort = QStringLiteral("tcp://127.0.0.1:") + match.captured(1);
    }

    void cleanupTestCase()
    {
        m_sink.terminate();
        m_sink.waitForFinished(5000);
    }

    void init()
    {
        m_prompt.clear();
        m_admin.execute(QStringLiteral("DELETE FROM zelta_pcp.arquivos_grf_impressao"));
        for (const QString &name : QDir(m_sinkOut).entryList(QDir::Files))
            QFile::remove(QDir(m_sinkOut).filePath(name));
        writePortIni(m_dir.path(), m_sinkPort.toUtf8());
    }

    // Demo: layout 1 needs package 1, 2 package 2, 4 packages 1 and 3,
    // 11 package 4, 12 packages 1 and 4.
    void preselection_data()
    {
        QTest::addColumn<QList<qlonglong>>("layouts");
        QTest::addColumn<QList<qint64>>("pacotes");
        QTest::newRow("no layout needs a package") << QList<qlonglong>{3} << QList<qint64>{};
        QTest::newRow("one package") << QList<qlonglong>{1} << QList<qint64>{1};
        QTest::newRow("a package two layouts need") << QList<qlonglong>{1, 4} << QList<qint64>{1, 3};
        QTest::newRow("repeated, then later packages") << QList<qlonglong>{11, 12} << QList<qint64>{1, 4};
        QTest::newRow("three layouts") << QList<qlonglong>{2, 4, 12} << QList<qint64>{1, 2, 3, 4};
    }

    void preselection()
    {
        QFETCH(QList<qlonglong>, layouts);
        QFETCH(QList<qint64>, pacotes);
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts(layouts);
        upload.FormShow();
        QCOMPARE(marcados(upload), pacotes);
        QCOMPARE(upload.pacotes.size(), 6); // every package is listed
        QCOMPARE(upload.layouts.size(), layouts.size());
        upload.inverterSelecao();
        QCOMPARE(marcados(upload).size(), 6 - pacotes.size());
    }

    // Two packages' files to the printer: each file byte for byte, one log
    // line and one server row each, the rows unmarked and marked as sent.
    void uploadToThePrinter()
    {
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts({11, 12});
        upload.FormShow();
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(upload.sPorta, m_sinkPort);
        QCOMPARE(upload.arquivos.size(), 2);
        QCOMPARE(envia(upload), Resultado::Concluido);

        QCOMPARE(upload.Memo1, QStringList({QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!"),
                                            QStringLiteral("SUCESSO: Arquivo LOGOZPL.GRF OK!")}));
        for (const PrinterGraphicsUpload::Arquivo &a : upload.arquivos) {
            QVERIFY(!a.selecionado);
            QCOMPARE(a.status, QStringLiteral("Enviado com sucesso!"));
        }
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Procedimento de Envio concluído!"));
        QByteArrayList expected{arquivo(1), arquivo(4)};
        std::sort(expected.begin(), expected.end());
        QTRY_COMPARE(sinkJobs(), expected);
        const QString estacao = NomeEstacao();
        QCOMPARE(logRows(),
                 (QList<QStringList>{
                     {QStringLiteral("1"), QStringLiteral("LOGOTIPOS ZELTA"), QStringLiteral("LOGO.GRF"),
                      QStringLiteral("OPERADOR"), estacao, m_sinkPort},
                     {QStringLiteral("4"), QStringLiteral("LOGOTIPOS ETIQUETAS ZPL"),
                      QStringLiteral("LOGOZPL.GRF"), QStringLiteral("OPERADOR"), estacao, m_sinkPort}}));
    }

    // The second file of a package vanishes before it is sent: the first
    // is sent and logged, the second fails on its own line.
    void aFailingFile()
    {
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts({});
        upload.FormShow();
        for (PrinterGraphicsUpload::Pacote &p : upload.pacotes)
            p.selecionado = p.id == 90;
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(upload.arquivos.size(), 2);
        m_admin.execute(QStringLiteral("DELETE FROM zelta_pcp.arquivos_grf WHERE id_arquivos_grf = 902"));
        QCOMPARE(envia(upload), Resultado::ComFalhas);
        QCOMPARE(upload.Memo1,
                 QStringList({QStringLiteral("SUCESSO: Arquivo A.GRF OK!"),
                              QStringLiteral("FALHA: Arquivo GRF 902 não localizado. Arquivo B.GRF")}));
        QCOMPARE(upload.arquivos.at(1).status, QStringLiteral("Falhou"));
        QVERIFY(upload.arquivos.at(1).selecionado);
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
        QTRY_COMPARE(sinkJobs(), QByteArrayList{"~DGR:A.GRF,2,1,FF00"});
        QCOMPARE(logRows().size(), 1);
        QCOMPARE(logRows().first().value(2), QStringLiteral("A.GRF"));
        m_admin.execute(
            QStringLiteral("INSERT INTO zelta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, "
                           "nome_arquivo, arquivo) VALUES (902, 90, 'B.GRF', '~DGR:B.GRF,2,1,00FF')"));
    }

    // Ports that take no file: every file fails on its line, nothing is logged.
    void portsThatFail_data()
    {
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QString>("line");
        QTest::newRow("GENERIC") << QByteArray("GENERIC")
                                 << QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo LOGO.GRF");
        QTest::newRow("a printer that refuses")
            << QByteArray("tcp://127.0.0.1:1")
            << QStringLiteral(
                   "FALHA: Problemas ao abrir conexão com a porta tcp://127.0.0.1:1 da impressora !");
    }

    void portsThatFail()
    {
        QFETCH(QByteArray, port);
        QFETCH(QString, line);
        writePortIni(m_dir.path(), port);
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts({1});
        upload.FormShow();
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(envia(upload), Resultado::ComFalhas);
        QCOMPARE(upload.Memo1.size(), 1);
        QVERIFY2(upload.Memo1.first().startsWith(line), qPrintable(upload.Memo1.first()));
        QVERIFY(upload.Memo1.first().endsWith(QStringLiteral("Arquivo LOGO.GRF")));
        QCOMPARE(upload.arquivos.first().status, QStringLiteral("Falhou"));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
        QVERIFY(logRows().isEmpty());
    }

    // Refusals before anything is sent.
    void refusals()
    {
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts({1});
        upload.FormShow();

        QVERIFY(QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("PORT.INI"))));
        QVERIFY(!upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("A porta de impressão não foi selecionada!"));

        writePortIni(m_dir.path(), m_sinkPort.toUtf8());
        upload.desmarcarTodos();
        QVERIFY(!upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));

        upload.selecionarTodos();
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        {
            // Each file sent is logged and committed at once: never inside
            // the station's open work.
            db::Transaction t(m_db);
            QVERIFY(!upload.B_EnviarClick());
            QVERIFY(!upload.enviando());
            QCOMPARE(m_prompt.messages().last().kind, QStringLiteral("error"));
        }
        for (PrinterGraphicsUpload::Arquivo &a : upload.arquivos)
            a.selecionado = false;
        QVERIFY(!upload.B_EnviarClick());
        QCOMPARE(m_prompt.lastText(), QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        QVERIFY(upload.Memo1.isEmpty());
        QVERIFY(logRows().isEmpty());

        // A last file sent on its own: once the printer has it, nothing
        // sent before it can still be on its way.
        upload.arquivos[0].selecionado = true;
        QCOMPARE(envia(upload), Resultado::Concluido);
        QTRY_COMPARE(sinkJobs(), QByteArrayList{arquivo(1)});
        QCOMPARE(logRows().size(), 1);
    }

    // The windows: the package window shows the preselection and its
    // buttons act on the ticks; the file window sends only the ticked files.
    void windows()
    {
        TF_ImpressaoEtiquetaInternaGRF window(m_db, {1, 4}, {});
        window.setSettingsFolder(m_dir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Selecionar Pacotes GRF"));
        QVERIFY(window.B_Arquivos->isEnabled());
        QTableWidget *grid = window.GridPacotes;
        QCOMPARE(grid->rowCount(), 6);
        QStringList checked;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->checkState() == Qt::Checked)
                checked << grid->item(r, 1)->text();
        QCOMPARE(checked, QStringList({QStringLiteral("1"), QStringLiteral("3")}));
        QCOMPARE(window.GridLayouts->rowCount(), 2);

        grid->item(1, 0)->setCheckState(Qt::Checked); // the operator ticks package 2
        window.B_InverterSelecao->click();
        checked.clear();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->checkState() == Qt::Checked)
                checked << grid->item(r, 1)->text();
        QCOMPARE(checked, QStringList({QStringLiteral("4"), QStringLiteral("90"), QStringLiteral("91")}));

        PrinterGraphicsUpload &upload = window.upload();
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(upload);
        enviar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&enviar));
        // LOGOZPL.GRF, A.GRF, B.GRF, GRANDE.GRF, PEQUENO.GRF
        QCOMPARE(enviar.GridArquivos->rowCount(), 5);
        for (int r = 1; r < 5; ++r)
            enviar.GridArquivos->item(r, 0)->setCheckState(Qt::Unchecked);
        enviar.B_Enviar->click();
        QTRY_VERIFY(!upload.enviando());
        QVERIFY(enviar.B_Enviar->isEnabled());
        QCOMPARE(enviar.Memo1->toPlainText(), QStringLiteral("SUCESSO: Arquivo LOGOZPL.GRF OK!"));
        QCOMPARE(enviar.GridArquivos->item(0, 4)->text(), QStringLiteral("Enviado com sucesso!"));
        QCOMPARE(enviar.GridArquivos->item(0, 0)->checkState(), Qt::Unchecked);
        QTRY_COMPARE(sinkJobs(), QByteArrayList{arquivo(4)});
        QCOMPARE(logRows().size(), 1);
    }
    // A file whose outcome arrives while the station holds a transaction:
    // its row is never written inside that work (which is then undone), but
    // once the work has ended.
    void anOutcomeDuringATransaction()
    {
        PrinterGraphicsUpload upload(m_db);
        upload.defineLayouts({1});
        upload.FormShow();
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
        QSignalSpy fim(&upload, &PrinterGraphicsUpload::envioConcluido);
        QVERIFY(upload.B_EnviarClick());
        {
            db::Transaction t(m_db);
            QTRY_COMPARE(sinkJobs(), QByteArrayList{arquivo(1)});
            // The job has reported and is gone.
            QTRY_VERIFY(upload.findChildren<PrintJob *>().isEmpty());
            QVERIFY(upload.enviando());
            QVERIFY(upload.Memo1.isEmpty());
            t.rollback();
        }
        QVERIFY(fim.wait(30000));
        QCOMPARE(upload.Memo1, QStringList{QStringLiteral("SUCESSO: Arquivo LOGO.GRF OK!")});
        QCOMPARE(logRows().size(), 1);
    }

    // A printer that takes the connection and never reads: the large file
    // fails on its write time-out, in words, while the event loop keeps
    // running; the small one after it is sent. Each outcome brings its log
    // line, then its server row, in order.
    void aPrinterThatNeverReads()
    {
        StalledPrinter printer;
        PrinterGraphicsUpload upload(m_db, quickOptions());
        prepareStalled(upload, printer);

        QSignalSpy linhas(&upload, &PrinterGraphicsUpload::linhaAdicionada);
        QList<qsizetype> rowsAtEachFile;
        connect(&upload, &PrinterGraphicsUpload::arquivoAtualizado, this,
                [&](int) { rowsAtEachFile << logRows().size(); });
        int ticksWhileSending = 0;
        QTimer ticker;
        ticker.setInterval(0);
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (upload.enviando() && upload.Memo1.isEmpty())
                ++ticksWhileSending;
        });
        ticker.start();

        QVERIFY(upload.B_EnviarClick());
        // Back at once: the first file is still on its way.
        QVERIFY(upload.enviando());
        QVERIFY(upload.Memo1.isEmpty());
        QSignalSpy fim(&upload, &PrinterGraphicsUpload::envioConcluido);
        QVERIFY(fim.wait(60000));
        ticker.stop();

        QVERIFY(ticksWhileSending > 0);
        const QStringList expected{stalledLine(printer.port()),
                                   QStringLiteral("SUCESSO: Arquivo PEQUENO.GRF OK!")};
        QCOMPARE(upload.Memo1, expected);
        QStringList emitted;
        for (const QList<QVariant> &args : std::as_const(linhas))
            emitted << args.at(0).toString();
        QCOMPARE(emitted, expected);
        QCOMPARE(rowsAtEachFile, (QList<qsizetype>{0, 1}));
        QCOMPARE(logRows().size(), 1);
        QCOMPARE(logRows().first().value(2), QStringLiteral("PEQUENO.GRF"));
        QCOMPARE(upload.arquivos.at(0).status, QStringLiteral("Falhou"));
        QVERIFY(upload.arquivos.at(0).selecionado);
        QCOMPARE(upload.arquivos.at(1).status, QStringLiteral("Enviado com sucesso!"));
        QCOMPARE(m_prompt.lastText(),
                 QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    }

    // Closing the file window while a file is on its way sends no further
    // file; the one on its way still gets its line. An upload destroyed
    // with a file on its way leaves its thread to end alone.
    void closingWhileSending()
    {
        StalledPrinter printer;
        {
            auto *gone = new PrinterGraphicsUpload(m_db, quickOptions());
            prepareStalled(*gone, printer);
            QVERIFY(gone->B_EnviarClick());
            delete gone;
        }

        PrinterGraphicsUpload upload(m_db, quickOptions());
        prepareStalled(upload, printer);
        auto *enviar = new TF_ImpressaoEtiquetaInternaGRF_Enviar(upload);
        enviar->show();
        QVERIFY(QTest::qWaitForWindowExposed(enviar));
        QSignalSpy fim(&upload, &PrinterGraphicsUpload::envioConcluido);
        enviar->B_Enviar->click();
        QVERIFY(upload.enviando());
        QVERIFY(!enviar->B_Enviar->isEnabled());
        // The list being sent stays as it is.
        QVERIFY(!upload.B_ArquivosClick(m_dir.path()));
        QCOMPARE(m_prompt.lastText(), QStringLiteral("Aguarde o fim do envio dos arquivos GRF."));
        m_prompt.clear();
        enviar->close();
        delete enviar;

        QVERIFY(fim.wait(60000));
        QCOMPARE(fim.first().at(0).value<Resultado>(), Resultado::Interrompido);
        QCOMPARE(upload.Memo1, QStringList{stalledLine(printer.port())});
        QCOMPARE(upload.arquivos.at(1).status, QString()); // never started
        QVERIFY(logRows().isEmpty());
        QVERIFY(m_prompt.messages().isEmpty()); // no end message for a closed window
        QVERIFY(!upload.enviando());
        QVERIFY(upload.B_ArquivosClick(m_dir.path()));
    }
};

QTEST_MAIN(TestGraphicsUpload)
#include "tst_graphicsupload.moc"
