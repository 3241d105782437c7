// The reversal dialog ("Informe o Número da Etiqueta....") driven offscreen
// on the demo plant (order 2001, whose box 0000100011 was weighed): a label
// typed or read shows its weighing and enables OK; a label not found says
// so and leaves OK off; Cancel confirms nothing.

#include "../forms/ModalDriver.h"
#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "db/SqlQuery.h"
#include "devices/PacketSplitter.h"
#include "weighing/ProductionEntryList.h"
#include "weighing/gui/TF_PesagemDesossaDetalhe.h"
#include "weighing/gui/TF_PesagemDesossaDetalheEstorno.h"
#include "weighing/WeighingReversal.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Drives the reversal dialog with synthetic keys, clicks and reader packets, first built directly
// over a WeighingReversal and then as the modal that the station window opens. The operator's
// connection serves the code under test, while a second, administrative one plants weighings and
// reads back what a reversal left in the tables. All slots share one database, so the test that
// really reverses works on boxes 100015 and 100016 and leaves the one the others look up alone.
// The scripted prompt is shared as well and is emptied before each test and each data row.
class PesagemDesossaDetalheEstornoTest : public QObject
{
    Q_OBJECT

private:
    // Declared before both connections, so it is destroyed after them; members are destroyed in
    // reverse order.
    TestDatabase m_test;
    db::Database m_db;
    db::Database m_admin;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    StationContext m_ctx;

private Q_SLOTS:
    // Gives the first column of the first row, or an invalid QVariant when no row comes back. Qt
    // Test runs only slots without parameters as tests, so this helper and the next two are not
    // run by themselves.
    QVariant adminValue(const QString &sql)
    {
        db::SqlQuery q(m_admin);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Box `lote` weighed in order 2001 by another station, on top of the grid.
    void pesada(qint64 lote)
    {
        // The insert numbers the new row max(numero) + 1, which makes it the last weighing of
        // order 2001, the one F10 goes for. The terminal 'OUTRA' is what the prompt must name
        // later. The update then sets cancelado to 1 on the box, so that a reversal has something
        // to set back.
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO zelta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, "
                  "peso, sequencial_produto, id_parametro_lote, usuario, nome_terminal, forma_entrada, "
                  "id_lote_entrada) SELECT nextval('zelta_pec.sq_pesagem_desossa'), 2001, max(numero) + "
                  "1, 50, 1, 1, 'OPERADOR', 'OUTRA', 'L', %1 FROM zelta_pec.pesagem_desossa WHERE "
                  "id_ordem_producao = 2001"),
              QStringLiteral("UPDATE zelta_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = %1")}) {
            db::SqlQuery q(m_admin);
            q.setSql(sql.arg(lote));
            q.execSql();
        }
    }
    QString estado(qint64 lote)
    {
        // Joins the number of weighings of the box and its cancelado flag: "1:1" after pesada(),
        // "0:0" once reversed. A single arg() fills both %1 places. A box without a lote_entrada
        // row gives an empty string.
        return adminValue(
                   QStringLiteral("SELECT (SELECT count(*) FROM zelta_pec.pesagem_desossa WHERE "
                                  "id_lote_entrada = %1) || ':' || cancelado FROM zelta_pcp.lote_entrada "
                                  "WHERE id_lote_entrada = %1")
                       .arg(lote))
            .toString();
    }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The environment is set before any connection or window exists, so that whatever reads it
        // later finds the temporary directory instead of the machine's own settings.
        qputenv("PESAGEM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("station.ini"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        qunsetenv("CLIENTNAME");
        m_admin.open(m_test.conninfo());
        StationFixture::connect(m_db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        m_ctx.codigoEmpresa = 1;
    }
    void init() { m_prompt.clear(); }

    // Typed by hand (no serial reader): the reader choice is off.
    void typedLabel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("encontrada");
        QTest::newRow("weighed box") << "0000100011" << true;
        QTest::newRow("box never weighed") << "0000100019" << false;
    }
    void typedLabel()
    {
        // Runs once for each data row. The box that was never weighed ends in the early return;
        // the weighed one goes on to the confirmation.
        QFETCH(QString, texto);
        QFETCH(bool, encontrada);
        WeighingReversal estorno(m_db, m_ctx);
        // The null reader is what switches the reader choice off and starts the dialog in manual
        // mode.
        TF_PesagemDesossaDetalheEstorno dialogo(m_db, estorno, 2001, nullptr);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Informe o Número da Etiqueta...."));
        QVERIFY(!dialogo.chkLeitor->isEnabled());
        QVERIFY(dialogo.chkManual->isChecked());
        QVERIFY(!dialogo.edtEtiqueta->isReadOnly());
        QVERIFY(!dialogo.SpeedButton2->isEnabled());
        // The weight shown before any lookup; the later "62.050" can therefore only come from the
        // weighing found.
        QCOMPARE(dialogo.lblPesoLiquido->text(), QStringLiteral("0.0"));

        dialogo.edtEtiqueta->setFocus();
        QTest::keyClicks(dialogo.edtEtiqueta, texto);
        QTest::keyClick(dialogo.edtEtiqueta, Qt::Key_Return);

        if (!encontrada) {
            // Comparing the whole list also proves that the message came exactly once.
            QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("Etiqueta não Encontrada !")});
            QCOMPARE(m_prompt.messages().at(0).fontSize, 27);
            QVERIFY(dialogo.edtEtiqueta->text().isEmpty());
            QVERIFY(!dialogo.SpeedButton2->isEnabled());
            // F5 is the key for OK. With the button disabled it must not close the dialog either.
            QTest::keyClick(&dialogo, Qt::Key_F5);
            QVERIFY(dialogo.isVisible());
            return;
        }
        // If an unexpected message turns up, its text is printed with the failure.
        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        QCOMPARE(dialogo.lblNumeroSerie->text(), QStringLiteral("0000100011"));
        QCOMPARE(dialogo.lblPesoLiquido->text(), QStringLiteral("62.050"));
        QCOMPARE(dialogo.lblQuantidade->text(), QStringLiteral("0001"));
        QCOMPARE(dialogo.lblUsuario->text(), QStringLiteral("OPERADOR"));
        // Only the end of the text is checked, which leaves the part before the dash free.
        QVERIFY(dialogo.lblProduto->text().endsWith(QStringLiteral(" - TRASEIRO BOVINO ESPECIAL")));
        // Leaving the edit again does not look it up again.
        QTest::keyClick(dialogo.edtEtiqueta, Qt::Key_Tab);
        QVERIFY(m_prompt.messages().isEmpty());

        QTest::mouseClick(dialogo.SpeedButton2, Qt::LeftButton);
        // The click closes the dialog, and alvo() must still hand the chosen weighing to the
        // caller afterwards.
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(dialogo.alvo().valido());
        QCOMPARE(dialogo.alvo().numeroCaixa, QStringLiteral("0000100011"));
    }

    // With the station's serial reader: its packets are looked up; switching
    // to "Manual" clears what was found; Cancel confirms nothing.
    void readerAndCancel()
    {
        WeighingReversal estorno(m_db, m_ctx);
        // Declared before the dialog, which receives its address, so the splitter outlives it.
        PacketSplitter leitor;
        // A packet ends at this string, so every feed() below has to carry it.
        leitor.setStopString(QStringLiteral("\r\n"));
        TF_PesagemDesossaDetalheEstorno dialogo(m_db, estorno, 2001, &leitor);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QVERIFY(dialogo.chkLeitor->isChecked());
        QVERIFY(dialogo.edtEtiqueta->isReadOnly());

        // The checks follow without running the event loop, so the packet has to be looked up
        // within feed() itself.
        leitor.feed(QByteArray("0000100011\r\n"));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        QCOMPARE(dialogo.edtEtiqueta->text(), QStringLiteral("0000100011"));
        QCOMPARE(dialogo.lblPesoBruto->text(), QStringLiteral("62.050"));

        QTest::mouseClick(dialogo.chkManual, Qt::LeftButton);
        QVERIFY(!dialogo.SpeedButton2->isEnabled());
        QVERIFY(!dialogo.edtEtiqueta->isReadOnly());
        QCOMPARE(dialogo.lblNumeroSerie->text(), QString());

        // A packet is looked up in manual mode too. It puts a found weighing back into the dialog,
        // so that the cancel below has something to discard.
        leitor.feed(QByteArray("0000100011\r\n"));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        // F4 cancels: although OK was enabled, alvo() must come back invalid.
        QTest::keyClick(&dialogo, Qt::Key_F4);
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QVERIFY(!dialogo.alvo().valido());
        QVERIFY(m_prompt.messages().isEmpty());
    }

    // On the station window: F10 asks and reverses the last weighing (here
    // another station's), Alt+F10 opens the dialog and reverses the label
    // confirmed there.
    void stationKeys()
    {
        // Planted before the list is opened, so the window already finds it as the last weighing.
        pesada(100015);
        // Declared before the list and the window that work on it, so it is destroyed after both.
        db::Database db;
        StationFixture::connect(db, m_test.conninfoAs(QStringLiteral("operador")), 1);
        const std::unique_ptr<ProductionEntryList> lista = StationFixture::lista(db, 2, 2001);
        QVERIFY(lista);
        TF_PesagemDesossaDetalhe window(*lista, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Qt delivers window shortcuts to the active window only.
        window.activateWindow();
        QVERIFY(window.B_Ultima->isEnabled());
        QCOMPARE(estado(100015), QStringLiteral("1:1"));
        // Drops whatever opening the window may have said, so the count of one belongs to F10
        // alone.
        m_prompt.clear();
        // The answer has to be queued before the key, because the question is put while keyClick()
        // is still running.
        m_prompt.answer(OperatorPrompt::Answer::Yes);
        QTest::keyClick(&window, Qt::Key_F10);
        QCOMPARE(m_prompt.messages().size(), 1);
        // The text between the two checked ends, which names the piece, is left open.
        QVERIFY(m_prompt.lastText().startsWith(QStringLiteral("Deseja estornar a ultima pesagem?\rPeça ")));
        QVERIFY(m_prompt.lastText().endsWith(QStringLiteral(", pesada na estação OUTRA.")));
        QCOMPARE(estado(100015), QStringLiteral("0:0"));

        pesada(100016);
        bool dialogoVisto = false;
        // Registered before the key press, since the modal dialog runs inside keyClick() and the
        // test gets control back only after it closes.
        onNextModal([&](QWidget *modal) {
            auto *dialogo = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(modal);
            // Another kind of modal leaves dialogoVisto false, and the check after the key press
            // then fails.
            if (!dialogo)
                return;
            dialogoVisto = true;
            dialogo->edtEtiqueta->setText(QStringLiteral("0000100016"));
            QTest::keyClick(dialogo->edtEtiqueta, Qt::Key_Return);
            QTest::keyClick(dialogo, Qt::Key_F5);
        });
        // By the time this returns, the handler has looked up the label and confirmed it with F5,
        // so the database can be checked at once.
        QTest::keyClick(&window, Qt::Key_F10, Qt::AltModifier);
        QVERIFY(dialogoVisto);
        QCOMPARE(estado(100016), QStringLiteral("0:0"));
        window.close();
    }
};

// Creates the QApplication that widgets need. The moc include after it is required because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(PesagemDesossaDetalheEstornoTest)
#include "tst_pesagemdesossadetalheestorno.moc"
