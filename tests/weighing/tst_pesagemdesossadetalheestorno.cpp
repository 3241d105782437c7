// The reversal dialog ("Informe o Número da Etiqueta....") driven offscreen
// on the demo plant (order 2001, whose box 0000100011 was weighed): a label
// typed or read shows its weighing and enables OK; a label not found says
// so and leaves OK off; Cancel confirms nothing.

#include "ScriptedPrompt.h"
#include "StationFixture.h"
#include "TestDatabase.h"
#include "devices/PacketSplitter.h"
#include "weighing/TF_PesagemDesossaDetalheEstorno.h"
#include "weighing/WeighingReversal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class PesagemDesossaDetalheEstornoTest : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_test;
    db::Database m_db;
    ScriptedPrompt m_prompt;
    StationContext m_ctx;

private Q_SLOTS:
    void initTestCase()
    {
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
        QFETCH(QString, texto);
        QFETCH(bool, encontrada);
        WeighingReversal estorno(m_db, m_ctx);
        TF_PesagemDesossaDetalheEstorno dialogo(m_db, estorno, 2001, nullptr);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Informe o Número da Etiqueta...."));
        QVERIFY(!dialogo.chkLeitor->isEnabled());
        QVERIFY(dialogo.chkManual->isChecked());
        QVERIFY(!dialogo.edtEtiqueta->isReadOnly());
        QVERIFY(!dialogo.SpeedButton2->isEnabled());
        QCOMPARE(dialogo.lblPesoLiquido->text(), QStringLiteral("0.0"));

        dialogo.edtEtiqueta->setFocus();
        QTest::keyClicks(dialogo.edtEtiqueta, texto);
        QTest::keyClick(dialogo.edtEtiqueta, Qt::Key_Return);

        if (!encontrada) {
            QCOMPARE(m_prompt.texts(), QStringList{QStringLiteral("Etiqueta não Encontrada !")});
            QCOMPARE(m_prompt.messages().at(0).fontSize, 27);
            QVERIFY(dialogo.edtEtiqueta->text().isEmpty());
            QVERIFY(!dialogo.SpeedButton2->isEnabled());
            QTest::keyClick(&dialogo, Qt::Key_F5);
            QVERIFY(dialogo.isVisible());
            return;
        }
        QVERIFY2(m_prompt.messages().isEmpty(), qPrintable(m_prompt.texts().join(QLatin1Char('|'))));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        QCOMPARE(dialogo.lblNumeroSerie->text(), QStringLiteral("0000100011"));
        QCOMPARE(dialogo.lblPesoLiquido->text(), QStringLiteral("62.050"));
        QCOMPARE(dialogo.lblQuantidade->text(), QStringLiteral("0001"));
        QCOMPARE(dialogo.lblUsuario->text(), QStringLiteral("OPERADOR"));
        QVERIFY(dialogo.lblProduto->text().endsWith(QStringLiteral(" - TRASEIRO BOVINO ESPECIAL")));
        // Leaving the edit again does not look it up again.
        QTest::keyClick(dialogo.edtEtiqueta, Qt::Key_Tab);
        QVERIFY(m_prompt.messages().isEmpty());

        QTest::mouseClick(dialogo.SpeedButton2, Qt::LeftButton);
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QVERIFY(dialogo.alvo().valido());
        QCOMPARE(dialogo.alvo().numeroCaixa, QStringLiteral("0000100011"));
    }

    // With the station's serial reader: its packets are looked up; switching
    // to "Manual" clears what was found; Cancel confirms nothing.
    void readerAndCancel()
    {
        WeighingReversal estorno(m_db, m_ctx);
        PacketSplitter leitor;
        leitor.setStopString(QStringLiteral("\r\n"));
        TF_PesagemDesossaDetalheEstorno dialogo(m_db, estorno, 2001, &leitor);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QVERIFY(dialogo.chkLeitor->isChecked());
        QVERIFY(dialogo.edtEtiqueta->isReadOnly());

        leitor.feed(QByteArray("0000100011\r\n"));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        QCOMPARE(dialogo.edtEtiqueta->text(), QStringLiteral("0000100011"));
        QCOMPARE(dialogo.lblPesoBruto->text(), QStringLiteral("62.050"));

        QTest::mouseClick(dialogo.chkManual, Qt::LeftButton);
        QVERIFY(!dialogo.SpeedButton2->isEnabled());
        QVERIFY(!dialogo.edtEtiqueta->isReadOnly());
        QCOMPARE(dialogo.lblNumeroSerie->text(), QString());

        leitor.feed(QByteArray("0000100011\r\n"));
        QVERIFY(dialogo.SpeedButton2->isEnabled());
        QTest::keyClick(&dialogo, Qt::Key_F4);
        QCOMPARE(dialogo.result(), int(QDialog::Rejected));
        QVERIFY(!dialogo.alvo().valido());
        QVERIFY(m_prompt.messages().isEmpty());
    }
};

QTEST_MAIN(PesagemDesossaDetalheEstornoTest)
#include "tst_pesagemdesossadetalheestorno.moc"
